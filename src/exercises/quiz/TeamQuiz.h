#pragma once
// The two-team question game.
#include "exercises/Exercise.h"

class TeamQuiz : public Exercise {
  public:
    void Reset(ResetPoint point) override;
    void Describe(QJsonObject& out) const override;
};
