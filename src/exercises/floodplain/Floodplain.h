#pragma once
// The floodplain forest placement: probe points and answer slots.
#include "exercises/Exercise.h"

#include <cstdint>

class Floodplain : public Exercise {
  public:
    void Reset(ResetPoint point) override;
    void Describe(QJsonObject& out) const override;

    // An item released whose name2 is "luzn2". line is the released picture's definition line.
    void DropFloodplainSlot(std::int32_t line);
};
