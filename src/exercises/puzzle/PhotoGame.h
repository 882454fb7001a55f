#pragma once
// What the puzzle and the uncovering game share: the photograph plate their elements build, the
// grid text of their start commands, and the objects of the page they look up by name.
#include <cstdint>
#include <string>
#include <string_view>

struct BuildLine;
struct PhotoList;
struct PlayerContext;
class TImage;
class TCanvas;

// LineState slots of a game element: where the photograph sits inside its plate, how big it is
// drawn, and (uncovering game) the index of the cover.
namespace PlateSlot {
constexpr int PhotoLeft = 2;
constexpr int PhotoTop = 3;
constexpr int PhotoWidth = 4;
constexpr int PhotoHeight = 5;
constexpr int Cover = 11;
} // namespace PlateSlot

// The plate and the cover are near black; the cover lets the photograph through where it is
// painted in the see-through colour.
inline constexpr int kPlateGrey = 16;
inline constexpr int kSeeThroughGrey = 52;

enum class PlateKind {
    Cropped, // a random entry from "hry/foto/", cut to the plate around its centre
    Whole,   // a random entry that is not "ne", from "odkr/", as it is
};

// Builds the plate of a game element: loads the list named by "src", chooses the photograph,
// creates the picture at "pozice" with the size "velikost", records it and the photograph's
// place in the line's LineState, and paints the photograph centred on the dark plate. The
// picture is a child of the line's parent and still hidden.
TImage& BuildPhotoPlate(BuildLine& line, PhotoList& photos, PlateKind kind);

// Fills a rectangle (right and bottom exclusive) in a grey of equal parts.
void FillGrey(TCanvas& canvas, int grey, int left, int top, int right, int bottom);

// Columns and rows of a start command's grid text such as "5x4". A field that is no number
// counts as 5 columns or 4 rows ("x" alone is 5 x 4). Throws SibrenaError naming the command
// for a text without two fields, for fewer than one column or row, and for more pieces than a
// piece's tag can number.
struct GridSize {
    int Columns = 0;
    int Rows = 0;
};
GridSize ReadGridSize(std::string_view text, std::string_view command);

// The most pieces a grid may have: a piece's tag keeps its home and its place in one number.
inline constexpr int kMaxPieces = 9999;

// Hides the start pictures obt0 to obt3 that the page shows until a game starts.
void HideStartPictures(PlayerContext& ctx);
// Shows the picture of the current page named so, when there is one.
void ShowNamedPicture(PlayerContext& ctx, std::string_view name);
