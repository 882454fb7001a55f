/*
 * Scores a 5 by 5 grid of classes: each of the 40 neighbour borders gets the relation its two
 * classes have in the three text lists, and the related borders are counted.
 */
#include "exercises/grid/GridScore.h"

namespace grid {
namespace {

// The dash between the classes of a relation token: the en dash of code page 1250.
constexpr char kEnDash = '\x96';

std::string Token(std::int32_t a, std::int32_t b) {
    return "[" + std::to_string(a) + kEnDash + std::to_string(b) + "]";
}

} // namespace

int RelationOf(std::int32_t a, std::int32_t b, const RelationLists& lists) {
    const std::string t1 = Token(a, b), t2 = Token(b, a);
    // The search runs from the brown list down, so the first hit is the strongest: a pair in both
    // green and brown returns 3. The brackets keep "[1–2]" from matching inside "[11–2]".
    for (int k = 2; k >= 0; --k) {
        const std::string& list = lists[k];
        if (list.find(t1) != std::string::npos || list.find(t2) != std::string::npos) return k + 1;
    }
    return 0;
}

Score ScoreGrid(const SlotClasses& classes, const RelationLists& lists) {
    Score score;
    // Row-major: row 1, column 2 is index 7, which is slot 8.
    const auto at = [&](int r, int c) { return classes[r * kSide + c]; };
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c + 1 < kSide; ++c) {
            score.Across[r][c] = RelationOf(at(r, c), at(r, c + 1), lists);
            if (score.Across[r][c] != 0) ++score.Count;
        }
    }
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r + 1 < kSide; ++r) {
            score.Down[c][r] = RelationOf(at(r, c), at(r + 1, c), lists);
            if (score.Down[c][r] != 0) ++score.Count;
        }
    }
    return score;
}

} // namespace grid
