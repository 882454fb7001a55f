/*
 * Tests how Taplikace turns definition text into lines, tag lines and a page index. Text is split
 * at CR, LF or CRLF and stops at a NUL byte; a first byte "$" makes every line unscrambled before
 * // comments are cut. Lines opening with "<page" start numbered pages, looked up by lowercased
 * name, and "<vlozstranu" lines copy another page's body in place, expanded again, with messages
 * for self-inclusion and too many pages and an error past DocumentLimits. The loader test reads a
 * file scrambled twice, and LineState is checked for its twenty slots.
 */
#include "document/Taplikace.h"

#include "content/Scrambling.h"
#include "content/Tbuffik.h"
#include "content/TempTitle.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// Ends every line with CRLF, including the last, which adds no trailing empty line, as the "a\n"
// case shows.
std::string Joined(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// First and last line index of a page; page numbers start at 1, and PageNames[0] belongs to lines
// outside any page.
std::pair<int, int> Range(const Taplikace& doc, int page) {
    return {doc.PageRange[page].First, doc.PageRange[page].Last};
}

TEST(Taplikace, SplitsLinesAtEveryKindOfBreak) {
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"\r\n", {""}},
        {"", {}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\nb\0c\nd"s, {"a", "b"}},
    };
    for (const auto& c : cases) {
        const Taplikace doc = Taplikace::FromText(c.text);
        EXPECT_EQ(doc.Lines, c.lines);
        // TagLines and LineStates always hold one entry per line.
        EXPECT_EQ(doc.TagLines.size(), c.lines.size());
        EXPECT_EQ(doc.LineStates.size(), c.lines.size());
    }
}

TEST(Taplikace, CutsCommentsAfterUnscramblingLines) {
    const std::string plain = " <img src=\"a.gif\" title=\"http://x\">  // comment\r\n"
                              "<text obsah=\"a//b\">\r\n// whole line\r\n";
    const Lines expected = {" <img src=\"a.gif\" title=\"http:", "<text obsah=\"a", ""};
    EXPECT_EQ(Taplikace::FromText(plain).Lines, expected);
    // The line-scrambled form of the same text must give the same lines.
    EXPECT_EQ(Taplikace::FromText(ScrambleDefinitionLines(plain)).Lines, expected);
    // Only a first byte "$" marks line scrambling, whatever the other lines look like.
    EXPECT_EQ(Taplikace::FromText("<a>\r\n$@tekx@").Lines, (Lines{"<a>", "$@tekx@"}));
    // Here the first byte is a line break, not "$", so the second line stays as written.
    EXPECT_EQ(Taplikace::FromText("\r\n$@tekx@").Lines, (Lines{"", "$@tekx@"}));
    // Only when the very first byte is "$" is the line unscrambled, giving this expected text.
    EXPECT_EQ(Taplikace::FromText("$@teki@").Lines, (Lines{" <page<"}));
}

TEST(Taplikace, IndexesPagesByTheirLines) {
    const Taplikace doc = Taplikace::FromText(Joined({
        "<img src=\"mimo.gif\">",    // 0: outside any page
        "<page pagename=\"Uvod\">",  // 1
        "<img src=\"a.gif\">",       // 2
        "</page>",                   // 3
        "<PAGE pagename=\"Druha\">", // 4: no closing line before the next page
        "<page pagename=\"treti\">", // 5: the last page, never closed
        "<img>",                     // 6
    }));
    // Page names are lowercased, and index 0 stands for the lines before the first page.
    EXPECT_EQ(doc.PageNames, (Lines{"", "uvod", "druha", "treti"}));
    EXPECT_EQ(doc.PageCount(), 3);
    EXPECT_EQ(Range(doc, 1), std::make_pair(1, 3));
    // A page that is never closed gets a range of its opening line only, both when another page
    // follows and when it is the last one.
    EXPECT_EQ(Range(doc, 2), std::make_pair(4, 4));
    EXPECT_EQ(Range(doc, 3), std::make_pair(5, 5));
    EXPECT_EQ(doc.TagLines[0][0], "<img");
    // Nothing in this text sets a side, and Side reads "vpravo".
    EXPECT_EQ(doc.Side, "vpravo");
    for (const char* name : {"uvod", "UVOD", "Uvod"})
        EXPECT_EQ(doc.PageByName(name), 1) << name;
    EXPECT_EQ(doc.PageByName("nic"), -1);
    EXPECT_EQ(doc.PageByName(""), -1);
}

// A closing line before any page starts nothing, an unnamed page still gets number 1, and
// inclusions with no name or an empty one insert no lines, so the count stays 8.
TEST(Taplikace, ClosingLineBeforeAnyPageAndUnnamedPagesFindNothing) {
    const Taplikace doc = Taplikace::FromText(Joined({
        "</page>",
        "<page>",
        "<img>",
        "</page>",
        "<page pagename=\"b\">",
        "<vlozstranu>",
        "<vlozstranu pagename=\"\">",
        "</page>",
    }));
    EXPECT_EQ(doc.Lines.size(), 8u);
    EXPECT_EQ(Range(doc, 1), std::make_pair(1, 3));
    // The unnamed page is not found by the empty name.
    EXPECT_EQ(doc.PageByName(""), -1);
}

TEST(Taplikace, InclusionInsertsTheBodyInReverseOrder) {
    const Taplikace doc = Taplikace::FromText(Joined({
        "<page pagename=\"Menu\">",
        "a",
        "b",
        "c",
        "</page>",
        "<page pagename=\"x\">",
        "<vlozstranu pagename=\"MENU\">",
        "<vlozstranu pagename=\"nic\">",
        "<vlozstranu pagename=\"x\">", // its own page is not closed yet: its body is empty
        "</page>",
    }));
    // MENU's body a, b, c is inserted after the inclusion line as c, b, a; the unknown name and
    // the page's own unclosed name insert nothing.
    EXPECT_EQ(doc.Lines,
              (Lines{"<page pagename=\"Menu\">", "a", "b", "c", "</page>", "<page pagename=\"x\">",
                     "<vlozstranu pagename=\"MENU\">", "c", "b", "a",
                     "<vlozstranu pagename=\"nic\">", "<vlozstranu pagename=\"x\">", "</page>"}));
    // The page grows by the three inserted lines, to 5..12.
    EXPECT_EQ(Range(doc, 2), std::make_pair(5, 12));
    EXPECT_EQ(doc.TagLines.size(), doc.Lines.size());
}

TEST(Taplikace, IncludedInclusionsAreExpandedAgain) {
    const Taplikace doc = Taplikace::FromText(Joined({
        "<page pagename=\"c\">", "X", "</page>",                           // 0-2
        "<page pagename=\"b\">", "<vlozstranu pagename=\"c\">", "</page>", // 3-6 once expanded
        "<page pagename=\"a\">", "<vlozstranu pagename=\"b\">", "</page>", // from 7
    }));
    // b's body after expansion is its inclusion line and X; a gets X, the copied inclusion line
    // and, from expanding that again, X once more.
    EXPECT_EQ(std::vector<std::string>(doc.Lines.begin() + 7, doc.Lines.end()),
              (Lines{"<page pagename=\"a\">", "<vlozstranu pagename=\"b\">", "X",
                     "<vlozstranu pagename=\"c\">", "X", "</page>"}));
    // Page a ends at 12 after receiving b's two body lines and the X from expanding the copied
    // inclusion of c.
    EXPECT_EQ(Range(doc, 3), std::make_pair(7, 12));
}

TEST(Taplikace, InclusionThatWouldRepeatForeverIsSaidAndSkipped) {
    CapturedMessages shown;
    const Taplikace doc = Taplikace::FromText(Joined({
        "<page pagename=\"a\">",       // 0
        "<vlozstranu pagename=\"a\">", // its own page is not closed yet: nothing
        "</page>",
        "<page pagename=\"b\">",       // 3
        "<vlozstranu pagename=\"a\">", // a's body: its inclusion of a, which is skipped
        "</page>",
        "<page pagename=\"c\">", // 7
        "<vlozstranu pagename=\"A\">",
        "X",
        "</page>",
    }));
    // The self-inclusion is reported once, though the copied inclusion of a is met again in b and
    // c.
    EXPECT_EQ(shown.Messages(), Lines{"Definiční soubor: stránka „a“ se vkládá sama do sebe."});
    EXPECT_EQ(
        std::vector<std::string>(doc.Lines.begin() + 3, doc.Lines.end()),
        (Lines{"<page pagename=\"b\">", "<vlozstranu pagename=\"a\">",
               "<vlozstranu pagename=\"a\">", "</page>", "<page pagename=\"c\">",
               "<vlozstranu pagename=\"A\">", "<vlozstranu pagename=\"a\">", "X", "</page>"}));
    EXPECT_EQ(doc.PageCount(), 3);
    // Page c gains only the skipped inclusion line of a, ending at 11 instead of 10.
    EXPECT_EQ(Range(doc, 3), std::make_pair(7, 11));
}

TEST(Taplikace, InclusionGrowingPastTheLimitsIsRefused) {
    // Every page includes the one before it twice: the document doubles with every page.
    Lines lines = {"<page pagename=\"p0\">", "<img src=\"x.gif\">", "</page>"};
    for (int p = 1; p < 40; ++p) {
        const std::string include = "<vlozstranu pagename=\"p" + std::to_string(p - 1) + "\">";
        lines.insert(lines.end(), {"<page pagename=\"p" + std::to_string(p) + "\">", include,
                                   include, "</page>"});
    }
    // Each limit is exceeded alone, once with the first field small and once with the second, and
    // either must raise the same error.
    for (const DocumentLimits limits :
         {DocumentLimits{5000, 1u << 30}, DocumentLimits{1u << 30, 50000}}) {
        const std::string error = ErrorOf([&] { Taplikace::FromText(Joined(lines), limits); });
        EXPECT_NE(error.find("je po vložení stran příliš dlouhý"), std::string::npos) << error;
    }
    // Within the limits the same text is fine.
    lines.resize(3 + 4 * 5);
    // Pages p0 to p5 stay within the limits: p5 holds 2^5 = 32 copies of the picture line.
    EXPECT_EQ(Taplikace::FromText(Joined(lines), {5000, 1u << 30}).PageCount(), 6);
}

TEST(Taplikace, PagesPastTheIndexAreWarnedAboutAndNotIndexed) {
    Lines lines = {"</page>"};
    for (int p = 1; p <= 1002; ++p) {
        lines.push_back("<page pagename=\"p" + std::to_string(p) + "\">");
        lines.push_back("</page>");
    }
    CapturedMessages shown;
    const Taplikace doc = Taplikace::FromText(Joined(lines));
    // The page limit is reported with a single message, not once per extra page.
    EXPECT_EQ(shown.Messages(), Lines(1, "Překročen max. počet stran !!"));
    EXPECT_EQ(doc.PageCount(), Taplikace::kMaxPages);
    EXPECT_EQ(Range(doc, 1000), std::make_pair(1999, 2000));
    EXPECT_EQ(doc.PageByName("p1000"), 1000);
    EXPECT_EQ(doc.PageByName("p1001"), -1);
}

TEST(Taplikace, ReadsTheDefinitionFileThroughTheLoader) {
    const std::string plain =
        Joined({"<page pagename=\"Uvod\">", "<img src=\"a.gif\"> // x", "</page>"});
    TempTitle title;
    // Line-scrambled, then scrambled as a whole, as sibrena-pack does it.
    title.Write("Media/Defin1.htm", ScrambleContent("defin1.htm", ScrambleDefinitionLines(plain)));
    Tbuffik loader(title.Path());
    const Taplikace doc(loader, "media\\defin1.htm");
    // The space before the cut comment is kept at the end of the second line.
    EXPECT_EQ(doc.Lines, (Lines{" <page pagename=\"Uvod\">", "<img src=\"a.gif\"> ", "</page>"}));
    EXPECT_EQ(doc.TagLines[0], (TagLine{"<page", "pagename=Uvod"}));
    EXPECT_EQ(doc.PageByName("uvod"), 1);

    const std::string error = ErrorOf([&] { Taplikace(loader, "media\\chybi.htm"); });
    // A missing file raises an error naming the requested path.
    EXPECT_NE(error.find("„media\\chybi.htm“ nelze otevřít"), std::string::npos) << error;
}

TEST(LineState, SlotsOutsideOneToTwentyReadZeroAndIgnoreWrites) {
    LineState state;
    state.Set(LineState::ObjectIndex, 5);
    state.Set(LineState::Kind, LineState::KindJustifiedLabel);
    state.Set(20, -7);
    for (int slot : {0, -1, 21, 1 << 30})
        state.Set(slot, 99);
    EXPECT_EQ(state.Get(1), 5);
    // Kind is slot 10, and KindJustifiedLabel reads 22 there.
    EXPECT_EQ(state.Get(10), 22);
    EXPECT_EQ(state.Get(20), -7);
    for (int slot : {0, -1, 21, 1 << 30})
        EXPECT_EQ(state.Get(slot), 0) << slot;
    int sum = 0;
    for (std::int32_t v : state.Slots())
        sum += v;
    // The sum is 5 + 22 - 7 = 20, so the out-of-range writes landed nowhere and the other slots
    // are zero.
    EXPECT_EQ(sum, 5 + 22 - 7);
}

} // namespace
