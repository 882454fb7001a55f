// Where the river drops are judged, on plain points.
#include "exercises/river/DropRules.h"

#include <gtest/gtest.h>

TEST(DropRules, TheUpperCourseColumns) {
    // a: 165..395, b: 395..625, c: 625..855, all 139..405, edges included.
    const struct {
        int x, y;
        const char* column;
        bool right;
    } cases[] = {
        {165, 139, "a", true},  {395, 405, "a", true},
        {164, 200, "a", false}, {395, 200, "b", true},
        {394, 200, "b", false}, {855, 200, "c", true},
        {856, 200, "c", false}, {300, 406, "a", false},
        {300, 200, "x", true}, // anything but b and c is column a
        {300, 200, "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(river::InUpperColumn({c.x, c.y}, c.column), c.right)
            << c.x << "," << c.y << " " << c.column;
}

TEST(DropRules, Probes) {
    // A spring picture is probed with the wanted target's half size; a label at its right edge.
    EXPECT_EQ(river::SpringProbe({100, 200}, 41, 31), QPoint(120, 215));
    EXPECT_EQ(river::LabelProbe({100, 200}, 60, 21), QPoint(160, 210));
    EXPECT_EQ(river::LabelProbe({INT32_MAX, INT32_MIN}, 10, -10), QPoint(INT32_MAX, INT32_MIN));
}
