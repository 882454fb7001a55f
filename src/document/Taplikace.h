#pragma once
// The document: the definition file read once at start into lines, their tag lines and run-time
// states, and the index of its pages. Line numbers (positions in Lines) are the identity of the
// elements the lines define.
#include "document/LineState.h"
#include "document/NumberList.h"
#include "document/TagLine.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Tbuffik;

// Ceilings on the document after inclusion, which can grow it exponentially; past them the build
// is refused.
struct DocumentLimits {
    std::size_t MaxLines = 1'000'000;
    std::size_t MaxTextBytes = 64u << 20;
};

// The first line (the <page line) and the last line (the </page line) of a page.
struct PageBounds {
    std::int32_t First = 0;
    std::int32_t Last = 0;
};

class Taplikace {
  public:
    // Pages past this number are counted but not indexed.
    static constexpr int kMaxPages = 1000;
    static constexpr int kPageWarningAbove = 999;

    // Reads the definition file ("media\defin1.htm") through the loader and builds the
    // document. Throws SibrenaError when the file cannot be loaded or inclusions grow the
    // document past the limits; an inclusion that would repeat forever is said and skipped.
    Taplikace(Tbuffik& loader, std::string_view fileName, const DocumentLimits& limits = {});
    // The document of a definition text that is already loaded and file-unscrambled.
    static Taplikace FromText(std::string_view text, const DocumentLimits& limits = {});

    std::vector<std::string> Lines;
    std::vector<TagLine> TagLines;
    std::vector<LineState> LineStates;
    // The line of the file (from 0) each line was read from; a line an inclusion copied keeps
    // the number of its original. For authors' messages only.
    std::vector<std::int32_t> SourceLines;
    // The definition file as authors name it ("media/defin1.htm"); empty for a document made
    // from a text.
    std::string FileName;
    std::string Side;
    // Item 0 is the empty string; item p the lowercased name of page p.
    std::vector<std::string> PageNames;
    // Indexed by page number, 1 to kMaxPages; entry 0 is unused.
    std::array<PageBounds, kMaxPages + 1> PageRange{};
    std::int32_t CurrentPage = 0;

    // Builds entry n of TagLines from line n (growing TagLines and LineStates to n + 1).
    void ParseTagLine(int n);
    // The value of the line's first attribute of that name (any letter case); empty for a
    // missing attribute and for a line number outside the document.
    std::string GetAttr(int line, std::string_view name) const;
    NumberList ParseNumbers(std::string_view text) const { return ::ParseNumbers(text, Side); }
    // Where line n stands in the file, as the authoring check says it: "media/defin1.htm:12"
    // (the file's own line, from 1, also for a line an inclusion copied).
    std::string FilePlace(int n) const;

    // The number of the first page with that name (any letter case), or -1. An empty name
    // finds nothing.
    int PageByName(std::string_view name) const;
    int PageCount() const { return static_cast<int>(PageNames.size()) - 1; }

  private:
    Taplikace() = default;
    // The first page of each lowercased name, so that finding a page by name costs the same
    // however many pages a title has.
    std::unordered_map<std::string, int> pageIndex_;
    void Build(std::string_view text, std::string_view fileName, const DocumentLimits& limits);
};
