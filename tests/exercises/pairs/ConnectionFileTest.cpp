// The connection file reader: items, anchors and links as the file gives them, and the lines it
// refuses with the file and line named.
#include "exercises/pairs/ConnectionFile.h"

#include "ui/Errors.h"

#include <gtest/gtest.h>

TEST(ConnectionFile, ReadsItemsInLineOrder) {
    // The name stays in code page 1250 ("Liška"); parts that are no numbers read 0.
    const std::string text = "1:Vydra:10,20:\r\n"
                             "2:Ryba: 30,x:1,,-4\n"
                             "3:Li\x9a"
                             "ka:410,250:1,2\n"
                             "4::7:3:extra\n";
    const std::vector<ConnectItem> items = ParseConnectionFile(text, "spoj.txt");
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].Name, "Vydra");
    EXPECT_EQ(items[0].X, 10);
    EXPECT_EQ(items[0].Y, 20);
    EXPECT_TRUE(items[0].Links.empty());
    EXPECT_EQ(items[1].X, 30);
    EXPECT_EQ(items[1].Y, 0);
    EXPECT_EQ(items[1].Links, (std::vector<std::int32_t>{1, 0, -4}));
    EXPECT_EQ(items[2].Name, "Li\x9a"
                             "ka");
    EXPECT_EQ(items[2].Links, (std::vector<std::int32_t>{1, 2}));
    // A missing y reads 0; fields after the fourth are free.
    EXPECT_EQ(items[3].Name, "");
    EXPECT_EQ(items[3].X, 7);
    EXPECT_EQ(items[3].Y, 0);
    EXPECT_EQ(items[3].Links, (std::vector<std::int32_t>{3}));
}

TEST(ConnectionFile, SeventeenLinksAreTheMost) {
    std::string links = "1";
    for (int i = 2; i <= 17; ++i)
        links += "," + std::to_string(i);
    const auto items = ParseConnectionFile("1:a:0,0:" + links + "\n", "spoj.txt");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Links.size(), 17u);
    EXPECT_EQ(items[0].Links.back(), 17);
}

TEST(ConnectionFile, RefusesBrokenLinesNamingFileAndLine) {
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {"1:a:0,0:\n2:b:5,5\n", "„media/spoj.txt“, řádek 2"},
        {"1:a:0,0:\n\n", "řádek 2"}, // an empty line is an item without fields
        {"1:a:0,0:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18\n", "nejvýše 17 spojení"},
        {"jen text", "řádek 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseConnectionFile(c.text, "media/spoj.txt");
            ADD_FAILURE() << "accepted";
        } catch (const SibrenaError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}
