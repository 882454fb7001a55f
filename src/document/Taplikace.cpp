#include "document/Taplikace.h"

#include "content/QuotedName.h"
#include "content/Scrambling.h"
#include "content/Tbuffik.h"
#include "document/TextLines.h"
#include "ui/Cp1250.h"
#include "ui/Dialogs.h"
#include "ui/Errors.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view kComment = "//";

// The markers a line may contain, in any letter case and anywhere in it.
enum Marker : unsigned { kInclude = 1, kPageOpen = 2, kPageClose = 4 };
constexpr std::pair<std::string_view, Marker> kMarkers[] = {
    {"<vlozstranu", kInclude}, {"<page", kPageOpen}, {"</page", kPageClose}};

// The markers in a lowercased line, found in one pass over its "<".
unsigned MarkersIn(std::string_view lower) {
    unsigned found = 0;
    for (std::size_t at = lower.find('<'); at != std::string_view::npos;
         at = lower.find('<', at + 1)) {
        for (const auto& [text, marker] : kMarkers) {
            if (lower.substr(at).starts_with(text)) found |= marker;
        }
    }
    return found;
}

// A line inserted by an inclusion waits here until the index pass reaches it; it remembers the
// inclusion that brought it, so that an inclusion that would repeat itself forever is seen.
struct PendingLine {
    std::string text;
    int inclusion;
    std::int32_t source;
};

// One expansion of a page body: the page, and the inclusion that brought the line asking for it
// (-1 for a line of the file itself).
struct Inclusion {
    int page;
    int parent;
};

// LowerChar as a table the index pass can inline.
const std::array<char, 256>& LowerTable() {
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[b] = LowerChar(static_cast<char>(b));
        return t;
    }();
    return table;
}

// A line of the file as the document keeps it: unscrambled, without its comment.
std::string CleanLine(std::string_view line, bool scrambled) {
    if (!scrambled) return std::string(line.substr(0, line.find(kComment)));
    std::string clean = UnscrambleLine(line);
    clean.resize(std::min(clean.size(), clean.find(kComment)));
    return clean;
}

std::string DocumentName(std::string_view fileName) {
    return fileName.empty() ? "Definiční soubor" : "Definiční soubor " + QuotedName(fileName);
}

} // namespace

Taplikace::Taplikace(Tbuffik& loader, std::string_view fileName, const DocumentLimits& limits) {
    loader.LoadContent(fileName);
    Build(loader.Content.View(), fileName, limits);
}

Taplikace Taplikace::FromText(std::string_view text, const DocumentLimits& limits) {
    Taplikace document;
    document.Build(text, {}, limits);
    return document;
}

void Taplikace::Build(std::string_view text, std::string_view fileName,
                      const DocumentLimits& limits) {
    PageNames.assign(1, std::string());
    FileName = fileName;
    std::replace(FileName.begin(), FileName.end(), '\\', '/');
    pageIndex_.clear();
    LineReader source(text);
    Side = "vpravo";
    const bool lineScrambled = IsLineScrambled(text);

    // Room for some inclusion too; the states, the largest per line, are made once at the end.
    const auto breaks = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    Lines.reserve(breaks + breaks / 8 + 16);
    TagLines.reserve(breaks + breaks / 8 + 16);
    SourceLines.reserve(breaks + breaks / 8 + 16);
    std::int32_t fileLine = 0;
    std::size_t textBytes = text.size();

    // Lines inserted after the current one are processed before the rest of the file; the
    // last inserted comes first, so a stack gives the order of insertion at n + 1.
    std::vector<PendingLine> pending;
    std::vector<Inclusion> inclusions;
    std::vector<int> loopingPages;
    int pageCounter = 0;
    std::string lower;
    std::string_view sourceLine;
    while (!pending.empty() || source.Next(sourceLine)) {
        int inclusion = -1;
        if (pending.empty()) {
            Lines.push_back(CleanLine(sourceLine, lineScrambled));
            SourceLines.push_back(fileLine++);
        } else {
            Lines.push_back(std::move(pending.back().text));
            SourceLines.push_back(pending.back().source);
            inclusion = pending.back().inclusion;
            pending.pop_back();
        }
        const int n = static_cast<int>(Lines.size()) - 1;
        // One lowercased copy serves the tag line and the markers.
        const std::string& line = Lines[n];
        lower.resize(line.size());
        std::transform(line.begin(), line.end(), lower.begin(), [&table = LowerTable()](char c) {
            return table[static_cast<unsigned char>(c)];
        });
        lower.push_back('*');
        TagLines.push_back(ParseTagText(line, lower));

        const unsigned markers = MarkersIn(lower);
        if (markers & kInclude) {
            const int page = PageByName(GetAttr(n, "pagename"));
            const int first = page > 0 ? PageRange[page].First + 1 : 0;
            const int last = page > 0 ? PageRange[page].Last - 1 : -1;
            // An inclusion inside the body it would copy would repeat forever: it is skipped
            // (said once per page) and the rest of the title still opens.
            bool loops = false;
            for (int i = inclusion; i >= 0 && !loops; i = inclusions[i].parent)
                loops = inclusions[i].page == page;
            if (loops &&
                std::find(loopingPages.begin(), loopingPages.end(), page) == loopingPages.end()) {
                loopingPages.push_back(page);
                ShowMessageUtf8(DocumentName(fileName) + ": stránka " +
                                QuotedName(PageNames[page]) + " se vkládá sama do sebe.");
            }
            if (first <= last && !loops) {
                const std::size_t lines = Lines.size() + pending.size() + (last - first + 1);
                for (int i = first; i <= last; ++i)
                    textBytes += Lines[i].size();
                if (lines > limits.MaxLines || textBytes > limits.MaxTextBytes) {
                    throw SibrenaError(DocumentName(fileName) +
                                       " je po vložení stran příliš dlouhý (nejvýše " +
                                       std::to_string(limits.MaxLines) + " řádků a " +
                                       std::to_string(limits.MaxTextBytes) + " bajtů).");
                }
                inclusions.push_back({page, inclusion});
                for (int i = first; i <= last; ++i)
                    pending.push_back(
                        {Lines[i], static_cast<int>(inclusions.size()) - 1, SourceLines[i]});
            }
        }
        if (markers & kPageOpen) {
            ++pageCounter;
            // Said once: a box for every page past the limit would keep the user clicking OK
            // a hundred thousand times on a broken title.
            if (pageCounter == kPageWarningAbove + 1)
                ShowMessageUtf8("Překročen max. počet stran !!");
            if (pageCounter <= kMaxPages) {
                PageRange[pageCounter] = {n, n};
                PageNames.push_back(LowerCase(GetAttr(n, "pagename")));
                pageIndex_.emplace(PageNames.back(), pageCounter);
            }
        }
        // A closing line before any page, or of a page past the index, has nowhere to go.
        if ((markers & kPageClose) && pageCounter >= 1 && pageCounter <= kMaxPages)
            PageRange[pageCounter].Last = n;
    }
    LineStates.assign(Lines.size(), LineState());
}

void Taplikace::ParseTagLine(int n) {
    if (n < 0 || static_cast<std::size_t>(n) >= Lines.size()) return;
    if (TagLines.size() < static_cast<std::size_t>(n) + 1) {
        TagLines.resize(n + 1);
        LineStates.resize(n + 1);
    }
    TagLines[n] = ParseTagText(Lines[n]);
}

std::string Taplikace::GetAttr(int line, std::string_view name) const {
    if (line < 0 || static_cast<std::size_t>(line) >= TagLines.size()) return {};
    return std::string(AttrValue(TagLines[line], name));
}

std::string Taplikace::FilePlace(int n) const {
    const bool known = n >= 0 && static_cast<std::size_t>(n) < SourceLines.size();
    const std::string line = known ? std::to_string(SourceLines[n] + 1) : "?";
    return (FileName.empty() ? std::string("definice") : FileName) + ":" + line;
}

int Taplikace::PageByName(std::string_view name) const {
    if (name.empty()) return -1;
    const auto found = pageIndex_.find(LowerCase(name));
    return found == pageIndex_.end() ? -1 : found->second;
}
