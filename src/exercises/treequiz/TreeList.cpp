/*
 * Reads the tree list line by line into name and code pairs, skipping lines made only of spaces
 * and tabs. A list shorter than the quiz needs is rejected with the file's name.
 */
#include "exercises/treequiz/TreeList.h"

#include "content/QuotedName.h"
#include "document/SplitText.h"
#include "document/TextLines.h"
#include "ui/Errors.h"

#include <algorithm>

std::vector<TreeEntry> ParseTreeList(std::string_view bytes, std::string_view fileName) {
    const std::vector<std::string> lines = SplitLines(bytes);
    std::vector<TreeEntry> trees;
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // An empty line also passes all_of and is skipped.
        if (std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; }))
            continue;
        SplitText(":", line, fields);
        if (fields.size() < 2)
            throw SibrenaError("Seznam stromů " + QuotedName(fileName) + ", řádek " +
                               std::to_string(i + 1) + ": chybí dvojtečka mezi názvem a kódem " +
                               "fotografie (název:kód).");
        // Only the first two fields are kept, so any text after a second colon is dropped.
        trees.push_back({fields[0], fields[1]});
    }
    // Blank lines are not counted, because they were skipped above.
    if (trees.size() < static_cast<std::size_t>(kTreesPerQuiz))
        throw SibrenaError("Seznam stromů " + QuotedName(fileName) + ": počet stromů je " +
                           std::to_string(trees.size()) + ", kvíz potřebuje aspoň " +
                           std::to_string(kTreesPerQuiz) + " různé stromy.");
    return trees;
}
