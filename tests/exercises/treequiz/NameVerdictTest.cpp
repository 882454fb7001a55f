// Whether a tree name lies under its photograph, on plain points.
#include "exercises/treequiz/NameVerdict.h"

#include <gtest/gtest.h>

TEST(NameVerdict, TheNameMustLieStrictlyInsideTheAreaOfItsTreesSlot) {
    // Slots show trees 4, 9, 2; the drop areas start at x 17, 284 and 551, y 145, 261 x 432.
    const std::array<int, kTreesPerQuiz> slots = {4, 9, 2};
    const struct {
        const char* what;
        std::int64_t x, y;
        int tree;
        bool right;
    } cases[] = {
        {"under its photograph", 150, 300, 4, true}, {"under the third", 600, 300, 2, true},
        {"under another tree", 400, 300, 4, false},  {"on the left edge", 17, 300, 4, false},
        {"just inside", 18, 146, 4, true},           {"on the bottom edge", 150, 577, 4, false},
        {"between the areas", 281, 300, 4, false},   {"far away", INT64_C(1) << 40, 300, 4, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(treequiz::NameIsRight(c.x, c.y, c.tree, slots), c.right) << c.what;
}
