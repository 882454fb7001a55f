#pragma once
// The separator split used by number lists, commands and the file parsers.
#include <string>
#include <string_view>
#include <vector>

// Clears the list and fills it with the pieces of the text between separators: an empty text
// gives one empty piece, a text ending with the separator an empty last piece. An empty
// separator splits nothing.
void SplitText(std::string_view separator, std::string_view text, std::vector<std::string>& list);
