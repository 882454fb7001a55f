#pragma once
// The one table of exercises, and the set of their live instances that the main window owns.
#include "exercises/Exercise.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

struct ExerciseRow {
    std::string_view Name; // the key under "exercises" in the dump
    std::unique_ptr<Exercise> (*Create)();
    std::span<const CommandRow> (*CommandRows)();
    std::span<const HandlerRow> (*HandlerRows)();
    std::span<const ElementRow> (*ElementRows)();
    std::span<const LineNumberRule> (*LineNumberRows)();
    std::vector<std::string_view> (*PagesRead)();
};

// The row of exercise class T.
template <class T> constexpr ExerciseRow RoomRow(std::string_view name) {
    return {name,
            []() -> std::unique_ptr<Exercise> { return std::make_unique<T>(); },
            &T::CommandRows,
            &T::HandlerRows,
            &T::ElementRows,
            &T::LineNumberRows,
            &T::PagesRead};
}

std::span<const ExerciseRow> ExerciseTable();

// The command rows of every exercise, for the interpreter's table.
std::vector<CommandRow> ExerciseCommandRows();
// The named handlers of every exercise, for the handler table.
std::vector<HandlerRow> ExerciseHandlerRows();
// The page element rows of every exercise, for the page builder.
const std::vector<ElementRow>& ExerciseElementRows();
// For the authoring check: the integers the exercises read from lines they find by other
// attributes (the answer slots' number first), and the pages they read without showing them.
std::vector<LineNumberRule> ExerciseLineNumberRows();
std::vector<std::string_view> ExercisePagesRead();

// One instance of every exercise in the table, in table order.
class ExerciseSet {
  public:
    ExerciseSet();
    void Reset(ResetPoint point);
    // Fills out with one object per exercise, keyed by its name.
    void Describe(PlayerContext& ctx, QJsonObject& out) const;

    template <class T> T& Get() const { return RoomOf<T>(*this); }
    std::span<const std::unique_ptr<Exercise>> Rooms() const { return rooms_; }

  private:
    std::vector<std::unique_ptr<Exercise>> rooms_;
};
