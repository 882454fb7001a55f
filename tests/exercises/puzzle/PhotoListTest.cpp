// The photo list reader and the grid text of the photo games' start commands.
#include "exercises/puzzle/PhotoList.h"

#include "exercises/puzzle/PhotoGame.h"
#include "ui/Errors.h"

#include <gtest/gtest.h>

namespace {

using Entries = std::vector<std::string>;

// Each case mixes line ends in its own way: CR LF, a lone LF and a lone CR all end a line, and a
// last line with no end still counts as an entry. Entries are neither trimmed nor case-folded, so
// " Vydra.JPG " keeps its spaces and capitals.
TEST(PhotoList, LinesInFileOrderWhateverTheirEnds) {
    const struct {
        std::string bytes;
        Entries entries;
    } cases[] = {
        {"ho1.jpg", {"ho1.jpg"}},
        {"ho1.jpg\r\nll2.jpg\r\n", {"ho1.jpg", "ll2.jpg"}},
        {"ho1.jpg\nll2.jpg\rpr3.jpg", {"ho1.jpg", "ll2.jpg", "pr3.jpg"}},
        // Blank lines name no photograph; the text of an entry stays as written.
        {"\r\n\r\nne\n\n Vydra.JPG \n", {"ne", " Vydra.JPG "}},
    };
    // The raw bytes are streamed on a mismatch, so the failing case can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(ReadPictureList(c.bytes, "seznam.txt"), c.entries) << c.bytes;
}

TEST(PhotoList, AListWithoutEntriesIsRefusedNamingTheFile) {
    // An empty file and files made only of line ends all give zero entries. Each must be refused
    // with a message that contains the path passed as the second argument.
    for (const std::string bytes : {"", "\r\n", "\n\n\r"}) {
        try {
            ReadPictureList(bytes, "hry/prazdny.txt");
            ADD_FAILURE() << "accepted an empty list";
        } catch (const SibrenaError& e) {
            EXPECT_NE(std::string(e.what()).find("hry/prazdny.txt"), std::string::npos);
        }
    }
}

TEST(PhotoList, TheOldGameNeverChoosesNe) {
    PhotoList photos;
    photos.PictureList = {"ne", "ne", "ho1.jpg", "ne"};
    // Fifty draws make it very likely that a random pick would land on "ne" at least once if the
    // old mode allowed it.
    for (int i = 0; i < 50; ++i) {
        photos.ChooseAtRandom(true, "seznam.txt");
        EXPECT_EQ(photos.Current(), "ho1.jpg");
    }
    photos.PictureList = {"ne", "ne"};
    // A list holding nothing but "ne" leaves the old mode nothing to choose, so it throws.
    EXPECT_THROW(photos.ChooseAtRandom(true, "seznam.txt"), SibrenaError);
    // The new games take any entry.
    photos.ChooseAtRandom(false, "seznam.txt");
    EXPECT_EQ(photos.Current(), "ne");
}

// The text reads columns, then "x", then rows. A part that is missing or not a number takes its
// default of 5 columns or 4 rows: "x" gives 5x4, "ax7" gives 5x7 and "2x" gives 2x4. Anything
// after a second "x" is ignored, so "3x2x9" gives 3x2.
TEST(GridSize, ColumnsAndRowsWithTheirDefaults) {
    const struct {
        const char* text;
        int columns, rows;
    } cases[] = {
        {"5x4", 5, 4}, {"3x2", 3, 2}, {"x", 5, 4},     {"ax7", 5, 7},
        {"2x", 2, 4},  {"1x1", 1, 1}, {"3x2x9", 3, 2},
    };
    for (const auto& c : cases) {
        const GridSize grid = ReadGridSize(c.text, "startpuzzle");
        EXPECT_EQ(grid.Columns, c.columns) << c.text;
        EXPECT_EQ(grid.Rows, c.rows) << c.text;
    }
}

TEST(GridSize, TextsThatCannotStartAGame) {
    // These are refused: text with no lower-case "x" ("", "5", "5X4"), a zero or negative part,
    // and a grid as large as 100x100. The message must name the command given as the second
    // argument.
    for (const char* text : {"", "5", "5X4", "0x4", "5x0", "-3x2", "100x100"}) {
        try {
            ReadGridSize(text, "startodkr");
            ADD_FAILURE() << "accepted " << text;
        } catch (const SibrenaError& e) {
            EXPECT_NE(std::string(e.what()).find("startodkr"), std::string::npos) << text;
        }
    }
}

} // namespace
