#pragma once
// Which connections of the connecting game are right. Pure: the room finds the items under the
// pointer and draws the overlays of what comes out.
#include "exercises/pairs/ConnectionFile.h"

#include <cstdint>
#include <utility>
#include <vector>

// An arrow from item `from` to item `to` (1-based, 0 for none) is right when `to` accepts links
// from `from`.
bool IsRightConnection(const std::vector<ConnectItem>& items, std::int32_t from, std::int32_t to);
// Every right connection as (from, to), by target item and then in the order its links are listed.
std::vector<std::pair<std::int32_t, std::int32_t>>
RightConnections(const std::vector<ConnectItem>& items);
