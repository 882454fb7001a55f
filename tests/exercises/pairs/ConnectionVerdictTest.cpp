// Which connections are right: an item accepts the items its links list, and only those.
#include "exercises/pairs/ConnectionVerdict.h"

#include <gtest/gtest.h>

namespace {

// Item 1 accepts nothing, item 2 accepts 1, item 3 accepts 1 and 2 (2 listed first).
const std::vector<ConnectItem> kItems = {{"a", 0, 0, {}}, {"b", 0, 0, {1}}, {"c", 0, 0, {2, 1}}};

} // namespace

TEST(ConnectionVerdict, AnArrowIsRightWhenItsTargetAcceptsItsStart) {
    const struct {
        std::int32_t from, to;
        bool right;
    } cases[] = {
        {1, 2, true},  {2, 1, false},                                // links have a direction
        {1, 3, true},  {2, 3, true},   {3, 3, false}, {1, 0, false}, // released on no item
        {1, 4, false}, {1, -1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRightConnection(kItems, c.from, c.to), c.right) << c.from << "->" << c.to;
}

TEST(ConnectionVerdict, EveryRightConnectionByTargetInLinkOrder) {
    using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;
    EXPECT_EQ(RightConnections(kItems), (Pairs{{1, 2}, {2, 3}, {1, 3}}));
    EXPECT_TRUE(RightConnections({}).empty());
}
