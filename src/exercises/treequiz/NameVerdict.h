#pragma once
// Whether a tree name was dropped under its photograph. Pure: the room marks the name as this
// says and moves it there for the solution.
#include "exercises/treequiz/TreeList.h"

#include <array>
#include <cstdint>

namespace treequiz {

// A drop area under a photograph, in window client coordinates.
struct QuizTarget {
    int Left, Top, Width, Height;
    // Strictly inside: a point on the edge is outside.
    bool Contains(std::int64_t x, std::int64_t y) const {
        return Left < x && x < Left + Width && Top < y && y < Top + Height;
    }
};
inline constexpr std::array<QuizTarget, kTreesPerQuiz> kQuizTargets = {{
    {17, 145, 261, 432},
    {284, 145, 261, 432},
    {551, 145, 261, 432},
}};

// A name of tree `tree` whose centre is at cx, cy is right when it lies in the drop area of a
// photograph slot that shows that tree (slotTree: the tree number per slot).
bool NameIsRight(std::int64_t cx, std::int64_t cy, int tree,
                 const std::array<int, kTreesPerQuiz>& slotTree);

} // namespace treequiz
