#include "exercises/floodplain/Floodplain.h"

void Floodplain::Reset(ResetPoint) {}

void Floodplain::Describe(QJsonObject&) const {}

void Floodplain::DropFloodplainSlot(std::int32_t) {}
