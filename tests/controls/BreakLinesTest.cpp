#include "FakeText.h"
#include "controls/TLineObj.h"

#include <gtest/gtest.h>
#include <random>

namespace {

struct BreakCase {
    const char* name;
    std::string text;
    int width;
    std::vector<TLineObj> lines;
};

TEST(BreakLines, Cases) {
    // Letters are 10 pixels wide, a space 5.
    const BreakCase cases[] = {
        {"empty text is one empty line", "", 100, {{"", 0, 0}}},
        {"one character", "a", 100, {{"a", 0, 0}}},
        {"one character wider than the line", "a", 1, {{"a", 0, 0}}},
        {"fits on one line", "aaa bbb", 100, {{"aaa bbb", 0, 0}}},
        // "aaa bbb" is 65 wide and "aaa bbb c" 80.
        {"justified line then natural last line",
         "aaa bbb ccc",
         74,
         {{"aaa bbb", 9, 1}, {"ccc", 0, 0}}},
        {"the break space is no gap", "aa bb cc dd", 50, {{"aa bb", 5, 1}, {"cc dd", 0, 0}}},
        {"tabs become spaces", "aa\tbb cc", 60, {{"aa bb", 15, 1}, {"cc", 0, 0}}},
        {"the first of two spaces stays at the line end",
         "aaa  bbb",
         50,
         {{"aaa ", 15, 1}, {"bbb", 0, 0}}},
        {"long word is cut and the cut character repeats",
         "abcdef",
         30,
         {{"abcd", 0, 0}, {"def", 0, 0}}},
        {"width below one character", "abc", 5, {{"ab", 0, 0}, {"bc", 0, 0}, {"c", 0, 0}}},
        {"zero width with spaces", "a b", 0, {{"a ", 0, 0}, {" b", 0, 0}, {"b", 0, 0}}},
        {"carriage return and line feed", "ab\r\ncd", 100, {{"ab", 0, 0}, {"cd", 0, 0}}},
        {"carriage return alone", "ab\rcd", 100, {{"ab", 0, 0}, {"cd", 0, 0}}},
        {"empty paragraph", "ab\r\n\r\ncd", 100, {{"ab", 0, 0}, {"", 0, 0}, {"cd", 0, 0}}},
        {"line feed alone is a character", "ab\ncd", 100, {{"ab\ncd", 0, 0}}},
        {"hard break keeps natural spacing", "aa bb\r\ncc", 100, {{"aa bb", 0, 0}, {"cc", 0, 0}}},
        {"return at the end stays in the line", "ab\r", 100, {{"ab\r", 0, 0}}},
        {"return and line feed at the end", "ab\r\n", 100, {{"ab", 0, 0}, {"", 0, 0}}},
        {"tab at the end is never examined", "ab\t", 100, {{"ab\t", 0, 0}}},
    };
    const FakeMeasurer measurer;
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = BreakLines(c.text, c.width, measurer);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].LineText, c.lines[i].LineText) << "line " << i;
            EXPECT_EQ(lines[i].FreeWidth, c.lines[i].FreeWidth) << "line " << i;
            EXPECT_EQ(lines[i].Gaps, c.lines[i].Gaps) << "line " << i;
        }
    }
}

// Any text of breaks, spaces and letters at any width ends, stays inside the text (the sanitizers
// watch the indexing), keeps every justified line within the width, and broken only part of the
// way gives the same first lines.
TEST(BreakLines, AnyTextAndWidthTerminates) {
    std::mt19937 random(1);
    const char alphabet[] = {'a', 'b', ' ', '\t', '\r', '\n'};
    const FakeMeasurer measurer;
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 24, ' ');
        for (char& c : text)
            c = alphabet[random() % sizeof alphabet];
        const int width = static_cast<int>(random() % 50) - 5;
        const auto lines = BreakLines(text, width, measurer);
        ASSERT_FALSE(lines.empty());
        // Stopping early gives the first lines of the whole text.
        const std::size_t some = random() % (lines.size() + 1);
        const auto first = BreakLines(text, width, measurer, some);
        ASSERT_EQ(first.size(), some);
        for (std::size_t i = 0; i < some; ++i)
            EXPECT_EQ(first[i].LineText, lines[i].LineText) << text;
        for (const TLineObj& line : lines) {
            EXPECT_LE(line.LineText.size(), text.size());
            if (line.Gaps > 0) {
                EXPECT_GE(line.FreeWidth, 0) << text;
            }
        }
    }
}

TEST(GapExtra, SpreadsTheRemainderFromTheSecondSpaceOnTheRight) {
    struct {
        int freeWidth, gaps;
        std::vector<int> extras; // for k = 0, 1, ...
    } const cases[] = {
        {10, 4, {2, 2, 3, 2}},      // 9 of the 10 pixels are used
        {17, 1, {17}},              // one gap takes it all
        {8, 4, {2, 2, 2, 2}},       // no remainder
        {3, 4, {0, 0, 1, 1}},       // less than a pixel per gap
        {7, 3, {2, 2, 2}},          // the remainder 1 is lost
        {8, 6, {1, 1, 1, 2, 1, 1}}, // at 3 x 2/6 the rounding of extended precision decides
        {5, 0, {0, 0}},             // natural spacing
    };
    for (const auto& c : cases) {
        const TLineObj line("", c.freeWidth, c.gaps);
        for (std::size_t k = 0; k < c.extras.size(); ++k) {
            EXPECT_EQ(GapExtra(line, static_cast<int>(k)), c.extras[k])
                << c.freeWidth << "/" << c.gaps << " gap " << k;
        }
    }
    EXPECT_EQ(GapExtra(TLineObj("", 10, 4), -1), 2);
}

} // namespace
