// Font styles and colour of the triggering text.
#include "PlayerFixture.h"

namespace {

struct StyleCase {
    const char* command;
    TFontStyles style;
    TColor colour;
};

// Runs the command as the click of a text that starts as given.
TLabel* Clicked(PlayerFixture& f, const std::string& command, const std::string& start = "") {
    f.Start("<page pagename=\"p\">\n<text obsah=\"Odkaz\" name=\"t\" " + start + " onclick=\"" +
            command + "\">\n</page>\n");
    f.RunEvent("onclick", "t");
    return dynamic_cast<TLabel*>(f.Object("t"));
}

} // namespace

TEST(TextStyle, StyleAndColourWords) {
    // The text starts yellow; rows without a colour word keep that colour.
    const StyleCase cases[] = {
        {"texton-bold", {.Bold = true}, clYellow},
        {"texton-bolditalic", {.Bold = true, .Italic = true}, clYellow},
        {"texton-bi", {}, clYellow},
        {"texton-BOLD", {.Bold = true}, clYellow},
        {"texton-b-i-u-s", {true, true, true, true}, clYellow},
        {"texton-strikeout underline", {.Underline = true, .StrikeOut = true}, clYellow},
        {"texton-underline-color#ff0000", {.Underline = true}, clRed},
        {"texton-c255", {}, clRed},
        {"texton-color#00ff00", {}, clLime},
        {"texton-COLOR#0000FF", {}, clBlue},
        {"texton-c$ff0000", {}, clBlue},
        {"texton-cff", {}, clBlack},
        {"texton-cbold", {.Bold = true}, clBlack}, // both a style and a colour word
        {"texton-c255-color#00ff00", {}, clLime},  // the last colour wins
        {"texton-color#ff", {}, clYellow},         // too short to be a colour
        {"texton-c", {}, clYellow},
        {"texton", {}, clYellow},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.command);
        PlayerFixture f;
        const TLabel* text = Clicked(f, c.command, "color=\"#ffff00\"");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Font.Style(), c.style);
        EXPECT_EQ(text->Font.Color(), c.colour);
    }
}

TEST(TextStyle, TextoffRemovesWhatTextonAdded) {
    PlayerFixture f;
    f.Start("<page pagename=\"p\">\n<text obsah=\"Odkaz\" name=\"t\" style=\"italic\" "
            "onover=\"texton-underline-color#ff0000\" onout=\"textoff-underline-color#000000\">\n"
            "</page>\n");
    auto* text = dynamic_cast<TLabel*>(f.Object("t"));
    f.RunEvent("onover", "t");
    EXPECT_EQ(text->Font.Style(), (TFontStyles{.Italic = true, .Underline = true}));
    EXPECT_EQ(text->Font.Color(), clRed);
    f.RunEvent("onout", "t");
    EXPECT_EQ(text->Font.Style(), (TFontStyles{.Italic = true}));
    EXPECT_EQ(text->Font.Color(), clBlack);
}

TEST(TextStyle, OnlyTextsAreStyled) {
    PlayerFixture f;
    f.Picture("p.bmp", 10, 10);
    // Labels[0] is the justified text's neighbour; the picture's ObjectIndex 0 must not reach it.
    f.Start("<page pagename=\"p\">\n<text obsah=\"a\" name=\"t\">\n"
            "<img src=\"p.bmp\" name=\"i\" onclick=\"texton-bold\">\n"
            "<textjst pozice=\"0,50\" velikost=\"80,20\" obsah=\"j\" name=\"j\" "
            "onclick=\"texton-bold\">\n</page>\n");
    f.RunEvent("onclick", "i");
    f.Run("texton-bold"); // no triggering object
    EXPECT_FALSE(dynamic_cast<TLabel*>(f.Object("t"))->Font.Style().Bold);
    f.RunEvent("onclick", "j");
    EXPECT_TRUE(dynamic_cast<TLabel*>(f.Object("j"))->Font.Style().Bold);
}
