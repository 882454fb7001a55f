// Which tile a press uncovers and which guess is right, on plain tiles.
#include "exercises/uncovering/TileRules.h"

#include <gtest/gtest.h>

TEST(TileRules, APressUncoversTheCoveredTileUnderIt) {
    // Two tiles of 50 x 40 side by side; entry 0 unused.
    std::vector<UncoverTile> tiles(3);
    tiles[1] = {0, 0, 50, 40};
    tiles[2] = {50, 0, 50, 40};
    const struct {
        int x, y, tile;
    } cases[] = {
        {0, 0, 1},   {49, 39, 1}, // the near edges belong to the tile
        {50, 0, 2},               // the far edge belongs to the next one
        {99, 39, 2}, {100, 0, 0}, {0, 40, 0}, {-1, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uncovering::CoveredTileAt(tiles, c.x, c.y), c.tile) << c.x << "," << c.y;
    tiles[1].Uncovered = 1;
    EXPECT_EQ(uncovering::CoveredTileAt(tiles, 10, 10), 0);
    EXPECT_EQ(uncovering::CoveredTileAt({}, 10, 10), 0);
}

TEST(TileRules, OnlyTheFirstChoiceIsRight) {
    EXPECT_TRUE(uncovering::IsRightGuess("volba0"));
    for (const char* name1 : {"volba1", "volba", "", "Volba0", "volba00"})
        EXPECT_FALSE(uncovering::IsRightGuess(name1)) << name1;
}
