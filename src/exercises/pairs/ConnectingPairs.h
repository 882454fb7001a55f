#pragma once
// The connecting-pairs game.
#include "exercises/Exercise.h"

class ConnectingPairs : public Exercise {
  public:
    void Reset(ResetPoint point) override;
    void Describe(QJsonObject& out) const override;
};
