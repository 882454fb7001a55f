#include "exercises/puzzle/PieceRules.h"

#include <cmath>

namespace puzzle {
namespace {

// Farther than any cell can be: the search for the nearest free cell starts from it.
constexpr double kNoDistance = 1000000.0;

} // namespace

int NearestFreeCell(const std::vector<PuzzleCell>& cells, std::int64_t cx, std::int64_t cy) {
    double best = kNoDistance;
    int target = 0;
    for (std::size_t k = 1; k < cells.size(); ++k) {
        const PuzzleCell& c = cells[k];
        if (c.Occupied) continue;
        const std::int64_t dx = std::int64_t{c.Left} + c.Width / 2 - cx;
        const std::int64_t dy = std::int64_t{c.Top} + c.Height / 2 - cy;
        // The squares are summed as doubles: the differences of positions anywhere in 32 bits
        // square past 64 bits.
        const double distance = std::sqrt(double(dx) * double(dx) + double(dy) * double(dy));
        if (distance < best) {
            best = distance;
            target = static_cast<int>(k);
        }
    }
    return target;
}

} // namespace puzzle
