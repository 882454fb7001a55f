#pragma once
// The relation grid game and its arrangement search.
#include "exercises/Exercise.h"

#include <cstdint>

class RelationGrid : public Exercise {
  public:
    void Reset(ResetPoint point) override;
    void Describe(QJsonObject& out) const override;

    // A card released whose onup is "vyhodnotstredni". line is the released picture's definition
    // line.
    void DropMiddleCourse(std::int32_t line);
    // One trial of the arrangement search (Timer5).
    void SearchStep();
};
