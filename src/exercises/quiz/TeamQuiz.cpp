#include "exercises/quiz/TeamQuiz.h"

void TeamQuiz::Reset(ResetPoint) {}

void TeamQuiz::Describe(QJsonObject&) const {}
