// The floodplain's verdict on plain values: the four probes round the centre, the reference
// points, and a match of any probe with any reference.
#include "exercises/floodplain/FloodplainProbes.h"

#include <gtest/gtest.h>

TEST(FloodplainProbes, FourProbesRoundTheCentre) {
    using P = std::array<QPoint, 4>;
    // Above, below, left, right of (left + w / 2, top + h / 2); the halves truncate.
    EXPECT_EQ(floodplain::Probes({100, 200}, 41, 31),
              (P{QPoint(120, 210), QPoint(120, 220), QPoint(115, 215), QPoint(125, 215)}));
    EXPECT_EQ(floodplain::Probes({-10, -10}, 0, 0),
              (P{QPoint(-10, -15), QPoint(-10, -5), QPoint(-15, -10), QPoint(-5, -10)}));
    // Near the end of the range the probes clamp instead of wrapping round.
    const P far = floodplain::Probes({INT32_MAX - 2, 0}, 4, 0);
    EXPECT_EQ(far[3], QPoint(INT32_MAX, 0));
}

TEST(FloodplainProbes, ReferencePointsAreTheCompletePairs) {
    NumberList spravne;
    spravne.count = 5;
    spravne.values = {1, 2, 3, 4, 5};
    EXPECT_EQ(floodplain::ReferencePoints(spravne), (std::vector<QPoint>{{1, 2}, {3, 4}}));
    spravne.count = 1;
    EXPECT_TRUE(floodplain::ReferencePoints(spravne).empty());
}

TEST(FloodplainProbes, AnyProbeMatchingAnyReferenceIsRight) {
    constexpr TColor kRiver = 0xFF0000, kMeadow = 0x00FF00, kWood = 0x0000FF;
    const TColor x = kInvalidColor;
    using V = std::vector<TColor>;
    const struct {
        const char* what;
        V probes, references;
        bool right;
    } cases[] = {
        {"one probe in the river", {kMeadow, kRiver, kMeadow, kMeadow}, {kRiver}, true},
        {"the second reference matches", {kWood, kWood, x, x}, {kRiver, kWood}, true},
        {"no probe in a wanted colour", {kMeadow, kMeadow, kWood, kWood}, {kRiver}, false},
        {"outside the key matches nothing", {x, x, x, x}, {x}, false},
        {"no reference point", {kRiver, kRiver, kRiver, kRiver}, {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(floodplain::ProbesMatch(c.probes, c.references), c.right) << c.what;
}
