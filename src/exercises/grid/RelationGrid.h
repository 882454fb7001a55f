#pragma once
// The relation grid game: picture cards of river organisms dropped into a 5 x 5 grid of slots,
// neighbours scored by their relations, a stored solution, and a search that tries random
// layouts one per tick of the search timer and logs every new best one to "maxbodu.txt".
#include "exercises/Exercise.h"
#include "exercises/grid/GridScore.h"

#include <array>
#include <cstdint>
#include <string>

class RelationGrid : public Exercise {
  public:
    static constexpr int kSide = grid::kSide;
    static constexpr int kSlots = grid::kSlots;
    // The search log in the title folder.
    static constexpr const char* kLogName = "maxbodu.txt";

    void Reset(ResetPoint point) override;
    void Describe(PlayerContext& ctx, QJsonObject& out) const override;
    static std::span<const CommandRow> CommandRows();
    static std::span<const LineNumberRule> LineNumberRows();

    // A card released whose onup is "vyhodnotstredni". line is the released picture's definition
    // line.
    void DropMiddleCourse(PlayerContext& ctx, std::int32_t line);
    // Scores every pair of neighbouring slots, paints the borders on "sraf" and shows the score.
    void ScoreRelations(PlayerContext& ctx);
    // Lays out one of the stored solutions of "reseni", chosen at random, and scores it.
    void ShowRelationsSolution(PlayerContext& ctx);
    // One trial of the arrangement search (Timer5): the timer is off while the trial runs and
    // comes back on only when it succeeded, so an error (the log) stops the search.
    void SearchStep(PlayerContext& ctx);
    // The search timer's handler, Timer5Timer.
    static std::span<const HandlerRow> HandlerRows();
    void SearchBestArrangement(PlayerContext& ctx);

    int GridScore = 0; // the last score computed
    int BestScore = 0; // the best score of the search in this run

  private:
    // The lines of the grid page, looked up once per page: a trial runs every millisecond.
    struct GridLines {
        std::int32_t Page = -1;
        std::array<std::int32_t, kSlots + 1> Slots{}; // odp1..odp25; entry 0 unused
        std::array<std::int32_t, kSlots + 1> Cards{}; // zd1..zd25; entry 0 unused
        std::int32_t Hatching = -1;                   // "sraf"
        std::int32_t Score = -1;                      // "skore"
        grid::RelationLists Relations;                // green, yellow, brown
    };
    const GridLines& Lines(PlayerContext& ctx);
    // The class of a card (its stredni), which must be an integer.
    std::int32_t ClassOf(PlayerContext& ctx, std::int32_t card) const;

    GridLines lines_;
};
