/*
 * Holds the single list of exercise rows and derives everything else from it. The gathered
 * command, handler, element and line-number rows and the pages read all come from it, as does the
 * ExerciseSet with one live instance per row. Because rooms_ is filled in table order, a room's
 * index equals its row's index in kExercises, and Describe relies on that to name each exercise.
 */
#include "exercises/ExerciseTable.h"

#include "exercises/PlacementSupport.h"
#include "exercises/animation/ReturnAnimation.h"
#include "exercises/floodplain/Floodplain.h"
#include "exercises/forest/ForestStoreys.h"
#include "exercises/grid/RelationGrid.h"
#include "exercises/pairs/ConnectingPairs.h"
#include "exercises/puzzle/Puzzle.h"
#include "exercises/quiz/TeamQuiz.h"
#include "exercises/river/RiverDrops.h"
#include "exercises/treequiz/TreeQuiz.h"
#include "exercises/uncovering/Uncovering.h"
#include "exercises/views/CloseUpViews.h"

#include <array>
#include <stdexcept>

namespace {

// One row per exercise. The order is the order of Reset and of the dump.
constexpr std::array kExercises = {
    RoomRow<ForestStoreys>("forestStoreys"),
    RoomRow<Floodplain>("floodplain"),
    RoomRow<RiverDrops>("riverDrops"),
    RoomRow<RelationGrid>("relationGrid"),
    RoomRow<CloseUpViews>("specimenViews"),
    RoomRow<ReturnAnimation>("returnAnimation"),
    RoomRow<Puzzle>("puzzle"),
    RoomRow<Uncovering>("uncovering"),
    RoomRow<TeamQuiz>("teamQuiz"),
    RoomRow<TreeQuiz>("treeQuiz"),
    RoomRow<ConnectingPairs>("connectingPairs"),
};

} // namespace

std::span<const ExerciseRow> ExerciseTable() {
    return kExercises;
}

namespace {

// The rows of one kind of every exercise, in table order.
template <class Rows> auto Gathered(Rows (*ExerciseRow::*rows)()) {
    std::vector<typename Rows::value_type> all;
    for (const ExerciseRow& room : kExercises) {
        const auto own = (room.*rows)();
        all.insert(all.end(), own.begin(), own.end());
    }
    return all;
}

} // namespace

std::vector<CommandRow> ExerciseCommandRows() {
    return Gathered(&ExerciseRow::CommandRows);
}

std::vector<HandlerRow> ExerciseHandlerRows() {
    return Gathered(&ExerciseRow::HandlerRows);
}

const std::vector<ElementRow>& ExerciseElementRows() {
    // Built once on first call and shared afterwards; the other gatherers rebuild their vectors on
    // every call.
    static const std::vector<ElementRow> rows = Gathered(&ExerciseRow::ElementRows);
    return rows;
}

std::vector<LineNumberRule> ExerciseLineNumberRows() {
    // The answer slots' number rule always comes first, ahead of every exercise's own rules.
    std::vector<LineNumberRule> rows = {kSlotNumberRule};
    const std::vector<LineNumberRule> own = Gathered(&ExerciseRow::LineNumberRows);
    rows.insert(rows.end(), own.begin(), own.end());
    return rows;
}

std::vector<std::string_view> ExercisePagesRead() {
    return Gathered(&ExerciseRow::PagesRead);
}

ExerciseSet::ExerciseSet() {
    // One instance per row, created by the row's factory.
    for (const ExerciseRow& room : kExercises)
        rooms_.push_back(room.Create());
}

void ExerciseSet::Reset(ResetPoint point) {
    for (const auto& room : rooms_)
        room->Reset(point);
}

void ExerciseSet::Describe(PlayerContext& ctx, QJsonObject& out) const {
    // Index i pairs rooms_[i] with kExercises[i], which holds only because the constructor pushed
    // rooms in table order.
    for (std::size_t i = 0; i < rooms_.size(); ++i) {
        QJsonObject state;
        rooms_[i]->Describe(ctx, state);
        // Name is a string_view with no terminator, so its size is passed explicitly.
        out[QString::fromUtf8(kExercises[i].Name.data(),
                              static_cast<qsizetype>(kExercises[i].Name.size()))] = state;
    }
}

std::span<const std::unique_ptr<Exercise>> RoomsOf(const ExerciseSet& set) {
    return set.Rooms();
}

void MissingRoom() {
    // Reached from RoomOf when no room is of the asked type.
    throw std::logic_error("exercise table: an exercise class has no row");
}
