// The relation grid's verdict on plain values: relations looked up both ways, the strongest list
// winning, and every border of the 5 x 5 grid counted once.
#include "exercises/grid/GridScore.h"

#include <gtest/gtest.h>

namespace {

// The lists as a title writes them, with the en dash of code page 1250.
std::string Cp1250(std::string text) {
    for (std::size_t at; (at = text.find("–")) != std::string::npos;)
        text.replace(at, std::string("–").size(), "\x96");
    return text;
}

const grid::RelationLists kLists = {Cp1250("[1–2][7–3][0–0]"), Cp1250("[2–4]"),
                                    Cp1250("[1–2][5–6]")};

} // namespace

TEST(GridScore, RelationOfTwoClasses) {
    const struct {
        std::int32_t a, b;
        int relation;
    } cases[] = {
        {2, 4, 2}, {4, 2, 2}, // yellow, either way round
        {1, 2, 3}, {2, 1, 3}, // green and brown: brown is the strongest
        {3, 7, 1},            // green, listed the other way
        {0, 0, 1},            // two empty slots, when listed
        {1, 3, 0}, {0, 1, 0}, // not listed
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid::RelationOf(c.a, c.b, kLists), c.relation) << c.a << "," << c.b;
    EXPECT_EQ(grid::RelationOf(1, 23, {Cp1250("[1–2]"), "", ""}), 0); // no prefix match
}

TEST(GridScore, EveryBorderOnceWithItsRelation) {
    grid::SlotClasses classes{};
    for (auto& c : classes)
        c = 9; // unrelated to anything
    // Slots 1, 2, 3 hold 1, 2, 4; slots 6, 7 hold 7, 3; slot 25 and the one above hold 5, 6.
    classes[0] = 1, classes[1] = 2, classes[2] = 4, classes[5] = 7, classes[6] = 3;
    classes[19] = 5, classes[24] = 6;
    const grid::Score score = grid::ScoreGrid(classes, kLists);
    EXPECT_EQ(score.Across[0][0], 3); // 1|2 brown
    EXPECT_EQ(score.Across[0][1], 2); // 2|3 yellow
    EXPECT_EQ(score.Across[0][2], 0);
    EXPECT_EQ(score.Across[1][0], 1); // 6|7 green
    EXPECT_EQ(score.Down[0][0], 0);   // 1 over 6: [1–7] is not listed
    EXPECT_EQ(score.Down[4][3], 3);   // 20 over 25: brown
    EXPECT_EQ(score.Count, 4);

    classes.fill(0); // an empty grid scores each of its 40 borders when [0–0] is listed
    EXPECT_EQ(grid::ScoreGrid(classes, kLists).Count, 40);
    EXPECT_EQ(grid::ScoreGrid(classes, {"", "", ""}).Count, 0);
}
