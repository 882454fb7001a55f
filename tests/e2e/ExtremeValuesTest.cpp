// Positions, sizes and offsets at the ends of the 32-bit range, played through the driver: the
// sanitizer build stops the player at the first overflow of signed arithmetic, so every case must
// run to its end, paint the same frame twice (--verify-paint) and dump its state.
#include "support/FixtureFiles.h"
#include "support/PlayerRun.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

// The case's what text is shown through SCOPED_TRACE, so a failure names the case it came from.
struct ExtremeCase {
    const char* what;
    const char* page;   // the body of the one page
    const char* script; // the steps before the final dump
};

// Each page body is placed inside a page named "a", and each script gets a final dump step
// appended.
const ExtremeCase kCases[] = {
    {"pictures, labels and panels at the ends of the range, shifted and centred",
     R"(<img src="a.bmp" pozice="2147483600,2147483600" posun="10,-10" name="p1">
<img src="a.png" png="1" pozice="2147483647,-2147483648" posun="-2147483648,2147483647" name="p2">
<img src="a.bmp" pozice="-2147483648,5" velikost="40,40" centrovat="2147483647,-2147483648" center="-2147483648,2147483647">
<img src="a.bmp" pozice="100,100" upravspravne="1" spravne="-2147483648,2147483647" velikost="40,40">
<img src="a.bmp" pozice="2147483647,0" velikost="40,40" ramecek="#FF0000-2147483647">
<zastupcepatra src="a.bmp" pozice="2147483647,2147483647" posun="-2147483648,-2147483648" druh="1" vrstva="1" name="z">
<zastupcepatra src="a.png" png="1" pozice="-2147483648,-2147483648" posun="2147483647,-2147483648" druh="1" vrstva="1">
<text pozice="2147483647,2147483647" posun="2147483647,2147483647" obsah="x">
<textjst pozice="-2147483648,100" velikost="2147483647,50" obsah="a b c">
<panel pozice="2147483600,-2147483648" velikost="2147483647,2147483647" name="pan">
<img src="a.bmp" pozice="2147483600,2147483647" parent="pan">
<text pozice="10,10" obsah="x" parent="pan">)",
     "shot {dir}/shot.png\nclick 500 400\nhover 30 30\nrun onobr-pan\nshot {dir}/shot.png\n"},
    {"a scrolling strip 2147483647 pixels wide",
     R"(<img src="a.png" png="1" pozice="28,600" velikost="2147483647,60" name="pruh" presouvani="onspecialni1">
<text pozice="2147483600,620" obsah="daleko" name1="pruh">
<text pozice="-2147483648,620" obsah="zpet" name1="pruh">
<img src="a.bmp" pozice="0,500" name1="leva" ondown="abiotlev-pruh" onup="abiotoff">
<img src="a.bmp" pozice="1000,500" name1="prava" ondown="abiotprav-pruh" onup="abiotoff">)",
     "press 1005 505\nadvance 500\nrelease 1005 505\npress 5 505\nadvance 500\nrelease 5 505\n"
     "drag 500 630 100 630\ndrag 100 630 900 630\nrun abiotprav-pruh\nrun abiotoff\n"
     "shot {dir}/shot.png\n"},
    {"a puzzle and its entry area at the end of the range",
     R"(<img src="a.bmp" pozice="10,700" name="obt0" onclick="startpuzzle-3x2">
<puzzle src="seznam.txt" pozice="2147483600,2147483600" velikost="301,206">
<puzzlevstup pozice="2147483647,2147483647" velikost="-2147483648,200">)",
     "click 15 705\nadvance 2000\nshot {dir}/shot.png\n"},
    {"forest and floodplain keys and reference points at the ends of the range",
     R"(<patropicture src="a.bmp" pozice="2147483647,-2147483648">
<lesnipatra src="a.bmp" pozice="2147483647,2147483647">
<img src="a.bmp" pozice="0,0" name1="spravnevrstva1">
<zastupcepatra src="a.bmp" pozice="-2147483648,2147483647" druh="1" vrstva="1" name1="z1" spravne="2147483647,-2147483648,-2147483648,2147483647">
<zastupcepatra src="a.bmp" pozice="5,5" druh="1" vrstva="1" name1="z2" spravne="-2147483648,-2147483648">)",
     "run vyhodnotles\nrun spravneles\nadvance 7000\nrun vyhodnotluz\nrun spravneluz\n"
     "advance 7000\nshot {dir}/shot.png\n"},
    {"answer slots and drops at the ends of the range",
     R"(<img src="a.bmp" pozice="2147483647,2147483647" velikost="2147483647,2147483647" name="odp1">
<img src="a.bmp" pozice="-2147483648,-2147483648" velikost="2147483647,2147483647" name="odp2">
<zastupcepresun src="a.bmp" pozice="2147483647,2147483647" name1="1" name2="luzn2" spravne="1,2" presouvani="on">
<img src="a.bmp" pozice="100,100" velikost="40,40" stredni="3" onup="vyhodnotstredni" presouvani="on">
<img src="a.bmp" pozice="300,100" velikost="40,40" name2="luzn2" name1="2" spravne="2" presouvani="on">)",
     "drag 110 110 5000 5000\ndrag 310 110 -5000 -5000\nrun spravneluz2\nadvance 7000\n"
     "shot {dir}/shot.png\n"},
};

} // namespace

// Every case gets a fresh fixture holding every file any case names, including the seznam.txt list
// with a CRLF line end.
TEST(ExtremeValues, PositionsSizesAndOffsetsAtTheEndsOfTheRangeRunToTheEnd) {
    for (const ExtremeCase& c : kCases) {
        SCOPED_TRACE(c.what);
        TitleFixture t;
        t.WriteImage("a.bmp", Solid(20, 20, Qt::darkGreen), "BMP");
        t.WriteImage("a.png", Solid(20, 20, Qt::darkBlue), "PNG");
        t.WriteImage("hry/foto/ho1.bmp", Solid(400, 300, Qt::gray), "BMP");
        t.Write("seznam.txt", "ho1.bmp\r\n");
        t.WriteDefinition(std::string("<page pagename=\"a\">\n") + c.page + "\n</page>\n");
        const PlayerRun run =
            RunPlayer(t.Dir(), std::string(c.script) + "dump {dump}\n", {"--verify-paint"});
        ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
        // A sanitizer report carries the words "runtime error", so one that was printed without
        // stopping the player still fails the case.
        EXPECT_FALSE(run.StdErr.contains("runtime error")) << run.StdErr.toStdString();
        // The page name in the final dump shows that the script ran to its last step on page "a".
        EXPECT_EQ(run.Dump["page"]["name"].toString(), "a");
    }
}
