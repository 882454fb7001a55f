#pragma once
// The floodplain forest placement: specimens judged by a colour key with four probes around
// their centres, and items dropped into numbered answer slots.
#include "exercises/Exercise.h"

#include <cstdint>

class Floodplain : public Exercise {
  public:
    void Reset(ResetPoint point) override;
    // The slot items and the answer slots of the current page with their LineState slot 14.
    void Describe(PlayerContext& ctx, QJsonObject& out) const override;
    static std::span<const CommandRow> CommandRows();
    static std::span<const LineNumberRule> LineNumberRows();

    // Colour-key specimens (<zastupcepatra lines).
    void EvaluateFloodplain(PlayerContext& ctx);
    void ShowFloodplainSolution(PlayerContext& ctx);
    // Answer slots (<zastupcepresun items, "odp" slots).
    void EvaluateFloodplainSlots(PlayerContext& ctx);
    // An item released whose name2 is "luzn2". line is the released picture's definition line.
    void DropFloodplainSlot(PlayerContext& ctx, std::int32_t line);
    void ShowFloodplainSlotsSolution(PlayerContext& ctx);
};
