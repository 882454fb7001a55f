/*
 * Resetting or describing these views, and a mouse press reaching this form handler, change
 * nothing.
 */
#include "exercises/views/SpecimenViews.h"

#include "shell/TForm1.h"

void SpecimenViews::Reset(ResetPoint) {}

void SpecimenViews::Describe(QJsonObject&) const {}

void TForm1::OnMouseDownZastupceMaxi(TObject*, TMouseButton, TShiftState, int, int) {}
