// The command text is split into fields and the words are tested in the table's fixed order.
#include "commands/CommandTable.h"

#include "commands/RunCommand.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>

// Every hyphen splits, and empty fields are kept, so a trailing or doubled hyphen yields ""
// fields. The empty text yields two empty fields, the same as a lone hyphen, while "ns" yields
// one.
TEST(CommandFields, SplitAtEveryHyphen) {
    struct Case {
        const char* text;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"ns", {"ns"}},
        {"onobr-a-offobr-b", {"onobr", "a", "offobr", "b"}}, // a second word is an argument
        {"onobr-a-", {"onobr", "a", ""}},
        {"a--b", {"a", "", "b"}},
        {"texton-bold italic", {"texton", "bold italic"}}, // blanks belong to the field
        {"", {"", ""}},                                    // matches no word
        {"-", {"", ""}},
    };
    // The text is printed with any failing case, since several cases differ only in their hyphens.
    for (const Case& c : cases)
        EXPECT_EQ(CommandFields(c.text), c.fields) << c.text;
}

// Compares (position, word) pairs, so both a word's place and its number must hold; the positions
// run from 1 to 65 with no gaps.
TEST(CommandTable, WordsStandInTheInterpretersOrder) {
    // The interpreter's whole table: every word at its place, the exercises' words included.
    const std::vector<std::pair<int, std::string>> all = {
        {1, "ukaz"},
        {2, "ns"},
        {3, "texton"},
        {4, "textoff"},
        {5, "vyhodnotles"},
        {6, "vyhodnotles2"},
        {7, "spravneles"},
        {8, "spravneluz"},
        {9, "spravneluz2"},
        {10, "spravneles2"},
        {11, "vyhodnotluz"},
        {12, "vyhodnotluzspr2"},
        {13, "ramecekupuzzle"},
        {14, "vyhodnotpangea"},
        {15, "vyhodnotpangea2"},
        {16, "vyhodnocenistrednihra"},
        {17, "resenistredni"},
        {18, "resenistredni2"},
        {19, "spravnepropojeni"},
        {20, "vyhodnotpram"},
        {21, "panelon"},
        {22, "paneloff"},
        {23, "startpuzzle"},
        {24, "startodkr"},
        {25, "odkrNE"},
        {26, "minim"},
        {27, "kk"},
        {28, "staytop"},
        {29, "zacatekotazek"},
        {30, "novaotazka"},
        {31, "volbaotazkovnik"},
        {32, "stayontop"},
        {33, "stayontoponstart"},
        {34, "zobrazujsouradnice"},
        {35, "presunujobjekty"},
        {36, "zf"},
        {37, "onoffobr"},
        {38, "onoffobrtop"},
        {39, "onoffgif"},
        {40, "onobrtop"},
        {41, "studnaplus"},
        {42, "onstit"},
        {43, "leftpopis"},
        {44, "rightpopis"},
        {45, "onpopis"},
        {46, "onpopisd"},
        {47, "onobr"},
        {48, "offobr"},
        {49, "flashframe"},
        {50, "flashplay"},
        {51, "changeflash"},
        {52, "onobrtext"},
        {53, "zapnipresun"},
        {54, "zapnipresunluz"},
        {55, "vrstva"},
        {56, "maxd"},
        {57, "vyhodnotkvizstromu"},
        {58, "spravnekvizstromu"},
        {59, "statistika"},
        {60, "abiotprav"},
        {61, "abiotlev"},
        {62, "abiotoff"},
        {63, "spusti"},
        {64, "spustifile"},
        {65, "ulozfile"},
    };
    std::vector<std::pair<int, std::string>> actual;
    // CommandTable() is read in its stored order, so this also checks that the assembled table is
    // sorted by Position.
    for (const CommandRow& row : CommandTable())
        actual.emplace_back(row.Position, std::string(row.Word));
    EXPECT_EQ(actual, all);
}

namespace {
// A handler that does nothing, so that rows are complete when only their order or their faults are
// under test.
void Nothing(CommandRun&) {}
} // namespace

// Rows are merged by Position, not by family: a (1) from the first family, b (5) from the second,
// then c (9) from the first.
TEST(CommandTable, FamiliesInterleaveByPosition) {
    constexpr CommandRow early[] = {{1, "a", Nothing}, {9, "c", Nothing}};
    constexpr CommandRow late[] = {{5, "b", Nothing}};
    const std::array<std::span<const CommandRow>, 2> families = {early, late};
    const auto table = AssembleCommandTable(families);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].Word, "a");
    EXPECT_EQ(table[1].Word, "b");
    EXPECT_EQ(table[2].Word, "c");
}

// Each broken table must throw std::logic_error whose text contains the given part: the word and
// position for a missing handler, the position for an empty word, "share a position" for a
// duplicate position, and "already" for a repeated word.
TEST(CommandTable, RefusesBrokenRows) {
    struct Case {
        const char* what;
        std::vector<CommandRow> rows;
        const char* message; // a part of the error's text
    };
    const Case cases[] = {
        {"no handler", {{1, "a", Nothing}, {2, "bez", nullptr}}, "\"bez\" (position 2)"},
        {"no word", {{7, "", Nothing}}, "position 7"},
        {"shared position", {{3, "a", Nothing}, {3, "b", Nothing}}, "share a position"},
        {"word twice", {{3, "a", Nothing}, {4, "a", Nothing}}, "already"},
    };
    for (const Case& c : cases) {
        // Each case is assembled as a single family, so the faults are found within one family's
        // rows.
        const std::array<std::span<const CommandRow>, 1> families = {c.rows};
        try {
            AssembleCommandTable(families);
            // Reached only when assembly returns normally; an exception of another type is not
            // caught here and fails the test.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}
