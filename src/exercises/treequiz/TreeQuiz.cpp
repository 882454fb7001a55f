#include "exercises/treequiz/TreeQuiz.h"

void TreeQuiz::Reset(ResetPoint) {}

void TreeQuiz::Describe(QJsonObject&) const {}
