#include "exercises/views/SpecimenViews.h"

void SpecimenViews::Reset(ResetPoint) {}

void SpecimenViews::Describe(QJsonObject&) const {}
