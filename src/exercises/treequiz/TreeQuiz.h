#pragma once
// The tree identification quiz and its statistics.
#include "exercises/Exercise.h"

class TreeQuiz : public Exercise {
  public:
    void Reset(ResetPoint point) override;
    void Describe(QJsonObject& out) const override;
};
