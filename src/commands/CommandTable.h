#pragma once
// The interpreter's command table: one row per command word, in the fixed order in which the
// words are tested. Each family of commands keeps its rows in its own file and hands them out
// through a rows function (declared in CommandFamilies.h); the table is assembled from the
// families by the rows' positions, so a family that joins later puts its words at their places
// in the order without touching the others.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct PlayerContext;

// One run of the interpreter: the fields of the command text and what it was called with.
struct CommandRun {
    PlayerContext& Ctx; // what the command works on
    // Field 0 is the command word, fields 1.. the arguments. Handlers may rewrite fields (the
    // later rows of the same run see the change).
    std::vector<std::string> Fields;
    std::string Source;     // an attribute name, or the command text itself when Line < 0
    std::int32_t Line = -1; // the triggering line; negative when there is no triggering object

    bool Has(std::size_t k) const { return k < Fields.size(); }
    // Field k, or the empty text when the command has no such field.
    const std::string& Field(std::size_t k) const;
    // The number of arguments (fields after the command word).
    std::size_t ArgumentCount() const { return Fields.empty() ? 0 : Fields.size() - 1; }
};

using CommandHandler = void (*)(CommandRun&);

// What the arguments of a command name, as far as the authoring check follows them.
enum class ArgumentKind {
    Text,        // numbers, flags or free text: nothing to follow
    ShownPage,   // field 1 is a page the command shows
    PanelPage,   // field 1 is a page the command lays over the current one
    PageName,    // field 1 names a page
    ObjectNames, // every argument names an object of the current page
    ObjectName,  // field 1 names an object of the current page; the rest are values
    Picture,     // field 1 is a picture file
    FilePath,    // field 1 is a file of the title
};

struct CommandRow {
    int Position; // place in the test order, 1 for the first word
    std::string_view Word;
    CommandHandler Handler;
    ArgumentKind Arguments = ArgumentKind::Text;
};

// The rows of the families sorted by position. Throws std::logic_error naming the row when a row
// has no handler, an empty word, or a position or word that another row already has.
std::vector<CommandRow> AssembleCommandTable(std::span<const std::span<const CommandRow>> families);

// The program's table, assembled (and checked) once at start-up.
const std::vector<CommandRow>& CommandTable();
