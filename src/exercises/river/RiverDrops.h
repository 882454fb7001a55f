#pragma once
// Drops on the upper course, the spring and the continents.
#include "exercises/Exercise.h"

#include <cstdint>

class RiverDrops : public Exercise {
  public:
    void Reset(ResetPoint point) override;
    void Describe(QJsonObject& out) const override;

    // A picture released whose onup is "vyhodnothorni". line is the released picture's definition
    // line.
    void DropUpperCourse(std::int32_t line);
};
