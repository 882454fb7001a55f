#pragma once
// The uncovering picture game.
#include "exercises/Exercise.h"

class Uncovering : public Exercise {
  public:
    void Reset(ResetPoint point) override;
    void Describe(QJsonObject& out) const override;
};
