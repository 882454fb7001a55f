#include "exercises/pairs/ConnectingPairs.h"

void ConnectingPairs::Reset(ResetPoint) {}

void ConnectingPairs::Describe(QJsonObject&) const {}
