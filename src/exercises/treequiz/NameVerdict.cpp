/*
 * Checks each of the three drop areas; a name is right if it lies in any area whose slot shows its
 * tree.
 */
#include "exercises/treequiz/NameVerdict.h"

namespace treequiz {

bool NameIsRight(std::int64_t cx, std::int64_t cy, int tree,
                 const std::array<int, kTreesPerQuiz>& slotTree) {
    for (int i = 0; i < kTreesPerQuiz; ++i) {
        if (kQuizTargets[i].Contains(cx, cy) && tree == slotTree[i]) return true;
    }
    return false;
}

} // namespace treequiz
