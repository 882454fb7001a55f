// Where a released piece goes and when it is home, on plain cells.
#include "exercises/puzzle/PieceRules.h"

#include <gtest/gtest.h>

TEST(PieceRules, TheNearestFreeCellTakesThePiece) {
    // Cells 1 and 2 side by side (centres 50,50 and 150,50), 3 below 1; entry 0 unused.
    std::vector<PuzzleCell> cells(4);
    cells[1] = {0, 0, 100, 100};
    cells[2] = {100, 0, 100, 100};
    cells[3] = {0, 100, 100, 100};
    const struct {
        const char* what;
        std::int64_t x, y;
        int occupied; // a cell taken, or 0
        int cell;
    } cases[] = {
        {"on cell 2", 140, 60, 0, 2},
        {"half way between 1 and 2: the lower cell", 100, 50, 0, 1},
        {"cell 1 taken", 40, 60, 1, 3},
        {"far away, still the nearest", -900000, 50, 0, 1},
        {"a million pixels from every cell is nowhere", 50, 1000151, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PuzzleCell> board = cells;
        if (c.occupied) board[c.occupied].Occupied = 1;
        EXPECT_EQ(puzzle::NearestFreeCell(board, c.x, c.y), c.cell);
    }
    for (auto& cell : cells)
        cell.Occupied = 1;
    EXPECT_EQ(puzzle::NearestFreeCell(cells, 50, 50), 0);
    EXPECT_EQ(puzzle::NearestFreeCell({}, 50, 50), 0);
}

TEST(PieceRules, TheTagKeepsHomeAndCell) {
    const int tag = puzzle::PieceTag(7, 12);
    EXPECT_EQ(puzzle::HomeOfTag(tag), 7);
    EXPECT_EQ(puzzle::CellOfTag(tag), 12);
    EXPECT_FALSE(puzzle::IsHome(tag));
    EXPECT_TRUE(puzzle::IsHome(puzzle::PieceTag(7, 7)));
    EXPECT_FALSE(puzzle::IsHome(7)); // dealt, never released
}
