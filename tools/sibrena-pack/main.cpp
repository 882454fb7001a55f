// sibrena-pack: scrambles and unscrambles title files in place, or into a new file with -o.
#include "PackFile.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Printed to stdout for --help and after every usage error to stderr; the option spellings here
// must match the ones main compares.
constexpr const char* kUsage =
    "Usage: sibrena-pack scramble|unscramble [--line-scramble] [-o OUT] FILE...\n"
    "       sibrena-pack --to-cp1250 [-o OUT] FILE...\n"
    "\n"
    "  scramble      scramble each FILE in place: pictures (.jpg .jpeg .bmp .gif .png anywhere\n"
    "                in the name) by moving their first block behind them, other files by\n"
    "                shifting every byte; a marker is appended\n"
    "  unscramble    restore each FILE to its plain form\n"
    "  --to-cp1250   convert each FILE saved as UTF-8 (with or without a byte-order mark) to\n"
    "                code page 1250, which titles are stored in; a character the code page\n"
    "                lacks refuses the file, naming its line\n"
    "  --line-scramble\n"
    "                scramble or unscramble the lines of a definition file instead (line\n"
    "                breaks stay; the file then begins with \"$\"); combine with a whole-file\n"
    "                scramble afterwards if wanted\n"
    "  -o OUT        write the result to OUT and leave FILE as it is (one FILE only)\n"
    "  --help        show this text\n"
    "\n"
    "A file that cannot be processed (already scrambled, not scrambled, a picture shorter than\n"
    "the block, a line that cannot be line-scrambled, a text that is not UTF-8 or holds a\n"
    "character code page 1250 lacks) is left untouched; the others are still processed.\n"
    "Exit status: 0 all done, 1 some file refused, 2 wrong usage.\n";

// Usage errors print the reason, then the whole usage text, to stderr, and yield 2, the exit
// status the text promises for wrong usage; callers return it straight from main.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "sibrena-pack: %s\n\n%s", message.c_str(), kUsage);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // --help or -h anywhere wins, even after an unknown command or option, and exits with 0 before
    // anything else is checked.
    for (std::string_view a : args) {
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    if (args.empty()) return UsageError("chybí příkaz");

    PackRequest request;
    // The command must come first. After it, "--to-cp1250" begins with "-" and is rejected as an
    // unknown option.
    if (args[0] == "scramble")
        request.direction = PackDirection::Scramble;
    else if (args[0] == "unscramble")
        request.direction = PackDirection::Unscramble;
    else if (args[0] == "--to-cp1250")
        request.direction = PackDirection::ToCp1250;
    else
        return UsageError("neznámý příkaz „" + std::string(args[0]) + "“");

    std::vector<std::string> files;
    // Options and files may mix in any order. A later -o replaces an earlier one, and
    // --line-scramble applies to every file.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--line-scramble") {
            request.layout = PackLayout::Lines;
        } else if (args[i] == "-o") {
            // The argument after -o is taken as the output name even when it begins with "-".
            if (++i == args.size()) return UsageError("-o potřebuje název výstupního souboru");
            request.output = args[i];
        } else if (args[i].starts_with("-") && args[i] != "-") {
            return UsageError("neznámá volba „" + std::string(args[i]) + "“");
        } else {
            files.emplace_back(args[i]);
        }
    }
    if (files.empty()) return UsageError("chybí soubor");
    // One output name for several inputs would have each result replace the last, so -o is refused
    // with more than one file.
    if (!request.output.empty() && files.size() > 1)
        return UsageError("-o lze použít jen s jedním souborem");

    // Files are processed one by one with the same request, changing only the input. A refused
    // file sets status 1 but does not stop the rest.
    int status = 0;
    for (const std::string& file : files) {
        request.input = file;
        if (const std::string refused = PackFile(request); !refused.empty()) {
            std::fprintf(stderr, "sibrena-pack: %s: %s\n", file.c_str(), refused.c_str());
            status = 1;
        }
    }
    return status;
}
