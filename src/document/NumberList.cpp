/*
 * Reads comma lists of integers, first taking the side's part when the text holds an "l:". Both
 * functions lowercase the text, pick the part and split it at commas in the same way. This means
 * the problems that NumberListProblem reports are exactly the items that parsing turns into 0 or
 * drops.
 */
#include "document/NumberList.h"

#include "document/SplitText.h"
#include "document/ValueSyntax.h"
#include "ui/Cp1250.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The part of a side-specific list for a side. The right part is what follows the first "p:" to
// the end, wherever it stands; without a "p:" it is empty.
std::string_view SidePart(std::string_view text, std::string_view side) {
    const std::size_t left = text.find("l:");
    if (left == std::string_view::npos) return text;
    if (side == "vlevo") {
        const std::size_t right = text.find("p:", left + 2);
        // For "l:1,2 p:3,4", the side "vlevo" gets "1,2 " (from after "l:" up to "p:", with the
        // trailing space kept), and any other side gets "3,4".
        return text.substr(left + 2, right == text.npos ? text.npos : right - left - 2);
    }
    const std::size_t right = text.find("p:");
    return right == text.npos ? std::string_view() : text.substr(right + 2);
}

} // namespace

NumberList ParseNumbers(std::string_view text, std::string_view side) {
    const std::string lower = LowerCase(text);
    std::vector<std::string> items;
    SplitText(",", SidePart(lower, side), items);
    NumberList list;
    list.count =
        static_cast<std::int32_t>(std::min<std::size_t>(items.size(), NumberList::kMaxValues));
    for (int i = 0; i < list.count; ++i)
        list.values[i] = IntegerOr(items[i], 0);
    return list;
}

std::optional<std::string> NumberListProblem(std::string_view text, std::string_view side,
                                             std::size_t atLeast) {
    std::vector<std::string> items;
    SplitText(",", SidePart(LowerCase(text), side), items);
    for (const std::string& item : items) {
        // The integer check comes first, so a list that is both malformed and too long reports
        // only its first bad item.
        if (!ParseInteger(item)) return "item '" + Cp1250ToUtf8(item) + "' is not an integer";
    }
    if (items.size() < atLeast) return "expects at least " + std::to_string(atLeast) + " numbers";
    if (items.size() > NumberList::kMaxValues)
        return "has more than " + std::to_string(NumberList::kMaxValues) + " numbers";
    return std::nullopt;
}
