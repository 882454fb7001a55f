/*
 * Judges arrows against the link lists read from the connection file: a connection is right
 * exactly when its target lists its source.
 */
#include "exercises/pairs/ConnectionVerdict.h"

#include <algorithm>

bool IsRightConnection(const std::vector<ConnectItem>& items, std::int32_t from, std::int32_t to) {
    if (to <= 0 || static_cast<std::size_t>(to) > items.size()) return false;
    // Example: if item 2 lists links 1 and 3, the arrow 3 to 2 is right, but 2 to 3 is right only
    // if item 3 lists 2.
    return std::ranges::find(items[to - 1].Links, from) != items[to - 1].Links.end();
}

std::vector<std::pair<std::int32_t, std::int32_t>>
RightConnections(const std::vector<ConnectItem>& items) {
    std::vector<std::pair<std::int32_t, std::int32_t>> connections;
    for (std::size_t k = 1; k <= items.size(); ++k) {
        for (const std::int32_t from : items[k - 1].Links)
            connections.emplace_back(from, static_cast<std::int32_t>(k));
    }
    return connections;
}
