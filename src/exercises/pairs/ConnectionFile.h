#pragma once
// The connection file of the connecting-pairs game: one item per line (code page 1250), four
// fields separated by ":": free text, the item's name, its anchor "x,y" in the surface picture's
// coordinates, and a comma list of the items whose arrows it accepts (possibly empty, its colon
// present). Items are numbered from 1 in line order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ConnectItem {
    std::string Name; // code page 1250, shown as the hint
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::vector<std::int32_t> Links; // items that may be connected to this one, in file order
};

// An item accepts at most this many links.
inline constexpr std::size_t kMaxConnectLinks = 17;

// The items of a connection file. Parts of the anchor or the links that are not numbers read 0,
// and so does a missing y. A line with fewer than four fields or more than kMaxConnectLinks links
// is refused with a SibrenaError naming the file (fileName, as the title names it) and the line.
std::vector<ConnectItem> ParseConnectionFile(std::string_view bytes, std::string_view fileName);
