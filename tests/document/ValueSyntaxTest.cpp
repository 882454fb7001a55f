/*
 * Tests the readers that turn text into values: signed 32-bit integers in decimal and in several
 * hexadecimal spellings, colours written with # or as numbers, text split at a separator, and
 * number lists chosen by side. Most tests are tables of input and expected result checked in a
 * loop, and each failure message quotes the input. An empty optional means the text is rejected.
 * The number-list test compares every slot of the fixed array, so slots past the count must read
 * as zero.
 */
#include "document/ValueSyntax.h"

#include "content/TempTitle.h"
#include "document/NumberList.h"
#include "document/SplitText.h"

#include <gtest/gtest.h>

namespace {

// Leading spaces are allowed but a tab, a trailing space or any trailing character is not.
// Hexadecimal text is read as 32 unsigned bits, so "$FFFFFFFF" wraps to -1, while decimal
// "2147483648" is out of range and rejected.
TEST(ParseInteger, AcceptsDecimalAndHexadecimalWithNothingAfter) {
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"120", 120},
        {"  -45", -45},
        {"+7", 7},
        {"$ff", 255},
        {"x10", 16},
        {"X10", 16},
        {"0x1F", 31},
        {"0X1f", 31},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"007", 7},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"12 ", std::nullopt},
        {"1 2", std::nullopt},
        {"\t12", std::nullopt},
        {"12a", std::nullopt},
        {"$fg", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$100000000", std::nullopt},
        {"--1", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseInteger(c.text), c.value) << "'" << c.text << "'";
    // IntegerOr returns its fallback only when ParseInteger would reject the text; valid
    // hexadecimal text still gives its value.
    EXPECT_EQ(IntegerOr("abc", 42), 42);
    EXPECT_EQ(IntegerOr("$10", 42), 16);
}

TEST(RequiredInteger, InvalidTextIsAnErrorNamingIt) {
    EXPECT_EQ(RequiredInteger(" 12"), 12);
    // The error message quotes the rejected text exactly as it was given.
    EXPECT_EQ(ErrorOf([] { RequiredInteger("12px"); }), "„12px“ není platné celé číslo.");
}

// After # the first digit pair lands in the low byte, so "#123456" gives 0x563412, the same value
// as "$563412" read as a number.
TEST(ParseColor, HashValuesAreRedGreenBlueAndOthersAreColourNumbers) {
    const struct {
        const char* text;
        std::optional<TColor> value;
    } cases[] = {
        {"#FF0000", 0x0000FF},
        {"#00ff00", 0x00FF00},
        {"#123456", 0x563412},
        {"#1234567", 0x563412}, // what follows the six digits is not read
        {"$563412", 0x563412},
        {"255", 255},
        {"#12345", std::nullopt},
        {"#", std::nullopt},
        {"#12G456", std::nullopt},
        {"#-12345", std::nullopt},
        {"#12 456", std::nullopt},
        {"red", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseColor(c.text), c.value) << c.text;
    // "#12" has fewer than six digits, so ColorOr falls back to clSilver.
    EXPECT_EQ(ColorOr("#12", clSilver), clSilver);
}

TEST(SplitText, GivesThePiecesBetweenSeparators) {
    const struct {
        const char* separator;
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {",", "a,b,c", {"a", "b", "c"}},
        {",", "", {""}},
        {",", "a,", {"a", ""}},
        {",", ",,", {"", "", ""}},
        {"-", "onobr-studna-2", {"onobr", "studna", "2"}},
        {"<>", "a<>b<c", {"a", "b<c"}},
        {"", "a,b", {"a,b"}},
    };
    // The one list is reused and starts with a stale item, so each call has to replace its
    // contents rather than append to them.
    std::vector<std::string> list{"old"};
    for (const auto& c : cases) {
        SplitText(c.separator, c.text, list);
        EXPECT_EQ(list, c.pieces) << c.text;
    }
}

// Text with no "p:" marker counts as the "vpravo" part. An empty or invalid item still fills a
// slot, with 0; "12 " is invalid because of its trailing space. In "p:30,40l:10,20" the "vpravo"
// part is "30,40l:10,20", so "40l:10" becomes 0 and the count is 3.
TEST(ParseNumbers, ReadsUpToTenItemsOfTheSidesPart) {
    const struct {
        const char* text;
        const char* side;
        std::int32_t count;
        std::vector<std::int32_t> values;
    } cases[] = {
        {"120,45", "vpravo", 2, {120, 45}},
        {"", "vpravo", 1, {0}},
        {"5,,7", "vpravo", 3, {5, 0, 7}},
        {"l:10,20p:30,40", "vpravo", 2, {30, 40}},
        {"L:10,20P:30,40", "vpravo", 2, {30, 40}},
        {"l:10,20p:30,40", "vlevo", 2, {10, 20}},
        {"l:10,20", "vlevo", 2, {10, 20}},
        {"l:10,20", "vpravo", 1, {0}},
        // The right part runs from "p:" to the end, also when "p:" comes first.
        {"p:30,40l:10,20", "vpravo", 3, {30, 0, 20}},
        {" 12", "vpravo", 1, {12}},
        {"12 ", "vpravo", 1, {0}},
        {"$A,x10", "vpravo", 2, {10, 16}},
        {"1,2,3,4,5,6,7,8,9,10,11,12", "vpravo", 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const auto& c : cases) {
        const NumberList list = ParseNumbers(c.text, c.side);
        EXPECT_EQ(list.count, c.count) << c.text;
        std::vector<std::int32_t> expected = c.values;
        // Slots past the count are expected to hold zero, so stale values from a longer list would
        // fail this check.
        expected.resize(NumberList::kMaxValues, 0);
        EXPECT_EQ(std::vector<std::int32_t>(list.values.begin(), list.values.end()), expected)
            << c.text;
    }
}

} // namespace
