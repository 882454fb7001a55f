#pragma once
// What the authoring check knows of each element: the attributes its builder, the event binding
// and the exercises read from its lines, and what kind of value each one takes.
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace check {

enum class ValueKind {
    Text,        // any text (flags, names, captions)
    Pair,        // a number list of at least two integers (x,y or width,height)
    Size,        // a Pair that sizes a picture the player makes: within the picture limit
    Numbers,     // a number list of any length
    Integer,     // one integer
    Colour,      // #RRGGBB or an integer
    Frame,       // colour-width
    Commands,    // a command of the interpreter
    PageName,    // a page of the definition file
    PanelName,   // the name of a panel on the same page
    PictureName, // the name of a picture on the same page, defined earlier
    Picture,     // a picture file
    TextFile,    // a text file
    Movie,       // a Flash movie, opened by the player itself
    Arrow,       // the number of an arrow picture of the storey specimens
    PhotoList,   // the photograph list of the puzzle and the uncovering games
    OldPhotoList,
    Questions,   // the question file of the team game
    TreeList,    // the tree list of the tree quiz
    Connections, // the connection file of the connecting game
};

using AttributeRules = std::map<std::string, ValueKind, std::less<>>;

// The attributes of an element tag ("<img"); nothing for a tag the check does not know.
const AttributeRules* RulesOf(std::string_view tag);

// The tags that build nothing but mean something to the document: </page and <vlozstranu.
bool IsDocumentTag(std::string_view tag);

// An attribute that an exercise reads as an integer from the lines it finds by their other
// attributes, whatever their tag: the value after `skip` characters must be an integer on a line
// whose attribute `when` begins with `whenPrefix`. A slot rule holds only on the pages where
// items are dropped into slots (a page with a line that IsSlotDrop).
struct ExerciseNumber {
    std::string_view attribute;
    std::size_t skip;
    std::string_view when;
    std::string_view whenPrefix;
    std::string_view meaning; // for the finding
    bool slot = false;
};
// A floodplain item or a relation grid card: its release looks for a free "odp" slot.
bool IsSlotDrop(std::string_view name2, std::string_view onup);
std::span<const ExerciseNumber> ExerciseNumbers();

} // namespace check
