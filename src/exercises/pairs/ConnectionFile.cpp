/*
 * Parses a connection file line by line into ConnectItem records. Each line is split on colons:
 * the first field is ignored, the second becomes the name, the third the anchor and the fourth the
 * link list. A malformed line stops the whole parse through Refuse, so the caller gets either
 * every item or an exception.
 */
#include "exercises/pairs/ConnectionFile.h"

#include "content/QuotedName.h"
#include "document/SplitText.h"
#include "document/TextLines.h"
#include "document/ValueSyntax.h"
#include "ui/Errors.h"

namespace {

// Builds the error text from the quoted file name and the line number, then throws; it never
// returns.
[[noreturn]] void Refuse(std::string_view fileName, std::size_t lineNumber,
                         const std::string& what) {
    throw SibrenaError("Soubor spojení " + QuotedName(fileName) + ", řádek " +
                       std::to_string(lineNumber) + ": " + what);
}

} // namespace

std::vector<ConnectItem> ParseConnectionFile(std::string_view bytes, std::string_view fileName) {
    std::vector<ConnectItem> items;
    std::vector<std::string> fields;
    std::vector<std::string> parts;
    LineReader reader(bytes);
    std::string_view line;
    while (reader.Next(line)) {
        // Every earlier line either added exactly one item or threw, so the item count plus one is
        // the current line's number.
        const std::size_t lineNumber = items.size() + 1;
        SplitText(":", line, fields);
        if (fields.size() < 4)
            Refuse(fileName, lineNumber,
                   "položka potřebuje čtyři pole oddělená dvojtečkou (text:název:x,y:spojení), "
                   "tento řádek jich má " +
                       std::to_string(fields.size()) + ".");
        ConnectItem item;
        item.Name = fields[1];
        SplitText(",", fields[2], parts);
        item.X = IntegerOr(parts[0], 0);
        item.Y = parts.size() > 1 ? IntegerOr(parts[1], 0) : 0;
        // An empty fourth field leaves Links empty, so no arrow to this item is ever right.
        if (!fields[3].empty()) {
            SplitText(",", fields[3], parts);
            if (parts.size() > kMaxConnectLinks)
                Refuse(fileName, lineNumber,
                       "položka smí mít nejvýše " + std::to_string(kMaxConnectLinks) +
                           " spojení, tato jich má " + std::to_string(parts.size()) + ".");
            for (const std::string& part : parts)
                item.Links.push_back(IntegerOr(part, 0));
        }
        items.push_back(std::move(item));
    }
    return items;
}
