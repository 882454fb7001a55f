#pragma once
// The picture puzzle with its clock.
#include "exercises/Exercise.h"

class Puzzle : public Exercise {
  public:
    void Reset(ResetPoint point) override;
    void Describe(QJsonObject& out) const override;
};
