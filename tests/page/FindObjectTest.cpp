// Finding objects by name fragments, and the page registry's arrays.
#include "page/FindObject.h"

#include "document/Taplikace.h"
#include "page/Tstrana.h"
#include "ui/TForm.h"

#include <gtest/gtest.h>

namespace {
const char* kDefinition = "<page pagename=\"Studna\">\n"           // 0
                          "<img name=\"studna\" src=\"a.bmp\">\n"  // 1
                          "<img name=\"stit1\" src=\"a.bmp\">\n"   // 2
                          "<img NAME=\"stit12\" src=\"a.bmp\">\n"  // 3
                          "<img name1=\"stit1\" namefont=\"x\">\n" // 4
                          "<img name=\"stit1\" src=\"b.bmp\">\n"   // 5
                          "</page>\n"                              // 6
                          "<page pagename=\"dalsi\">\n"            // 7
                          "<img name=\"stit1\">\n"                 // 8
                          "</page>\n";                             // 9
} // namespace

TEST(FindObject, NameFragmentsMatchAnywhereInTheLinesOfOnePage) {
    const Taplikace doc = Taplikace::FromText(kDefinition);
    struct Case {
        const char* fragment;
        const char* pageName;
        int pageNumber;
        int expected;
    } cases[] = {
        {"name=\"studna\"", "", 1, 0}, // the <page line's pagename matches first
        {"name=\"stit1\"", "", 1, 2},  // the closing quote makes it exact
        {"name=\"stit", "", 1, 2},     // without it, a prefix
        {"name=\"STIT12\"", "", 1, 3}, // letter case never matters
        {"name1=\"stit1\"", "", 1, 4},      {"name=\"stit1\"", "dalsi", 0, 8}, // by page name
        {"name=\"stit1\"", "DALSI", -1, 8}, {"name=\"stit1\"", "", 2, 8},
        {"name=\"stit1\"", "nic", 0, -1}, // no such page
        {"name=\"stit1\"", "", 0, -1},    // an empty page name is no page
        {"name=\"stit1\"", "", 99, -1},     {"name=\"zadny\"", "", 1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindObject(doc, c.fragment, c.pageName, c.pageNumber), c.expected)
            << c.fragment << " " << c.pageName;
    }
    // Every match in turn: continue from the found line + 1.
    EXPECT_EQ(FindNextObject(doc, "name=\"stit1\"", "", 1, 3), 5);
    EXPECT_EQ(FindNextObject(doc, "name=\"stit1\"", "", 1, 6), -1);
    EXPECT_EQ(NameFragment("name", "studna"), "name=\"studna\"");
}

TEST(Tstrana, FactoriesClearPageAndFreedEntries) {
    TForm form;
    Tstrana page(form);
    EXPECT_EQ(page.CreateImage(), 0);
    EXPECT_EQ(page.CreateImage(), 1);
    EXPECT_EQ(page.CreateLabel(), 0);
    EXPECT_EQ(page.CreatePanel(), 0);
    EXPECT_EQ(page.CreateJustifiedLabel(), 0);
    EXPECT_EQ(page.CreateFlashPlayer(), 0);
    const TLabel& label = *page.Labels[0];
    EXPECT_FALSE(label.Visible);
    EXPECT_EQ(label.Font.Name(), "Tahoma");
    EXPECT_EQ(label.Parent(), &form);
    EXPECT_EQ(page.Images[1]->Name, "Images[1]");
    page.Images[0].reset(); // a command freed it: the entry stays, empty
    EXPECT_EQ(page.Image(0), nullptr);
    EXPECT_EQ(page.Image(7), nullptr);
    page.OpenPanels.push_back("info");
    page.ClearPage();
    EXPECT_TRUE(page.Images.empty());
    EXPECT_TRUE(page.Labels.empty());
    EXPECT_TRUE(page.OpenPanels.empty());
    EXPECT_TRUE(form.Controls().empty());
}
