/*
 * Builds the interpreter's command table once, from the rows of each command family plus the
 * exercises' rows, and checks it. AssembleCommandTable joins the family spans and rejects rows
 * with no handler or no word. It then sorts by position and rejects a shared position or a
 * repeated word. CommandTable keeps the result in a function-local static. A namespace-scope
 * initializer at the end calls CommandTable during static initialization, so any logic_error
 * surfaces before the first command runs.
 */
#include "commands/CommandTable.h"

#include "commands/CommandFamilies.h"
#include "exercises/ExerciseTable.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

std::string Describe(const CommandRow& row) {
    return "\"" + std::string(row.Word) + "\" (position " + std::to_string(row.Position) + ")";
}

} // namespace

// An out-of-range k yields a reference to a static empty string, so the reference stays valid for
// the caller. For Fields {"onobr", "a"}, Field(1) is "a" and Field(2) is "".
const std::string& CommandRun::Field(std::size_t k) const {
    static const std::string kEmpty;
    return k < Fields.size() ? Fields[k] : kEmpty;
}

std::vector<CommandRow>
AssembleCommandTable(std::span<const std::span<const CommandRow>> families) {
    std::vector<CommandRow> table;
    for (const auto& family : families)
        table.insert(table.end(), family.begin(), family.end());
    for (const CommandRow& row : table) {
        if (!row.Handler)
            throw std::logic_error("command table: the row " + Describe(row) + " has no handler");
        if (row.Word.empty())
            throw std::logic_error("command table: the row at position " +
                                   std::to_string(row.Position) + " has no command word");
    }
    // Sorting first lets the shared-position check compare neighbours only. Being stable, rows
    // with equal positions keep their family order, and the error names them in that order.
    std::stable_sort(table.begin(), table.end(), [](const CommandRow& a, const CommandRow& b) {
        return a.Position < b.Position;
    });
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (table[i].Position == table[i - 1].Position)
            throw std::logic_error("command table: the rows " + Describe(table[i - 1]) + " and " +
                                   Describe(table[i]) + " share a position");
    }
    // The table is ordered by position, not by word, so repeated words are found by comparing
    // every pair.
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            if (table[i].Word == table[j].Word)
                throw std::logic_error("command table: the word of " + Describe(table[j]) +
                                       " is already the word of " + Describe(table[i]));
        }
    }
    return table;
}

const std::vector<CommandRow>& CommandTable() {
    static const std::vector<CommandRow> table = [] {
        const std::array families = {
            DisplayCommandRows(), NumberedSetCommandRows(), TextStyleCommandRows(),
            PageCommandRows(),    WindowCommandRows(),      StripCommandRows(),
            LaunchCommandRows(),
        };
        // The exercises' own words join the families at their positions.
        static const std::vector<CommandRow> exerciseRows = ExerciseCommandRows();
        // The fixed array of family spans is copied into a vector so the exercise rows can be
        // appended as one more family.
        std::vector<std::span<const CommandRow>> all(families.begin(), families.end());
        all.emplace_back(exerciseRows);
        return AssembleCommandTable(all);
    }();
    return table;
}

namespace {
// A broken table stops the program at start-up (with the message of the error), not at the
// first command that happens to reach the broken row.
[[maybe_unused]] const bool kTableChecked = (CommandTable(), true);
} // namespace
