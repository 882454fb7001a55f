// Arbitrary bytes as a tree list of the tree quiz. Refusals (SibrenaError) are expected; crashes,
// sanitizer reports and a list too short for one quiz are findings.
#include "exercises/treequiz/TreeList.h"
#include "ui/Errors.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const std::vector<TreeEntry> trees = ParseTreeList(bytes, "dreviny/seznam.txt");
        if (trees.size() < static_cast<std::size_t>(kTreesPerQuiz)) std::abort();
        for (const TreeEntry& tree : trees) {
            if (tree.Name.find(':') != std::string::npos) std::abort();
            if (tree.Code.find(':') != std::string::npos) std::abort();
        }
    } catch (const SibrenaError&) {
    }
    return 0;
}
