/*
 * Assembles the named-handler table from the event, window, drag and Flash-button families plus
 * the exercise rows, and turns a handler name into an event object bound to a PlayerContext. Each
 * row must have a name, exactly one function pointer and a name no other row has. A lookup finds
 * the row by name and then checks that it has a function of the requested kind. The returned
 * lambda captures the context by reference and the function pointer by value. As with the command
 * table, a namespace-scope initializer builds and checks the table during static initialization.
 */
#include "commands/HandlerTable.h"

#include "exercises/ExerciseTable.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// Linear search over the assembled table; the first match is the only one, because assembly
// rejects duplicate names.
const HandlerRow& Row(std::string_view name) {
    for (const HandlerRow& row : HandlerTable()) {
        if (row.Name == name) return row;
    }
    throw std::logic_error("handler table: no handler named " + Quoted(name));
}

// Shared by the three handler kinds. For example, NotifyHandler given a name whose row sets only
// Mouse throws "... is no click or timer handler".
template <class Function> Function Checked(Function f, std::string_view name, const char* kind) {
    if (!f)
        throw std::logic_error("handler table: " + Quoted(name) + " is no " + kind + " handler");
    return f;
}

} // namespace

std::vector<HandlerRow>
AssembleHandlerTable(std::span<const std::span<const HandlerRow>> families) {
    std::vector<HandlerRow> table;
    for (const auto& family : families)
        table.insert(table.end(), family.begin(), family.end());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const HandlerRow& row = table[i];
        if (row.Name.empty()) throw std::logic_error("handler table: a row has no name");
        // Counts the non-null pointers: a row with none or with two or more is rejected.
        const int functions = (row.Notify ? 1 : 0) + (row.Mouse ? 1 : 0) + (row.MouseMove ? 1 : 0);
        if (functions != 1)
            throw std::logic_error("handler table: the row " + Quoted(row.Name) +
                                   " needs exactly one function");
        // Each row is compared only with the rows before it, so the error is raised at the second
        // row of a pair.
        for (std::size_t j = 0; j < i; ++j) {
            if (table[j].Name == row.Name)
                throw std::logic_error("handler table: two rows are named " + Quoted(row.Name));
        }
    }
    return table;
}

const std::vector<HandlerRow>& HandlerTable() {
    static const std::vector<HandlerRow> table = [] {
        static const std::vector<HandlerRow> exerciseRows = ExerciseHandlerRows();
        const std::array<std::span<const HandlerRow>, 5> families = {
            EventHandlerRows(), WindowHandlerRows(), DragHandlerRows(),
            FlashButtonRows(),  exerciseRows,
        };
        return AssembleHandlerTable(families);
    }();
    return table;
}

TNotifyEvent NotifyHandler(PlayerContext& context, std::string_view name) {
    const HandlerRow& row = Row(name);
    const auto f = Checked(row.Notify, name, "click or timer");
    // The event carries a copy of the row's name, which the state dump shows; the context must
    // outlive the control that holds it.
    return {std::string(row.Name), [&context, f](TObject* sender) { f(context, sender); }};
}

TMouseEvent MouseHandler(PlayerContext& context, std::string_view name) {
    const HandlerRow& row = Row(name);
    const auto f = Checked(row.Mouse, name, "mouse button");
    return {std::string(row.Name),
            [&context, f](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
                f(context, sender, button, shift, x, y);
            }};
}

TMouseMoveEvent MouseMoveHandler(PlayerContext& context, std::string_view name) {
    const HandlerRow& row = Row(name);
    const auto f = Checked(row.MouseMove, name, "mouse move");
    return {std::string(row.Name), [&context, f](TObject* sender, TShiftState shift, int x, int y) {
                f(context, sender, shift, x, y);
            }};
}

namespace {
// A broken table stops the program at start-up, not at the first control that is given a handler.
[[maybe_unused]] const bool kTableChecked = (HandlerTable(), true);
} // namespace
