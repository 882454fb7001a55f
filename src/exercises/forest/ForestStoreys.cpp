#include "exercises/forest/ForestStoreys.h"

void ForestStoreys::Reset(ResetPoint) {}

void ForestStoreys::Describe(QJsonObject&) const {}
