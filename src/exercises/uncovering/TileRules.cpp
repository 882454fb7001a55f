/*
 * Hit-testing for the tiles of the uncovering cover and the check of a guess by its name; neither
 * touches the page, so the room applies what they return.
 */
#include "exercises/uncovering/TileRules.h"

namespace uncovering {

int CoveredTileAt(const std::vector<UncoverTile>& tiles, int x, int y) {
    for (std::size_t k = 1; k < tiles.size(); ++k) {
        const UncoverTile& t = tiles[k];
        if (t.Uncovered || x < t.Left || x >= t.Left + t.Width || y < t.Top ||
            y >= t.Top + t.Height)
            continue;
        return static_cast<int>(k);
    }
    return 0;
}

bool IsRightGuess(std::string_view name1) {
    return name1 == "volba0";
}

} // namespace uncovering
