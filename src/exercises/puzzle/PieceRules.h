#pragma once
// Where a released puzzle piece goes and whether it is home. Pure: the room moves the pieces and
// locks them as these say.
#include <cstdint>
#include <vector>

// One cell of the running puzzle: a grid cell (1 to N) or an entry slot (N + 1 to N + R).
struct PuzzleCell {
    int Left = 0; // window client coordinates
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Occupied = 0; // a piece lies on this grid cell; entry slots are never occupied
    int Picked = 0;   // while dealing: this cell's piece has been cut
    int Piece = -1;   // index in Images of the piece whose home this cell is
};

namespace puzzle {

// A piece's tag keeps its home cell and, once it has been released, its current cell.
constexpr int kTagCellFactor = 10000;
constexpr int HomeOfTag(int tag) {
    return tag % kTagCellFactor;
}
constexpr int CellOfTag(int tag) {
    return tag / kTagCellFactor;
}
constexpr int PieceTag(int home, int cell) {
    return home + kTagCellFactor * cell;
}
// A piece lies on its own cell: it is locked there, and with every piece home the puzzle is solved.
constexpr bool IsHome(int tag) {
    return CellOfTag(tag) == HomeOfTag(tag);
}

// The free cell (1 to cells.size() - 1; entry 0 unused) whose centre is nearest to cx, cy; on
// equal distances the lower cell. 0 when no cell is free.
int NearestFreeCell(const std::vector<PuzzleCell>& cells, std::int64_t cx, std::int64_t cy);

} // namespace puzzle
