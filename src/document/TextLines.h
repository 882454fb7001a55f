#pragma once
// Splitting a text file into lines, as every title file is read.
#include <string>
#include <string_view>
#include <vector>

// Lines end at CR LF, CR or LF; a break at the very end adds no empty line; a zero byte ends the
// text.
std::vector<std::string> SplitLines(std::string_view text);
