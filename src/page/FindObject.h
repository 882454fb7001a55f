#pragma once
// Objects have no names of their own: they are found by searching the lines of a page for a name
// fragment such as name="studna" (any letter case) and following the found line's LineState.
#include <cstdint>
#include <string>
#include <string_view>

class Taplikace;

// The first line of the page (by number, or by name when the number is below 1) whose text
// contains the fragment; -1 when none does or the page does not exist.
std::int32_t FindObject(const Taplikace& doc, std::string_view fragment, std::string_view pageName,
                        std::int32_t pageNumber);
// The same, starting at a line (at the page's first line when start is 0 or less).
std::int32_t FindNextObject(const Taplikace& doc, std::string_view fragment,
                            std::string_view pageName, std::int32_t pageNumber,
                            std::int32_t startLine);

// The fragment for an attribute and a value: attr="value".
std::string NameFragment(std::string_view attribute, std::string_view value);
