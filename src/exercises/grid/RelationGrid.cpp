#include "exercises/grid/RelationGrid.h"

#include "shell/TForm1.h"

void RelationGrid::Reset(ResetPoint) {}

void RelationGrid::Describe(QJsonObject&) const {}

void RelationGrid::DropMiddleCourse(std::int32_t) {}

void RelationGrid::SearchStep() {
    Form1->SearchTimer.SetEnabled(false);
}
