#pragma once
// The forest storey placement: specimens dragged onto a forest picture cut into storeys, judged by
// a hidden colour key in which every storey has its own flat colour. A specimen is right when the
// key colour under its probe point equals the key colour at its reference point (`spravne`).
//
// One-view pages have one key (`<lesnipatra`); two-view pages show one of two views of the forest
// at a time, each with its own key (name1 "spravnevrstva1", "spravnevrstva2"), and a specimen
// must also lie in the view it belongs to (`druh`).
#include "exercises/Exercise.h"

#include <cstdint>
#include <map>

class TForm1;

class ForestStoreys : public Exercise {
  public:
    void Reset(ResetPoint point) override;
    void Describe(PlayerContext& ctx, QJsonObject& out) const override;
    static std::span<const CommandRow> CommandRows();
    static std::span<const ElementRow> ElementRows();

    // Marks every specimen of a one-view page right (tick, locked) or wrong (cross).
    void EvaluateStoreys(PlayerContext& ctx);
    // Marks every specimen of a two-view page with a green (locked, magnifier) or red frame.
    void EvaluateStoreys2(PlayerContext& ctx);
    // Slides the misplaced specimens of a one-view page to their storeys.
    void ShowStoreysSolution(PlayerContext& ctx);
    // Evaluates a two-view page, then slides the misplaced specimens to their storeys; every
    // specimen ends with the magnifier as its press handler.
    void ShowStoreysSolution2(PlayerContext& ctx);

    // The verdict of the last evaluation or solution per specimen line (true: right).
    std::map<std::int32_t, bool> Verdicts;
};
