// Families of numbered objects: gif, text, the stit gallery with captions, d, the stud fill
// series and the two layers.
#include "PlayerFixture.h"
#include "page/ShowPage.h"

#include <map>
#include <sstream>

namespace {

// Builds one page with every family used below: gif1 to gif10 with gif3 hidden, ten texts, stit1
// to stit9 with only stit1 visible, captions tied to stit members by their second name, the d
// pictures, the hidden stud0 to stud9 series and studna, the layered pictures, and a second page
// to leave and return to.
std::string Gallery() {
    std::ostringstream d;
    d << "<page pagename=\"p\">\n";
    for (int n = 1; n <= 10; ++n)
        d << "<img src=\"p.bmp\" name=\"gif" << n << "\"" << (n == 3 ? " visible=\"no\"" : "")
          << ">\n";
    d << "<img src=\"p.bmp\" name=\"x\">\n";
    for (int n = 1; n <= 10; ++n)
        d << "<text obsah=\"t\" name=\"text" << n << "\">\n";
    for (int n = 1; n <= 9; ++n)
        d << "<img src=\"p.bmp\" name=\"stit" << n << "\"" << (n == 1 ? "" : " visible=\"no\"")
          << ">\n";
    // The second caption's second name holds two member names, so it answers to stit2 and to
    // stit5.
    d << "<text obsah=\"c\" name=\"stitek1\" name1=\"stit1\">\n"
         "<text obsah=\"c\" name=\"stitek2\" name1=\"stit2stit5\" visible=\"no\">\n"
         "<text obsah=\"c\" name=\"stitek3\" name1=\"stit3\" visible=\"no\">\n";
    for (int n = 1; n <= 3; ++n)
        d << "<img src=\"p.bmp\" name=\"dd" << n << "\" name1=\"d" << n << "\">\n";
    for (int n = 0; n <= 9; ++n)
        d << "<img src=\"p.bmp\" name=\"stud" << n << "\" visible=\"no\">\n";
    // v1 and v2 differ only in promena, which the layer test pairs with layers 1 and 2. v0 has
    // none and rises with either layer.
    d << "<img src=\"p.bmp\" name=\"studna\" visible=\"no\">\n"
         "<img src=\"p.bmp\" name=\"v1\" vrstva=\"x\" promena=\"15,1\">\n"
         "<img src=\"p.bmp\" name=\"v2\" vrstva=\"x\" promena=\"15,2\">\n"
         "<img src=\"p.bmp\" name=\"v0\" vrstva=\"x\">\n"
         "<img src=\"p.bmp\" name=\"vv1\" name1=\"vrstva1\">\n"
         "<img src=\"p.bmp\" name=\"vv2\" name1=\"vrstva2\">\n"
         "<text obsah=\"l\" name=\"l1\" name1=\"lupa1\">\n"
         "<text obsah=\"l\" name=\"l2\" name1=\"lupa2\">\n"
         "</page>\n"
         "<page pagename=\"jinde\">\n</page>\n";
    return d.str();
}

struct GalleryFixture : PlayerFixture {
    GalleryFixture() {
        Picture("p.bmp", 10, 10);
        Start(Gallery());
    }
    // The members of a set that are visible, by name.
    std::string Shown(const char* prefix, int from, int to) {
        // Names are joined by single spaces in numeric order, so two shown members read "text4
        // text7" and none gives an empty string.
        std::string shown;
        for (int n = from; n <= to; ++n) {
            const std::string name = prefix + std::to_string(n);
            if (Visible(name)) shown += (shown.empty() ? "" : " ") + name;
        }
        return shown;
    }
    // The position in the parent's stacking order; a larger number lies above.
    int Z(const std::string& name) {
        TControl* c = Object(name);
        return c->Parent()->ZIndexOf(c);
    }
};

} // namespace

TEST(NumberedSets, WhichMembersShow) {
    struct Case {
        std::vector<const char*> commands;
        const char* prefix;
        int from, to;
        const char* shown;
    };
    // onoffgif hides every other gif and toggles the named one, which stays exempt only when the
    // name matches exactly. With stit1 shown, rightpopis moves to stit2 and leftpopis to stit8.
    // From stit8, rightpopis wraps to stit1, and with none shown the steps go as from stit1.
    // onpopis shows the caption whose second name contains the member.
    const Case cases[] = {
        {{"onoffgif-gif3"}, "gif", 1, 10, "gif3"},
        {{"onobr-gif3", "onoffgif-gif3"}, "gif", 1, 10, ""},
        {{"onoffgif-GIF3"}, "gif", 1, 10, ""}, // toggled, then not exempt
        {{"onoffgif-x"}, "gif", 1, 10, ""},
        {{"onoffgif-gif3-gif5"}, "gif", 1, 10, "gif3"}, // gif5 toggled off, exempt
        {{"onobrtext-text4-text7"}, "text", 1, 10, "text4 text7"},
        {{"onobrtext"}, "text", 1, 10, ""},
        {{"onstit-stit9"}, "stit", 1, 9, "stit9"},
        {{"onstit"}, "stit", 1, 9, "stit1"}, // no argument: nothing
        {{"rightpopis"}, "stit", 1, 9, "stit2"},
        {{"leftpopis"}, "stit", 1, 9, "stit8"},
        {{"onpopis-stit8", "rightpopis"}, "stit", 1, 9, "stit1"},
        {{"offobr-stit1", "rightpopis"}, "stit", 1, 9, "stit2"},
        {{"offobr-stit1", "leftpopis"}, "stit", 1, 9, "stit8"},
        {{"onpopis-stit5"}, "stitek", 1, 3, "stitek2"},
        {{"onpopis-stit3"}, "stitek", 1, 3, "stitek3"},
        {{"rightpopis"}, "stitek", 1, 3, "stitek2"},
        {{"onpopisd-d2"}, "dd", 1, 3, "dd2"},
        {{"studnaplus"}, "stud", 0, 9, "stud1"},
    };
    // Each case gets a fresh fixture, so no visibility carries over; the trace lists the whole
    // command sequence.
    for (const Case& c : cases) {
        std::string trace;
        for (const char* command : c.commands)
            trace += std::string(command) + "; ";
        SCOPED_TRACE(trace);
        GalleryFixture f;
        for (const char* command : c.commands)
            f.Run(command);
        EXPECT_EQ(f.Shown(c.prefix, c.from, c.to), c.shown);
    }
}

TEST(NumberedSets, FillLevelStopsAtNineAndSurvivesThePage) {
    GalleryFixture f;
    // Eight steps from stud0 reach stud8. The page switch in between rebuilds the objects, yet two
    // more steps end at stud9, so the level is kept in the line's state and capped at nine, where
    // studna also appears.
    for (int i = 0; i < 8; ++i)
        f.Run("studnaplus");
    EXPECT_EQ(f.Shown("stud", 0, 9), "stud8");
    EXPECT_FALSE(f.Visible("studna"));
    ShowPage(MainContext(), "jinde", 0);
    ShowPage(MainContext(), "p", 0);
    f.Run("studnaplus");
    f.Run("studnaplus");
    EXPECT_EQ(f.Shown("stud", 0, 9), "stud9");
    EXPECT_TRUE(f.Visible("studna"));
    EXPECT_EQ(f.Doc().LineStates[f.Line("studna")].Get(LineState::State), 9);
}

TEST(NumberedSets, LayerChoice) {
    struct Case {
        const char* command;
        int chosen;
    };
    // Only vrstva-2 chooses layer 2; a 1, a non-number or no number all choose layer 1.
    for (const Case& c :
         {Case{"vrstva-2", 2}, Case{"vrstva-1", 1}, Case{"vrstva-x", 1}, Case{"vrstva-", 1}}) {
        SCOPED_TRACE(c.command);
        GalleryFixture f;
        f.Run(c.command);
        const std::string chosen = std::to_string(c.chosen);
        // 3 - chosen gives the other layer: 1 for 2 and 2 for 1.
        const std::string other = std::to_string(3 - c.chosen);
        EXPECT_TRUE(f.Visible("vv" + chosen));
        EXPECT_FALSE(f.Visible("vv" + other));
        EXPECT_TRUE(f.Visible("l" + chosen));
        EXPECT_FALSE(f.Visible("l" + other));
        // Objects of the chosen layer and of both layers end above the layer picture.
        EXPECT_GT(f.Z("v" + chosen), f.Z("vv" + chosen));
        EXPECT_GT(f.Z("v0"), f.Z("vv" + chosen));
        EXPECT_LT(f.Z("v" + other), f.Z("vv" + chosen));
    }
}

TEST(NumberedSets, MembersOfAnotherKindOrMissingAreLeftAlone) {
    PlayerFixture f;
    f.Picture("p.bmp", 10, 10);
    // Labels[0] is stit1 and Images[0] the unrelated picture: index 0 of the wrong array.
    f.Start("<page pagename=\"p\">\n<img src=\"p.bmp\" name=\"jiny\" visible=\"no\">\n"
            "<text obsah=\"s\" name=\"stit1\" visible=\"no\">\n</page>\n");
    // None of these may touch a member of the wrong kind: the text stit1 stays hidden, the picture
    // at the same index is not shown, and no message appears.
    for (const char* command :
         {"onstit-stit1", "onpopis-stit1", "rightpopis", "studnaplus", "vrstva-2", "onpopisd-d1"})
        f.Run(command);
    EXPECT_FALSE(f.Visible("jiny"));
    EXPECT_FALSE(f.Visible("stit1"));
    EXPECT_TRUE(f.host.Messages.empty());
}
