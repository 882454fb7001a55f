// The forest storeys' verdicts on plain values: the probe points and the two-view rule.
#include "exercises/forest/StoreyVerdict.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor kLower = 0x00FF00, kUpper = 0x0000FF;

} // namespace

TEST(StoreyVerdict, ProbesInKeyCoordinates) {
    const QPoint origin(100, 50);
    // One view: the bottom-left corner; two views: 12 below the top-left corner.
    EXPECT_EQ(forest::OneViewProbe({120, 60}, 30, origin), QPoint(20, 40));
    EXPECT_EQ(forest::TwoViewProbe({120, 60}, origin), QPoint(20, 22));
    // Far away places clamp instead of wrapping round into the key.
    EXPECT_EQ(forest::OneViewProbe({INT32_MAX, INT32_MAX}, INT32_MAX, {-1, -1}),
              QPoint(INT32_MAX, INT32_MAX));
    EXPECT_EQ(forest::TwoViewProbe({INT32_MIN, INT32_MIN}, {1, 1}),
              QPoint(INT32_MIN, INT32_MIN + 11));
}

TEST(StoreyVerdict, SameStoreyNeedsOneColourInsideTheKey) {
    EXPECT_TRUE(forest::SameStorey({kLower, kLower}));
    EXPECT_FALSE(forest::SameStorey({kLower, kUpper}));
    EXPECT_FALSE(forest::SameStorey({kInvalidColor, kLower}));
    EXPECT_FALSE(forest::SameStorey({kInvalidColor, kInvalidColor})); // both outside: no storey
}

TEST(StoreyVerdict, TwoViews) {
    const forest::KeyColours same{kLower, kLower}, other{kUpper, kLower};
    const struct {
        const char* what;
        int layer, kind;
        std::optional<forest::KeyColours> colours;
        int judgingView;
        std::optional<bool> right;
    } cases[] = {
        {"view 1, its storey", 1, 1, same, 1, true},
        {"view 1, the other storey", 1, 1, other, 1, false},
        {"view 2, its storey", 2, 2, same, 2, true},
        {"dropped in view 2, belongs to view 1", 2, 1, same, 2, false},
        {"layer 0 is judged on key 1 and needs kind 0", 0, 1, same, 1, false},
        {"layer 0, kind 0", 0, 0, same, 1, true},
        {"the judging key is missing", 1, 1, std::nullopt, 1, std::nullopt},
        {"layer 3 names no view, key or not", 3, 3, std::nullopt, 0, false},
        {"a negative layer names no view", -1, -1, same, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(forest::JudgingView(c.layer), c.judgingView);
        EXPECT_EQ(forest::TwoViewVerdict(c.layer, c.kind, c.colours), c.right);
    }
}
