#include "exercises/river/RiverDrops.h"

void RiverDrops::Reset(ResetPoint) {}

void RiverDrops::Describe(QJsonObject&) const {}

void RiverDrops::DropUpperCourse(std::int32_t) {}
