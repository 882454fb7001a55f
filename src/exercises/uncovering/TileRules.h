#pragma once
// Which tile of the uncovering game a press uncovers and which guess is right. Pure: the room
// paints the tiles and marks the answers as these say.
#include <string_view>
#include <vector>

// A tile of the cover, in the cover's own coordinates.
struct UncoverTile {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Uncovered = 0;
};

namespace uncovering {

// The first covered tile (1 to tiles.size() - 1; entry 0 unused) that holds x, y, its far edges
// outside it; 0 when none does.
int CoveredTileAt(const std::vector<UncoverTile>& tiles, int x, int y);
// The answer whose line's name1 is "volba0" is the right one.
bool IsRightGuess(std::string_view name1);

} // namespace uncovering
