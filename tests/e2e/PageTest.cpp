// Pages built from small fixture titles, checked through the dump and the screenshot.
#include "support/FixtureFiles.h"
#include "support/PlayerRun.h"

#include <QImage>
#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

// A title whose background is grey with a blue patch at 294,99 (the source of "stredni").
void WriteCommonPictures(TitleFixture& t) {
    // The grey background has two extra marks: a 100 x 100 blue patch covering 294..393 by
    // 99..198, and a 30 x 30 yellow square covering 10..39 by 400..429. The yellow square lies
    // exactly under the stredni picture at 10,400 sized 30,30, so the screenshot shows blue at
    // 20,410 only if that area was overwritten from the blue patch.
    QImage bg = Solid(1024, 768, QColor(128, 128, 128));
    for (int y = 99; y < 199; ++y)
        for (int x = 294; x < 394; ++x)
            bg.setPixelColor(x, y, Qt::blue);
    for (int y = 400; y < 430; ++y)
        for (int x = 10; x < 40; ++x)
            bg.setPixelColor(x, y, Qt::yellow);
    t.WriteImage("obr/bg.bmp", bg, "BMP");
    t.WriteImage("obr/a.bmp", Solid(40, 20, Qt::green), "BMP");
    // Blue with a red square from 20,10 to 60,50.
    QImage q = Solid(80, 60, Qt::blue);
    for (int y = 10; y < 50; ++y)
        for (int x = 20; x < 60; ++x)
            q.setPixelColor(x, y, Qt::red);
    t.WriteImage("obr/q.bmp", q, "BMP");
    // The picture is a single colour, so the screenshot checks of the frame and its white interior
    // do not depend on where its pixels are sampled.
    t.WriteImage("obr/white.jpg", Solid(50, 30, Qt::white), "JPEG");
    // Its top-left colour (magenta) is the transparent one; a black middle stays.
    QImage tr = Solid(20, 20, Qt::magenta);
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x)
            tr.setPixelColor(x, y, Qt::black);
    t.WriteImage("obr/t.bmp", tr, "BMP");
    // Left half opaque red, right half fully transparent.
    QImage png(60, 40, QImage::Format_ARGB32);
    png.fill(Qt::transparent);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 30; ++x)
            png.setPixelColor(x, y, Qt::red);
    t.WriteImage("obr/p.png", png, "PNG");
    // Two 4 x 4 frames in different colours give the player a multi-frame GIF, which the dump must
    // report as kind "gif".
    t.Write("obr/anim.gif", MakeGif({Solid(4, 4, Qt::red), Solid(4, 4, Qt::blue)}, 100), true);
}

QColor At(const QImage& shot, int x, int y) {
    return shot.pixelColor(x, y);
}

} // namespace

TEST(Pages, PictureElementsTakeTheirGeometryStackingAndPixels) {
    TitleFixture t;
    WriteCommonPictures(t);
    t.WriteDefinition(
        "<page pagename=\"uvod\" src=\"obr/bg.bmp\">\n"                                         // 0
        "<img src=\"obr/a.bmp\" pozice=\"100,50\" name=\"ball\">\n"                             // 1
        "<img src=\"obr/a.bmp\" velikost=\"10,10\" centrovat=\"200,100\" center=\"200,100\">\n" // 2
        "<img src=\"OBR\\A.BMP\" upravspravne=\"1\" spravne=\"300,200\" velikost=\"60,40\" "
        "pozice=\"5,5\">\n"                                                            // 3
        "<img src=\"obr/a.bmp\" pozice=\"400,400\" visible=\"No\">\n"                  // 4
        "<img src=\"obr/a.bmp\" pozice=\"500,400\" visible=\"no\" promena=\"7,42\">\n" // 5
        "<panel pozice=\"600,0\" velikost=\"200,200\" name=\"box\" visible=\"yes\" "
        "color=\"#00FF00\">\n"                                                           // 6
        "<img src=\"obr/a.bmp\" pozice=\"10,10\" parent=\"box\">\n"                      // 7
        "<text pozice=\"10,10\" obsah=\"x\" parent=\"ball\">\n"                          // 8
        "<foo bar=\"1\">\n"                                                              // 9
        "a line without a tag\n"                                                         // 10
        "<img src=\"obr/q.bmp\" pozice=\"0,300\" velikost=\"40,40\" posun=\"20,10\">\n"  // 11
        "<img src=\"obr/white.jpg\" pozice=\"700,300\" ramecek=\"#FF0000-3\">\n"         // 12
        "<img src=\"obr/t.bmp\" pozice=\"100,600\" transparent=\"1\">\n"                 // 13
        "<img src=\"obr/p.png\" pozice=\"200,600\" velikost=\"20,20\" posun=\"20,0\">\n" // 14
        "<img src=\"obr/anim.gif\" pozice=\"300,600\" gif=\"1\">\n"                      // 15
        "<img src=\"obr/a.bmp\" stredni=\"1\" pozice=\"10,400\" velikost=\"30,30\" "
        "visible=\"no\">\n" // 16
        "</page>\n");
    // The script saves a screenshot into the title directory and then writes the state dump that
    // the run exposes as Dump.
    const PlayerRun run = RunPlayer(t.Dir(), "shot {dir}/shot.png\ndump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    const QJsonObject& d = run.Dump;
    EXPECT_TRUE(d["messages"].toArray().isEmpty()) << run.StdErr.toStdString();
    EXPECT_EQ(d["page"]["name"].toString(), "uvod");
    EXPECT_TRUE(d["window"]["enabled"].toBool());

    struct Geometry {
        int line, left, top, width, height;
        bool visible;
    } expected[] = {
        {1, 100, 50, 40, 20, true},  {2, 190, 90, 10, 10, true},   {3, 270, 180, 60, 40, true},
        {4, 400, 400, 40, 20, true}, {5, 500, 400, 40, 20, false}, {11, 0, 300, 40, 40, true},
    };
    for (const Geometry& g : expected) {
        const auto objs = ControlsOfLine(d, g.line);
        ASSERT_EQ(objs.size(), 1) << "line " << g.line;
        const QJsonObject o = objs[0];
        EXPECT_EQ(o["left"].toInt(), g.left) << "line " << g.line;
        EXPECT_EQ(o["top"].toInt(), g.top) << "line " << g.line;
        EXPECT_EQ(o["width"].toInt(), g.width) << "line " << g.line;
        EXPECT_EQ(o["height"].toInt(), g.height) << "line " << g.line;
        EXPECT_EQ(o["visible"].toBool(), g.visible) << "line " << g.line;
    }
    EXPECT_EQ(d["lineStates"]["5"].toArray()[6].toInt(), 42);
    EXPECT_EQ(d["lineStates"]["1"].toArray()[0].toInt(), 0);  // ObjectIndex
    EXPECT_EQ(d["lineStates"]["1"].toArray()[9].toInt(), 1);  // Kind picture
    EXPECT_EQ(d["lineStates"]["9"].toArray()[0].toInt(), -1); // unknown tag: no object
    // A control's parent is reported by the id of the panel named in its parent attribute.
    EXPECT_EQ(ControlsOfLine(d, 7)[0]["parent"].toString(), "Panels[0]");
    EXPECT_EQ(ControlsOfLine(d, 8)[0]["parent"].toString(), "Form1"); // "parent" naming a picture
    EXPECT_TRUE(ControlsOfLine(d, 9).isEmpty());
    EXPECT_TRUE(ControlsOfLine(d, 10).isEmpty());
    EXPECT_EQ(ControlsOfLine(d, 15)[0]["picture"].toObject()["kind"].toString(), "gif");
    EXPECT_EQ(ControlsOfLine(d, 14)[0]["picture"].toObject()["kind"].toString(), "png");

    // Stacking follows line order; the moving strip lies above every graphic object.
    const int z1 = ControlsOfLine(d, 1)[0]["z"].toInt();
    const int z2 = ControlsOfLine(d, 2)[0]["z"].toInt();
    EXPECT_LT(z1, z2);
    // Line -999 belongs to no definition line; the moving strip is created by the player for every
    // page.
    const auto strip = ControlsOfLine(d, -999);
    ASSERT_EQ(strip.size(), 1);
    EXPECT_GT(strip[0]["z"].toInt(), ControlsOfLine(d, 16)[0]["z"].toInt());
    EXPECT_EQ(strip[0]["width"].toInt(), 974);
    EXPECT_EQ(strip[0]["handlers"].toObject()["move"].toString(), "formPresun");

    const QImage shot(QString::fromStdString(t.Path("shot.png")));
    ASSERT_FALSE(shot.isNull());
    // 1000,700 lies outside every placed object, so it shows the bare background.
    EXPECT_EQ(At(shot, 1000, 700), QColor(128, 128, 128)); // the background
    EXPECT_EQ(At(shot, 0, 300), QColor(Qt::red));          // posun shows the picture from 20,10
    EXPECT_EQ(At(shot, 39, 339), QColor(Qt::red));
    // The frame is drawn inside the picture's own 50 x 30 area at 700,300. Columns and rows
    // 700..702 are red, 703 starts the white, and the last pixel 749,329 is red again.
    EXPECT_EQ(At(shot, 700, 300), QColor(Qt::red)); // the 3-pixel frame...
    EXPECT_EQ(At(shot, 702, 302), QColor(Qt::red));
    EXPECT_EQ(At(shot, 703, 303), QColor(Qt::white)); // ...and the white picture inside
    EXPECT_EQ(At(shot, 749, 329), QColor(Qt::red));
    EXPECT_EQ(At(shot, 101, 601), QColor(128, 128, 128)); // transparent colour shows the background
    EXPECT_EQ(At(shot, 110, 610), QColor(Qt::black));
    EXPECT_EQ(At(shot, 205, 605), QColor(Qt::red));       // PNG cut-out: opaque part...
    EXPECT_EQ(At(shot, 215, 605), QColor(128, 128, 128)); // ...and its transparent part
    EXPECT_EQ(At(shot, 20, 410), QColor(Qt::blue));       // "stredni" patched the background
    // 650,50 lies inside the 200 x 200 panel at 600,0 but outside its child picture, which covers
    // 610..649 by 10..29.
    EXPECT_EQ(At(shot, 650, 50), QColor(Qt::green));      // the panel
}

TEST(Pages, ABuildErrorNamesTheFileAndLineAndStopsTheBuild) {
    // Each case breaks the build in a different way: a missing file, a file that does not decode
    // as a picture, a druh that is not a number, and a frame that is not a number.
    struct Case {
        const char* badLine;
        const char* named;
    } cases[] = {
        {"<img src=\"obr/chybi.bmp\" pozice=\"1,1\">", "obr/chybi.bmp"},
        {"<img src=\"obr/bad.jpg\">", "obr/bad.jpg"},
        {"<zastupcepatra src=\"obr/a.bmp\" druh=\"abc\" vrstva=\"1\">", "abc"},
        {"<flash src=\"m.swf\" frame=\"1a\">", "1a"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh title, so an error from one case cannot leak into the next.
        TitleFixture t;
        WriteCommonPictures(t);
        // The file holds plain text under a .jpg name, so loading it as a picture must fail.
        t.Write("obr/bad.jpg", "this is no picture", true);
        t.WriteDefinition(std::string("<page pagename=\"a\">\n<img src=\"obr/a.bmp\">\n") +
                          c.badLine + "\n<text obsah=\"after\">\n</page>\n");
        const PlayerRun run = RunPlayer(t.Dir(), "dump {dump}\n");
        // Exit code 1 is expected when the page shown at start-up fails to build.
        ASSERT_EQ(run.ExitCode, 1) << "the first page failed to build";
        const QJsonArray messages = run.Dump["messages"].toArray();
        // Exactly one message is expected: the build stops at the first error, so nothing after
        // the bad line can add another.
        ASSERT_EQ(messages.size(), 1) << c.badLine;
        const QString m = messages[0].toString();
        EXPECT_TRUE(m.contains(c.named)) << m.toStdString();
        EXPECT_TRUE(m.contains("media/defin1.htm:3: ")) << m.toStdString();
        // Controls built before the bad line stay in place.
        EXPECT_EQ(ControlsOfLine(run.Dump, 1).size(), 1);
        EXPECT_TRUE(ControlsOfLine(run.Dump, 3).isEmpty()) << "the rest is not built";
        // Even after a failed build, the window stays enabled and the moving strip exists.
        EXPECT_TRUE(run.Dump["window"]["enabled"].toBool());
        EXPECT_EQ(ControlsOfLine(run.Dump, -999).size(), 1);
    }
}

TEST(Pages, ABuildErrorNamesTheLineOfTheFileAfterAnInclusion) {
    // Page "b" copies the body of "spol": its lines stand later in the document than in the file.
    const struct {
        // In the second case the shared line is valid, so the only error comes from page b's own
        // chybi.bmp line.
        const char* shared; // line 6, copied into "b" as line 11 of the document
        const char* place;
    } cases[] = {
        {"<img src=\"obr/nic.bmp\">", "media/defin1.htm:6: <img src=\"obr/nic.bmp\">"},
        {"<img src=\"obr/a.bmp\">", "media/defin1.htm:10: <img src=\"obr/chybi.bmp\">"},
    };
    for (const auto& c : cases) {
        TitleFixture t;
        WriteCommonPictures(t);
        t.WriteDefinition(std::string("<page pagename=\"a\">\n"      // 1
                                      "<img src=\"obr/a.bmp\">\n"    // 2
                                      "</page>\n"                    // 3
                                      "<page pagename=\"spol\">\n"   // 4
                                      "<img src=\"obr/a.bmp\">\n") + // 5
                          c.shared +
                          "\n" +                             // 6
                          "</page>\n"                        // 7
                          "<page pagename=\"b\">\n"          // 8
                          "<vlozstranu pagename=\"spol\">\n" // 9
                          "<img src=\"obr/chybi.bmp\">\n"    // 10, 12 of the document
                          "</page>\n");
        // The script runs ns-b and advances the clock by 100 before dumping. Page a, shown at
        // start-up, builds cleanly, so the exit code stays 0 even though the later page fails.
        const PlayerRun run = RunPlayer(t.Dir(), "run ns-b\nadvance 100\ndump {dump}\n");
        ASSERT_EQ(run.ExitCode, 0);
        const QJsonArray messages = run.Dump["messages"].toArray();
        ASSERT_EQ(messages.size(), 1) << c.shared;
        // The message cites the line number in the file (6 or 10), not the position the line takes
        // in the document after the inclusion.
        EXPECT_TRUE(messages[0].toString().contains(c.place))
            << messages[0].toString().toStdString();
    }
}

TEST(Pages, TextLayoutFromAttributesAndFiles) {
    TitleFixture t;
    t.Write("texty/dva.txt", "první\r\ndruhý");
    t.Write("texty/prazdny.txt", "");
    t.WriteDefinition(
        "<page pagename=\"a\">\n"
        "<text pozice=\"100,100\" posun=\"-10,5\" obsah=\"Posunutý\">\n"                      // 1
        "<textjst pozice=\"100,100\" posun=\"-10,5\" obsah=\"Blok\" velikost=\"200,50\">\n"   // 2
        "<text pozice=\"0,0\" velikost=\"200,50\" obsah=\"Zalomený text\" align=\"Right\">\n" // 3
        "<text height=\"20\" size=\"12\" color=\"#FF0000\" style=\"b-u\" obsah=\"a\">\n"      // 4
        "<text size=\"12\" height=\"20\" style=\"bi\" obsah=\"a\" namefont=\"Arial\">\n"      // 5
        "<text src=\"TEXTY\\dva.txt\" align=\"c\" valign=\"m\">\n"                            // 6
        "<text style=\"xyz\" obsah=\"a\" valign=\"bottom\">\n"                                // 7
        "<text pozice=\"5,5\">\n"                                                             // 8
        "<text pozice=\"5,5\" obsah=\"\">\n"                                                  // 9
        "<text pozice=\"5,5\" src=\"texty/prazdny.txt\">\n"                                   // 10
        "<text pozice=\"5,5\" obsah=\" \">\n"                                                 // 11
        "</page>\n");
    const PlayerRun run = RunPlayer(t.Dir(), "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0);
    const QJsonObject& d = run.Dump;
    auto line = [&](int n) { return ControlsOfLine(d, n).value(0); };
    // posun moves a text by -10,5 from pozice 100,100, giving 90,105.
    EXPECT_EQ(line(1)["left"].toInt(), 90);
    EXPECT_EQ(line(1)["top"].toInt(), 105);
    EXPECT_TRUE(line(1)["autoSize"].toBool());
    EXPECT_FALSE(line(1)["wordWrap"].toBool());
    // textjst keeps left 100, unlike text with the same pozice and posun.
    EXPECT_EQ(line(2)["left"].toInt(), 100);
    EXPECT_EQ(line(2)["kind"].toString(), "justifiedLabel");
    EXPECT_EQ(line(3)["width"].toInt(), 200);
    EXPECT_TRUE(line(3)["wordWrap"].toBool());
    EXPECT_EQ(line(3)["alignment"].toString(), "left"); // the test is on a lowercase "r"
    EXPECT_EQ(line(4)["font"].toObject()["height"].toInt(), 12);
    EXPECT_EQ(line(4)["font"].toObject()["color"].toString(), "#ff0000");
    // Style "b-u" turns on bold and underline.
    EXPECT_TRUE(line(4)["font"].toObject()["bold"].toBool());
    EXPECT_TRUE(line(4)["font"].toObject()["underline"].toBool());
    EXPECT_EQ(line(5)["font"].toObject()["height"].toInt(), 12);
    EXPECT_TRUE(line(5)["font"].toObject()["bold"].toBool());
    // Style "bi" is expected to give bold without italic.
    EXPECT_FALSE(line(5)["font"].toObject()["italic"].toBool());
    EXPECT_EQ(line(5)["font"].toObject()["name"].toString(), "Arial");
    // The src "TEXTY\\dva.txt" uses a backslash and an uppercase directory name and still finds
    // texty/dva.txt.
    EXPECT_EQ(line(6)["caption"].toString(), QString::fromUtf8("první\r\ndruhý\r\n"));
    EXPECT_EQ(line(6)["alignment"].toString(), "center");
    EXPECT_EQ(line(6)["layout"].toString(), "center");
    // An unrecognised style "xyz" sets no bold.
    EXPECT_FALSE(line(7)["font"].toObject()["bold"].toBool());
    EXPECT_EQ(line(7)["layout"].toString(), "bottom");
    // Without a text a label is as large as one blank (line 11), not its design size 65 x 17.
    const QSize blank(line(11)["width"].toInt(), line(11)["height"].toInt());
    EXPECT_LT(blank.width(), 65);
    for (int n : {8, 9, 10}) {
        EXPECT_EQ(QSize(line(n)["width"].toInt(), line(n)["height"].toInt()), blank) << n;
        EXPECT_EQ(line(n)["caption"].toString(), "") << n;
    }
}

TEST(Pages, EventBindingHintsCursorsAndDragging) {
    TitleFixture t;
    // Only one picture is needed; every control here is checked through its handlers, cursor or
    // hint.
    t.WriteImage("obr/a.bmp", Solid(20, 20, Qt::green), "BMP");
    t.WriteDefinition(
        "<page pagename=\"a\">\n"
        "<img src=\"obr/a.bmp\" onclick=\"onobr-x\" onover=\"onobr-x\" cursor=\"Hand\">\n" // 1
        "<img src=\"obr/a.bmp\" onclick=\"ukaz\" ondown=\"ukaz\" onup=\"ukaz\" "
        "presouvani=\"ON\">\n"                                                          // 2
        "<text obsah=\"t\" onover=\"texton-b\" onout=\"textoff-b\" hint=\"staytop\">\n" // 3
        "<panel onmove=\"ukaz\" hint=\"Nápověda\" presouvani=\"onspecialni1\">\n"       // 4
        "<img src=\"obr/a.bmp\">\n"                                                     // 5
        "</page>\n");
    const PlayerRun run = RunPlayer(t.Dir(), "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0);
    auto handlers = [&](int n) {
        return ControlsOfLine(run.Dump, n).value(0)["handlers"].toObject();
    };
    // onclick on a picture binds the common click handler regardless of its value.
    EXPECT_EQ(handlers(1)["click"].toString(), "vyhodnotOnClick");
    EXPECT_FALSE(handlers(1).contains("enter")); // pictures have no enter event
    // The cursor value "Hand" is reported in lowercase as "hand".
    EXPECT_EQ(ControlsOfLine(run.Dump, 1)[0]["cursor"].toString(), "hand");
    // presouvani="ON" in uppercase still enables dragging. The down, move and up handlers become
    // the drag handlers, even though ondown and onup name ukaz.
    EXPECT_EQ(handlers(2)["click"].toString(), "vyhodnotOnClick");
    EXPECT_EQ(handlers(2)["down"].toString(), "presunMouseDown");
    EXPECT_EQ(handlers(2)["move"].toString(), "presunMouseMove");
    EXPECT_EQ(handlers(2)["up"].toString(), "presunMouseUp");
    EXPECT_EQ(handlers(3)["enter"].toString(), "vyhodnotOnOver");
    EXPECT_EQ(handlers(3)["leave"].toString(), "vyhodnotOnOut");
    // The hint value staytop is replaced by a fixed text, and showHint is turned on.
    EXPECT_EQ(ControlsOfLine(run.Dump, 3)[0]["hint"].toString(),
              QString::fromUtf8("Okno vždy navrchu [ne]"));
    EXPECT_TRUE(ControlsOfLine(run.Dump, 3)[0]["showHint"].toBool());
    // presouvani="onspecialni1" binds the drag handlers whose names end in 1.
    EXPECT_EQ(handlers(4)["down"].toString(), "presunMouseDown1");
    EXPECT_EQ(handlers(4)["move"].toString(), "presunMouseMove1");
    EXPECT_EQ(ControlsOfLine(run.Dump, 4)[0]["hint"].toString(), QString::fromUtf8("Nápověda"));
    // A picture with no event attributes gets no handlers at all.
    EXPECT_TRUE(handlers(5).isEmpty());
}

TEST(Pages, FlashPlayersReadTheirMovieAndTheWaitTimerShowsThem) {
    TitleFixture t;
    // The movie file is generated with 48 frames, the count the dump must report.
    t.Write("film/m.swf", MakeSwf(320, 240, 12, 48, true), true);
    t.WriteDefinition("<page pagename=\"a\">\n"
                      "<flash src=\"film/m.swf\" pozice=\"10,20\" velikost=\"320,240\" frame=\"5\" "
                      "timer=\"wait\" visible=\"no\">\n"
                      "<flash src=\"film/chybi.swf\" play=\"yes\">\n"
                      "</page>\n");
    // The clock is advanced 24 and then 1, totalling the 25 ms interval of the wait timer, before
    // the final dump is taken.
    const PlayerRun run =
        RunPlayer(t.Dir(), "dump {dump}\nadvance 24\ndump {dir}/a.json\nadvance 1\ndump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0);
    // Flash players are addressed by their ids in creation order, so the first flash tag is
    // FlashPlayers[0].
    const QJsonObject player = DumpControlById(run.Dump, "FlashPlayers[0]");
    EXPECT_EQ(player["flash"].toObject()["frames"].toInt(), 48);
    EXPECT_EQ(player["flash"].toObject()["frame"].toInt(), 5);
    // The player was declared with visible="no", and the wait timer shows it after 25 ms.
    EXPECT_TRUE(player["visible"].toBool()); // shown 25 ms after the build
    EXPECT_EQ(player["left"].toInt(), 10);
    // Once the wait timer has fired it is disabled again.
    EXPECT_FALSE(run.Dump["timers"]["Timer3"]["enabled"].toBool());
    EXPECT_EQ(run.Dump["timers"]["Timer3"]["handler"].toString(), "Timer3Wait");
    EXPECT_EQ(run.Dump["timers"]["Timer3"]["interval"].toInt(), 25);
    const QJsonObject missing = DumpControlById(run.Dump, "FlashPlayers[1]");
    // A missing movie leaves frames at 0 and adds no message.
    EXPECT_EQ(missing["flash"].toObject()["frames"].toInt(), 0); // a missing movie is no error
    EXPECT_TRUE(run.Dump["messages"].toArray().isEmpty());
}

TEST(Pages, StoreySpecimensSitRelativeToTheKeyAndTwinsCopyTheirOriginal) {
    TitleFixture t;
    // The key picture is 300 x 200 at 100,100, and its position serves as the reference point for
    // the specimens.
    t.WriteImage("les/klic.bmp", Solid(300, 200, Qt::yellow), "BMP");
    t.WriteImage("les/buk.bmp", Solid(40, 30, Qt::darkGreen), "BMP");
    t.WriteImage("les/a.bmp", Solid(40, 20, Qt::green), "BMP");
    t.Write("dolnitok/sip2.gif", MakeGif({Solid(5, 5, Qt::red)}, 100), true);
    t.WriteDefinition(
        "<page pagename=\"les\">\n"
        "<lesnipatra src=\"les/klic.bmp\" pozice=\"100,100\">\n" // 1
        "<zastupcepatra src=\"les/buk.bmp\" pozice=\"10,10\" druh=\"3\" vrstva=\"$2\" "
        "sipka=\"2\">\n" // 2
        "<zastupcepatra src=\"les/buk.bmp\" pozice=\"200,0\" druh=\"1\" vrstva=\"1\" "
        "velikost=\"20,20\">\n"                                                       // 3
        "<img src=\"les/a.bmp\" pozice=\"30,40\" velikost=\"25,15\" name1=\"zd5\">\n" // 4
        "<img src=\"les/a.bmp\" name1=\"d5\" name2=\"autovelikost\">\n"               // 5
        "<zastupcepresun src=\"les/a.bmp\" promena=\"14,9\">\n"                       // 6
        "</page>\n");
    const PlayerRun run = RunPlayer(t.Dir(), "shot {dir}/shot.png\ndump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0);
    const QJsonObject& d = run.Dump;
    EXPECT_TRUE(d["messages"].toArray().isEmpty()) << run.StdErr.toStdString();
    const QJsonObject key = ControlsOfLine(d, 1).value(0);
    // The key is hidden and receives no handlers.
    EXPECT_FALSE(key["visible"].toBool());
    EXPECT_TRUE(key["handlers"].toObject().isEmpty());
    EXPECT_EQ(d["lineStates"]["1"].toArray()[1].toInt(), 100); // reference X, Y
    const QJsonObject specimen = ControlsOfLine(d, 2).value(0);
    // The specimen's top is 110, that is, key Y 100 plus pozice Y 10. Its left is 107, three less
    // than 100 plus 10. Its width is 58, which is 18 more than the 40-pixel picture.
    EXPECT_EQ(specimen["left"].toInt(), 107);
    EXPECT_EQ(specimen["top"].toInt(), 110);
    EXPECT_EQ(specimen["width"].toInt(), 58);
    EXPECT_EQ(specimen["cursor"].toString(), "hand");
    // vrstva="$2" is read as layer 2.
    EXPECT_EQ(d["lineStates"]["2"].toArray()[13].toInt(), 3); // state = druh
    EXPECT_EQ(d["lineStates"]["2"].toArray()[14].toInt(), 2); // layer = vrstva
    EXPECT_EQ(ControlsOfLine(d, 3).value(0)["width"].toInt(), 38);
    const QJsonObject twin = ControlsOfLine(d, 5).value(0);
    EXPECT_EQ(twin["left"].toInt(), 840);
    EXPECT_EQ(twin["top"].toInt(), 83);
    EXPECT_EQ(twin["width"].toInt(), 28);
    // The height 15 is the velikost height of the line-4 original that this twin copies.
    EXPECT_EQ(twin["height"].toInt(), 15);
    EXPECT_EQ(d["lineStates"]["6"].toArray()[13].toInt(), 9); // promena comes after the reset
    const QImage shot(QString::fromStdString(t.Path("shot.png")));
    // The arrow GIF is drawn at the specimen's own corner 107,110. The picture itself starts after
    // a white margin on the left.
    EXPECT_EQ(shot.pixelColor(107, 110), QColor(Qt::red));       // the arrow in the corner
    EXPECT_EQ(shot.pixelColor(111, 120), QColor(Qt::darkGreen)); // the specimen after its margin
    EXPECT_EQ(shot.pixelColor(108, 125), QColor(Qt::white));     // the left margin
}
