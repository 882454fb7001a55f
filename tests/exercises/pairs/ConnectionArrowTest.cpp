// The geometry of the connecting game: the hit radius with its rounding, and the arrow's barbs
// in every direction.
#include "exercises/pairs/ConnectionArrow.h"

#include <gtest/gtest.h>

namespace {

std::vector<ConnectItem> ItemsAt(std::initializer_list<std::pair<int, int>> anchors) {
    std::vector<ConnectItem> items;
    for (auto [x, y] : anchors)
        items.push_back({"", x, y, {}});
    return items;
}

} // namespace

TEST(ConnectionHit, RoundedDistanceUpToSixtyTwo) {
    const auto items = ItemsAt({{100, 100}});
    const struct {
        int x, y;
        std::int32_t hit;
    } cases[] = {
        {100, 100, 1}, {162, 100, 1}, // 62 exactly
        {163, 100, 0}, {100, 37, 0},  // 63
        {140, 148, 1},                // squared 3904: 62.48 rounds to 62
        {162, 108, 0},                // squared 3908: 62.51 rounds to 63
        {60, 52, 1},                  // 40, 48 the other way
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitConnectItem(items, c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST(ConnectionHit, TheHighestNumberedItemWinsAndFarPointsMissSafely) {
    const auto items = ItemsAt({{100, 100}, {130, 100}, {2000000000, -2000000000}});
    EXPECT_EQ(HitConnectItem(items, 115, 100), 2);
    EXPECT_EQ(HitConnectItem(items, 60, 100), 1);
    EXPECT_EQ(HitConnectItem(items, -2000000000, 2000000000), 0);
    EXPECT_EQ(HitConnectItem(items, 2000000000, -1999999950), 3);
    EXPECT_EQ(HitConnectItem({}, 0, 0), 0);
}

TEST(ConnectionArrow, BarbsLieTwelveBackAndTwelveAside) {
    const struct {
        const char* direction;
        int sx, sy, x, y;
        ArrowPoint plus, minus;
    } cases[] = {
        {"right", 100, 100, 200, 100, {188, 112}, {188, 88}},
        {"left", 200, 100, 100, 100, {112, 88}, {112, 112}},
        {"down", 100, 100, 100, 200, {88, 188}, {112, 188}},
        {"straight up: barbs below the tip", 100, 200, 100, 100, {88, 112}, {112, 112}},
        {"diagonal", 0, 0, 30, 40, {13, 38}, {32, 23}},
        {"up and left", 30, 40, 0, 0, {17, 2}, {-2, 17}},
        {"no length", 50, 50, 50, 50, {38, 62}, {62, 62}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        const Arrow arrow = ComputeArrow(c.sx, c.sy, c.x, c.y);
        EXPECT_EQ(arrow.Start, (ArrowPoint{c.sx, c.sy}));
        EXPECT_EQ(arrow.Tip, (ArrowPoint{c.x, c.y}));
        EXPECT_EQ(arrow.BarbPlus, c.plus) << arrow.BarbPlus.X << "," << arrow.BarbPlus.Y;
        EXPECT_EQ(arrow.BarbMinus, c.minus) << arrow.BarbMinus.X << "," << arrow.BarbMinus.Y;
    }
}

TEST(ConnectionArrow, BoundsCoverThePenAndStayInsideTheClip) {
    const Arrow right = ComputeArrow(100, 100, 200, 100);
    EXPECT_EQ(ArrowBounds(right, 3, QRect(0, 0, 400, 300)),
              QRect(QPoint(99, 87), QPoint(201, 113)));
    EXPECT_EQ(ArrowBounds(right, 3, QRect(0, 0, 150, 95)), QRect(QPoint(99, 87), QPoint(149, 94)));
    const Arrow far = ComputeArrow(-2000000000, 2000000000, 10, 10);
    // The start lies far down and left; only what reaches into the clip counts.
    EXPECT_EQ(ArrowBounds(far, 3, QRect(0, 0, 400, 300)), QRect(QPoint(0, 9), QPoint(11, 299)));
}
