// Commands driven through the player: hover effects, panel pages, the held strip arrow, saved
// copies and the picture viewer, with screenshots of what shows.
#include "support/FixtureFiles.h"
#include "support/PlayerRun.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

QJsonObject ReadDump(const std::string& path) {
    return ReadDumpFile(QString::fromStdString(path));
}

// The page object built by a definition line.
QJsonObject ControlOfLine(const QJsonObject& dump, int line) {
    return ControlsOfLine(dump, line).value(0);
}

// Loads the screenshot that a script's shot step wrote into the fixture folder.
QImage Shot(const TitleFixture& title, const char* name) {
    return QImage(QString::fromStdString(title.Path(name)));
}

} // namespace

TEST(CommandsE2E, HoverUnderlinesAndColoursALink) {
    TitleFixture title;
    title.WriteDefinition(R"(<page pagename="uvod">
<text pozice="100,100" obsah="Odkaz na další stranu" size="24" name="odkaz" onover="texton-underline-color#ff0000" onout="textoff-underline-color#000000">
</page>
)");
    const PlayerRun run = RunPlayer(title.Dir(), "hover 120 110\n"
                                                 "dump {dir}/nad.json\n"
                                                 "shot {dir}/nad.png\n"
                                                 "hover 600 600\n"
                                                 "shot {dir}/mimo.png\n"
                                                 "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    const QJsonObject over = ControlOfLine(ReadDump(title.Path("nad.json")), 1);
    EXPECT_TRUE(over["font"]["underline"].toBool());
    EXPECT_EQ(over["font"]["color"].toString(), "#ff0000");
    EXPECT_EQ(over["handlers"]["enter"].toString(), "vyhodnotOnOver");
    const QJsonObject out = ControlOfLine(run.Dump, 1);
    EXPECT_FALSE(out["font"]["underline"].toBool());
    EXPECT_EQ(out["font"]["color"].toString(), "#000000");

    // Red text shows under the pointer only while it is there.
    auto redPixels = [](const QImage& shot) {
        int red = 0;
        for (int y = 100; y < 140; ++y)
            for (int x = 100; x < 400; ++x)
                red += shot.pixelColor(x, y) == QColor(255, 0, 0);
        return red;
    };
    EXPECT_GT(redPixels(Shot(title, "nad.png")), 50);
    EXPECT_EQ(redPixels(Shot(title, "mimo.png")), 0);
}

// "Napoveda" in the command still opens the page named "napoveda". The panel's text and picture
// take no parent attribute, yet the dump shows both as children of the panel.
TEST(CommandsE2E, PanelPageOpensOverThePageAndClosesOnItsOwnButton) {
    TitleFixture title;
    title.WriteImage("media/modra.bmp", Solid(60, 40, Qt::blue), "BMP");
    title.WriteDefinition(R"(<page pagename="uvod">
<text pozice="50,50" obsah="Otevřít" size="20" name="otevri" onclick="panelon-Napoveda">
</page>
<page pagename="napoveda">
<panel pozice="200,200" velikost="400,300" color="#ffff00" name="ramec">
<text pozice="20,20" obsah="Zavřít" size="20" name="zavri" onclick="paneloff-napoveda">
<img src="media/modra.bmp" pozice="100,100" name="obr">
</page>
)");
    const PlayerRun run = RunPlayer(title.Dir(), "click 60 60\n"
                                                 "dump {dir}/otevreno.json\n"
                                                 "shot {dir}/otevreno.png\n"
                                                 "click 230 230\n"
                                                 "dump {dir}/zaviram.json\n"
                                                 "advance 1\n"
                                                 "shot {dir}/zavreno.png\n"
                                                 "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();

    const QJsonObject open = ReadDump(title.Path("otevreno.json"));
    EXPECT_EQ(open["openPanels"].toArray(), QJsonArray({"napoveda"}));
    const QJsonObject panel = ControlOfLine(open, 4);
    EXPECT_TRUE(panel["visible"].toBool());
    EXPECT_EQ(ControlOfLine(open, 5)["parent"].toString(), panel["id"].toString());
    EXPECT_EQ(ControlOfLine(open, 6)["parent"].toString(), panel["id"].toString());
    const QImage shown = Shot(title, "otevreno.png");
    // The panel spans 200 to 600 across and 200 to 500 down, and its picture sits 100 px inside
    // it, covering 300 to 360 by 300 to 340, so each sample point falls in only one of them.
    EXPECT_EQ(shown.pixelColor(500, 450), QColor(255, 255, 0));   // the panel
    EXPECT_EQ(shown.pixelColor(320, 320), QColor(0, 0, 255));     // its picture
    EXPECT_EQ(shown.pixelColor(900, 700), QColor(192, 192, 192)); // the window

    // The close button hides the panel at once and frees the page one tick later.
    const QJsonObject closing = ReadDump(title.Path("zaviram.json"));
    EXPECT_FALSE(ControlOfLine(closing, 4)["visible"].toBool());
    EXPECT_TRUE(closing["timers"]["Timer1"]["enabled"].toBool());
    EXPECT_EQ(closing["state"]["DeferredCommand"]["source"].toString(), "onclick");
    EXPECT_EQ(closing["state"]["DeferredCommand"]["line"].toInt(), 5);
    EXPECT_TRUE(run.Dump["openPanels"].toArray().isEmpty());
    // After one tick the panel's controls are gone from the dump, openPanels is empty and Timer1
    // is off.
    for (int line : {4, 5, 6})
        EXPECT_TRUE(ControlOfLine(run.Dump, line).isEmpty()) << line;
    EXPECT_FALSE(run.Dump["timers"]["Timer1"]["enabled"].toBool());
    EXPECT_EQ(Shot(title, "zavreno.png").pixelColor(500, 450), QColor(192, 192, 192));
}

// The strip is green for its first 600 px and purple for the rest. The right arrow covers 1000 to
// 1020 across, so the press at 1010,350 holds it, and the left arrow starts hidden.
TEST(CommandsE2E, StripScrollsWhileTheArrowIsHeld) {
    TitleFixture title;
    QImage strip(1200, 100, QImage::Format_RGB32);
    for (int x = 0; x < 1200; ++x)
        for (int y = 0; y < 100; ++y)
            strip.setPixelColor(x, y, x < 600 ? QColor(0, 128, 0) : QColor(128, 0, 128));
    title.WriteImage("pruh.bmp", strip, "BMP");
    title.WriteImage("sipka.bmp", Solid(20, 100, Qt::black), "BMP");
    title.WriteDefinition(R"(<page pagename="panorama">
<img src="pruh.bmp" pozice="28,300" name="pas">
<text pozice="40,420" obsah="popisek" name="popisek" name1="pruh">
<img src="sipka.bmp" pozice="4,300" name1="leva" ondown="abiotlev-pas" onup="abiotoff" visible="no">
<img src="sipka.bmp" pozice="1000,300" name1="prava" ondown="abiotprav-pas" onup="abiotoff">
</page>
)");
    const PlayerRun run = RunPlayer(title.Dir(), "press 1010 350\n"
                                                 "advance 500\n"
                                                 "dump {dir}/drzim.json\n"
                                                 "release 1010 350\n"
                                                 "advance 500\n"
                                                 "shot {dir}/pas.png\n"
                                                 "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    // One step on the press and one every 50 ms while held: 11 steps of 15 pixels.
    const QJsonObject held = ReadDump(title.Path("drzim.json"));
    // The label whose name1 is pruh moves by the same 165 px as the strip.
    EXPECT_EQ(ControlOfLine(held, 1)["left"].toInt(), 28 - 11 * 15);
    EXPECT_EQ(ControlOfLine(held, 2)["left"].toInt(), 40 - 11 * 15);
    EXPECT_TRUE(ControlOfLine(held, 3)["visible"].toBool());
    EXPECT_TRUE(held["timers"]["Timer4"]["enabled"].toBool());
    EXPECT_EQ(held["timers"]["Timer4"]["tag"].toInt(), 4);
    // Released: the strip stays where it was.
    EXPECT_EQ(ControlOfLine(run.Dump, 1)["left"].toInt(), 28 - 11 * 15);
    EXPECT_FALSE(run.Dump["timers"]["Timer4"]["enabled"].toBool());
    const QImage shot = Shot(title, "pas.png");
    // The strip's left edge is now at 28 - 165 = -137, so window x 500 shows strip x 637, which
    // lies in the purple half.
    EXPECT_EQ(shot.pixelColor(500, 350), QColor(128, 0, 128)); // the right half came into view
    EXPECT_EQ(shot.pixelColor(10, 350), QColor(0, 0, 0));      // the left arrow shows
}

// The three answers play a chosen path, a cancel and a path in a folder that does not exist. Only
// the first writes a file, and only the last leaves a message, so a cancel stays silent.
TEST(CommandsE2E, SavedCopyLandsOnDisk) {
    TitleFixture title;
    title.Write("doc/navod.pdf", "%PDF-1.4 navod", true);
    title.WriteDefinition(R"(<page pagename="uvod">
<text pozice="50,50" obsah="Uložit návod" size="20" name="uloz" onclick="ulozfile-doc\navod.pdf">
</page>
)");
    // The ven folder is created so the first copy can succeed; nikde is never created, so the
    // third copy fails.
    std::filesystem::create_directories(title.Path("ven"));
    const PlayerRun run = RunPlayer(title.Dir(), "answer {dir}/ven/kopie.pdf\n"
                                                 "click 60 60\n"
                                                 "answer cancel\n"
                                                 "click 60 60\n"
                                                 "answer {dir}/nikde/kopie.pdf\n"
                                                 "click 60 60\n"
                                                 "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    std::ifstream in(title.Path("ven/kopie.pdf"), std::ios::binary);
    std::stringstream copy;
    copy << in.rdbuf();
    EXPECT_EQ(copy.str(), "%PDF-1.4 navod");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(title.Path("ven")),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_EQ(run.Dump["messages"].toArray(),
              QJsonArray({"Soubor se bohužel nepodařilo zkopírovat."}));
}

// The 400 by 300 picture is centred in the 1024 by 768 window: (1024 - 400) / 2 = 312 and (768 -
// 300) / 2 = 234. The white Panel1 covers the rest of the window until the click at 10,10 hides
// it.
TEST(CommandsE2E, PictureViewerCoversTheWindowUntilClicked) {
    TitleFixture title;
    title.WriteImage("foto.bmp", Solid(400, 300, QColor(200, 30, 30)), "BMP");
    title.WriteDefinition(R"(<page pagename="uvod">
<text pozice="50,50" obsah="Zvětšit" size="20" name="zf" onclick="zf-foto.bmp">
</page>
)");
    const PlayerRun run = RunPlayer(title.Dir(), "click 60 60\n"
                                                 "shot {dir}/foto.png\n"
                                                 "dump {dir}/foto.json\n"
                                                 "click 10 10\n"
                                                 "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    const QJsonObject shown = ReadDump(title.Path("foto.json"));
    const QJsonObject picture = DumpControlById(shown, "Image2");
    EXPECT_EQ(picture["parent"].toString(), "Panel1");
    EXPECT_EQ(picture["left"].toInt(), 312);
    EXPECT_EQ(picture["top"].toInt(), 234);
    EXPECT_EQ(picture["handlers"]["click"].toString(), "Image2Click");
    EXPECT_TRUE(DumpControlById(shown, "Panel1")["visible"].toBool());
    const QImage shot = Shot(title, "foto.png");
    EXPECT_EQ(shot.pixelColor(512, 384), QColor(200, 30, 30));
    EXPECT_EQ(shot.pixelColor(100, 100), QColor(255, 255, 255));
    EXPECT_FALSE(DumpControlById(run.Dump, "Panel1")["visible"].toBool());
}
