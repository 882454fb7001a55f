#pragma once
// The tree list of the tree quiz, read from its bytes (code page 1250): one tree per line,
// "name:code", where the name is shown on an answer label and the code names the photographs
// dreviny/mk/<code><variant>.jpg. Blank lines are skipped.
#include <string>
#include <string_view>
#include <vector>

struct TreeEntry {
    std::string Name;
    std::string Code;
};

// The quiz shows three different trees at a time.
inline constexpr int kTreesPerQuiz = 3;

// Throws SibrenaError naming the file (fileName, code page 1250) and the line at fault when a
// line has no colon, and when the list holds fewer than three trees.
std::vector<TreeEntry> ParseTreeList(std::string_view bytes, std::string_view fileName);
