#include "exercises/uncovering/Uncovering.h"

void Uncovering::Reset(ResetPoint) {}

void Uncovering::Describe(QJsonObject&) const {}
