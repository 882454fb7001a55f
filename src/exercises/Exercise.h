#pragma once
// An exercise is a room of its own: it owns its state, its command rows, its page elements, how
// it resets and how it shows itself in the state dump. It works on the PlayerContext it is given.
//
// To add an exercise: a class derived from Exercise in src/exercises/<name>/, and one row in
// ExerciseTable.cpp (its dump name, a factory, and the functions that hand out its command rows,
// handler rows and element rows, and for the authoring check its line numbers and the pages it
// reads). Start-up, page switches, the command table, the handler table, the page builder, the
// authoring check and the dump walk that table.
#include "commands/CommandTable.h"
#include "commands/HandlerTable.h"
#include "page/ElementAttributes.h"
#include "page/ElementBuilders.h"
#include "page/PlayerContext.h"

#include <QJsonObject>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

// Where program state is reset: once when the title starts, and at every page switch (before
// the new page is built).
enum class ResetPoint { StartUp, PageSwitch };

class Exercise {
  public:
    virtual ~Exercise() = default;
    // Puts the state back to what the point asks for. An exercise whose state outlives pages
    // (statistics, the best score of a search) ignores page switches.
    virtual void Reset(ResetPoint point) = 0;
    // The exercise's state for the dump, under exercises.<name>.
    virtual void Describe(PlayerContext& ctx, QJsonObject& out) const = 0;

    // The command rows and page element rows of an exercise class; a class with rows of its own
    // hides these with functions of the same names.
    static std::span<const CommandRow> CommandRows() { return {}; }
    static std::span<const HandlerRow> HandlerRows() { return {}; }
    static std::span<const ElementRow> ElementRows() { return {}; }
    // For the authoring check: the integers it reads from lines it finds by other attributes,
    // and the pages it reads without showing them. (Its elements' attributes, with the readers
    // of its data files, are in its element rows.)
    static std::span<const LineNumberRule> LineNumberRows() { return {}; }
    static std::vector<std::string_view> PagesRead() { return {}; }
};

class ExerciseSet;
// The rooms of a set, in table order (ExerciseTable.cpp).
std::span<const std::unique_ptr<Exercise>> RoomsOf(const ExerciseSet& set);
[[noreturn]] void MissingRoom();

// The instance of exercise class T; every class in the table has exactly one.
template <class T> T& RoomOf(const ExerciseSet& set) {
    for (const auto& e : RoomsOf(set)) {
        if (auto* room = dynamic_cast<T*>(e.get())) return *room;
    }
    MissingRoom();
}
