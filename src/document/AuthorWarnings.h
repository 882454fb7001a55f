#pragma once
// Faults of a title that play passes over in silence (a command word the player does not know, a
// page, object or panel name not found, a missing file, a number that does not parse where the
// definition reads 0 or nothing instead) are the author's to mend. With --warnings each is
// printed once on standard error as "media/defin1.htm:LINE: message", the form of --check; the
// learner sees nothing of them either way.
#include "document/NumberList.h"

#include <cstdint>
#include <string>
#include <string_view>

class Taplikace;

void SetAuthorWarnings(bool on);
bool AuthorWarningsOn();

// Says a fault of a definition line (a line of the document; its line in the file is printed),
// or of a command that has no line (line < 0). A text said before at the same line is not
// repeated. Nothing happens unless warnings are on.
void WarnAuthor(const Taplikace& doc, std::int32_t line, const std::string& messageUtf8);

// The number list of an attribute value as the document reads it, with a warning when an item
// is no integer (it counts as 0) or there are more items than a list holds.
NumberList NumbersWarned(const Taplikace& doc, std::int32_t line, std::string_view attribute,
                         std::string_view text);

// A name or value as messages quote it: 'value', in UTF-8.
std::string QuotedForAuthor(std::string_view cp1250);
// The name of the current page, quoted so.
std::string QuotedCurrentPage(const Taplikace& doc);
