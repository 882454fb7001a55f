#include "exercises/puzzle/Puzzle.h"

void Puzzle::Reset(ResetPoint) {}

void Puzzle::Describe(QJsonObject&) const {}
