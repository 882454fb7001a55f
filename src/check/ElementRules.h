#pragma once
// What the authoring check knows of each element: the attributes its builder, the event binding
// and the exercises read from its lines, and what kind of value each one takes.
#include <map>
#include <string>
#include <string_view>

namespace check {

enum class ValueKind {
    Text,        // any text (flags, names, captions)
    Pair,        // a number list of at least two integers (x,y or width,height)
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

} // namespace check
