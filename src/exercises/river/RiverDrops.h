#pragma once
// Drops on the upper course, the spring and the continents: a picture dropped where it belongs
// disappears and its answer is painted into the page background from a hidden answer picture.
#include "exercises/Exercise.h"

#include <cstdint>
#include <string>

class RiverDrops : public Exercise {
  public:
    void Reset(ResetPoint point) override;
    // The solved pictures of the current page (slot 14 of their lines).
    void Describe(PlayerContext& ctx, QJsonObject& out) const override;
    static std::span<const CommandRow> CommandRows();

    // A picture released whose onup is "vyhodnothorni". line is the released picture's definition
    // line.
    void DropUpperCourse(PlayerContext& ctx, std::int32_t line);
    // The question text of line asks for the spring picture whose name1 is target.
    void EvaluateSpring(PlayerContext& ctx, std::int32_t line, std::int32_t target);
    // label is the number of a "stit" label, or "0" for the solution.
    void EvaluatePangea(PlayerContext& ctx, const std::string& label);
    void EvaluatePangea2(PlayerContext& ctx, const std::string& label);
};
