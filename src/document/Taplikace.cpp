#include "document/Taplikace.h"

#include "content/QuotedName.h"
#include "content/Scrambling.h"
#include "content/Tbuffik.h"
#include "document/TextLines.h"
#include "ui/Cp1250.h"
#include "ui/Dialogs.h"
#include "ui/Errors.h"

namespace {

constexpr std::string_view kIncludeMarker = "<vlozstranu";
constexpr std::string_view kPageOpen = "<page";
constexpr std::string_view kPageClose = "</page";
constexpr std::string_view kComment = "//";

// A line inserted by an inclusion waits here until the index pass reaches it; it remembers the
// inclusion that brought it, so that an inclusion that would repeat itself forever is seen.
struct PendingLine {
    std::string text;
    int inclusion;
};

// One expansion of a page body: the page, and the inclusion that brought the line asking for it
// (-1 for a line of the file itself).
struct Inclusion {
    int page;
    int parent;
};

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
    std::vector<std::string> source = SplitLines(text);
    Side = "vpravo";

    const bool lineScrambled = !source.empty() && IsLineScrambled(source.front());
    std::size_t textBytes = 0;
    for (std::string& line : source) {
        if (lineScrambled) line = UnscrambleLine(line);
        if (const std::size_t comment = line.find(kComment); comment != std::string::npos)
            line.resize(comment);
        textBytes += line.size();
    }
    Lines.reserve(source.size());
    TagLines.reserve(source.size());
    LineStates.reserve(source.size());

    // Lines inserted after the current one are processed before the rest of the file; the
    // last inserted comes first, so a stack gives the order of insertion at n + 1.
    std::vector<PendingLine> pending;
    std::vector<Inclusion> inclusions;
    std::size_t nextSource = 0;
    int pageCounter = 0;
    while (nextSource < source.size() || !pending.empty()) {
        int inclusion = -1;
        if (pending.empty()) {
            Lines.push_back(std::move(source[nextSource++]));
        } else {
            Lines.push_back(std::move(pending.back().text));
            inclusion = pending.back().inclusion;
            pending.pop_back();
        }
        const int n = static_cast<int>(Lines.size()) - 1;
        ParseTagLine(n);
        const std::string lower = LowerCase(Lines[n]);

        if (lower.find(kIncludeMarker) != std::string::npos) {
            const int page = PageByName(GetAttr(n, "pagename"));
            const int first = page > 0 ? PageRange[page].First + 1 : 0;
            const int last = page > 0 ? PageRange[page].Last - 1 : -1;
            if (first <= last) {
                for (int i = inclusion; i >= 0; i = inclusions[i].parent) {
                    if (inclusions[i].page == page) {
                        throw SibrenaError(DocumentName(fileName) + ": stránka " +
                                           QuotedName(PageNames[page]) +
                                           " se vkládá sama do sebe.");
                    }
                }
                const std::size_t lines = Lines.size() + pending.size() +
                                          (source.size() - nextSource) + (last - first + 1);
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
                    pending.push_back({Lines[i], static_cast<int>(inclusions.size()) - 1});
            }
        }
        if (lower.find(kPageOpen) != std::string::npos) {
            ++pageCounter;
            if (pageCounter > kPageWarningAbove) ShowMessageUtf8("Překročen max. počet stran !!");
            if (pageCounter <= kMaxPages) {
                PageRange[pageCounter] = {n, n};
                PageNames.push_back(LowerCase(GetAttr(n, "pagename")));
            }
        }
        // A closing line before any page, or of a page past the index, has nowhere to go.
        if (lower.find(kPageClose) != std::string::npos && pageCounter >= 1 &&
            pageCounter <= kMaxPages)
            PageRange[pageCounter].Last = n;
    }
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

int Taplikace::PageByName(std::string_view name) const {
    if (name.empty()) return -1;
    for (std::size_t p = 1; p < PageNames.size(); ++p) {
        if (SameText(PageNames[p], name)) return static_cast<int>(p);
    }
    return -1;
}
