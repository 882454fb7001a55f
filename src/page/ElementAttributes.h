#pragma once
// What the lines of an element take, stated in the element's row beside its builder. The
// builders read their attributes by name where they use them; the rows say which attributes
// there are and what kind of value each one takes, so the authoring check can read a title as
// the player would without a list of its own. Exercise rooms state in the same terms the readers
// of their data files, the numbers they read from lines they find by other attributes, and the
// pages they read without showing them.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class ValueKind {
    Text,          // any text (flags, names, captions)
    Pair,          // a number list of at least two integers (x,y or width,height)
    Size,          // a Pair that sizes a picture the player makes: within the picture limit
    Numbers,       // a number list of any length
    Integer,       // one integer
    Colour,        // #RRGGBB or an integer
    Frame,         // colour-width
    Commands,      // a command of the interpreter
    PageName,      // a page of the definition file
    PanelName,     // the name of a panel on the same page
    PictureName,   // the name of a picture on the same page, defined earlier
    Picture,       // a picture file
    PictureNumber, // a value that names a picture file through the rule's pattern
    TextFile,      // a text file
    Movie,         // a Flash movie, opened by the player itself
    DataFile,      // a data file of a game, read by the rule's reader
};

// A game's data file as the check reads it.
struct DataFileReader {
    // Reads the bytes as the game does, throwing SibrenaError for what it refuses, and gives the
    // photographs the file names (none for a file that names no photograph).
    std::vector<std::string> (*Read)(std::string_view bytes, std::string_view fileName);
    // The folder of those photographs; a solved game also opens the panel page of each one's
    // name.
    std::string_view PhotoFolder = {};
};

// The reading of a file that names no photographs: the parser's value is not needed.
template <auto Parse>
std::vector<std::string> ReadWithoutPhotos(std::string_view bytes, std::string_view fileName) {
    Parse(bytes, fileName);
    return {};
}

struct AttributeRule {
    std::string_view Name;
    ValueKind Kind;
    std::string_view Pattern = {};          // PictureNumber: the file, "#" standing for the value
    const DataFileReader* Reader = nullptr; // DataFile
};
using AttributeGroup = std::span<const AttributeRule>;

// The file a PictureNumber value names: the pattern with its "#" replaced by the value.
inline std::string PictureOfNumber(std::string_view pattern, std::string_view value) {
    std::string file(pattern);
    if (const std::size_t at = file.find('#'); at != std::string::npos) file.replace(at, 1, value);
    return file;
}

// An attribute that an exercise reads as an integer from the lines it finds by their other
// attributes, whatever their tag: the value after `Skip` characters must be an integer on a line
// whose attribute `When` begins with `WhenPrefix`. A slot's number holds only on the pages where
// items are dropped into slots: pages with a line whose `When` is exactly the `WhenPrefix` of a
// drop's rule.
struct LineNumberRule {
    enum class Slot { None, Number, Drop };
    std::string_view Attribute;
    std::size_t Skip;
    std::string_view When;
    std::string_view WhenPrefix;
    std::string_view Meaning; // for the finding
    Slot Role = Slot::None;
};

// The groups several elements share. Every element also takes its names (kNameAttributes).
namespace attributes {
inline constexpr AttributeRule kNames[] = {
    {"name", ValueKind::Text}, {"name1", ValueKind::Text}, {"name2", ValueKind::Text}};
inline constexpr AttributeRule kEvents[] = {
    {"onclick", ValueKind::Commands}, {"ondown", ValueKind::Commands},
    {"onmove", ValueKind::Commands},  {"onup", ValueKind::Commands},
    {"hint", ValueKind::Text},        {"cursor", ValueKind::Text},
    {"presouvani", ValueKind::Text}};
inline constexpr AttributeRule kPlate[] = {{"pozice", ValueKind::Pair},
                                           {"velikost", ValueKind::Size}};
inline constexpr AttributeRule kArea[] = {{"pozice", ValueKind::Pair},
                                          {"velikost", ValueKind::Pair}};
} // namespace attributes

inline constexpr AttributeGroup kNameAttributes = attributes::kNames;
// Bound by BindEvents on pictures, panels, the game plates and the storey specimens.
inline constexpr AttributeGroup kEventAttributes = attributes::kEvents;
// The game plates are pictures the player makes; the entry area of the puzzle is only an area.
inline constexpr AttributeGroup kPlateAttributes = attributes::kPlate;
inline constexpr AttributeGroup kAreaAttributes = attributes::kArea;
