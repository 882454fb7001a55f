#pragma once
// The forest storey placement: specimens judged by the colour key of the storeys.
#include "exercises/Exercise.h"

class ForestStoreys : public Exercise {
  public:
    void Reset(ResetPoint point) override;
    void Describe(QJsonObject& out) const override;
};
