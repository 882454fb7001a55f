#pragma once
// The specimen magnifier, reference pictures, the press hand-over and the detail view.
#include "exercises/Exercise.h"

class SpecimenViews : public Exercise {
  public:
    void Reset(ResetPoint point) override;
    void Describe(QJsonObject& out) const override;
};
