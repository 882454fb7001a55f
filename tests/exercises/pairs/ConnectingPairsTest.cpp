// The connecting-pairs game through the driver: arrows drawn between items, overlays of correct
// connections in the screenshots, the hit radius at its edges, hover hints, the solution
// command, and the content it refuses.
#include "support/FixtureFiles.h"
#include "support/PlayerRun.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kGreen(0, 160, 0);
const QColor kRed(220, 0, 0);
const QColor kBlue(0, 0, 220);

// A white overlay (left out as transparent) with one coloured block: the connection's mark.
QImage Overlay(QRect block, QColor colour) {
    QImage image = Solid(300, 200, kWhite);
    QPainter(&image).fillRect(block, colour);
    return image;
}

// The surface lies at 100,100 of the window, so a surface point x,y is at x+100,y+100. Items:
// 1 at 50,50; 2 at 150,50 (accepts 3); 3 at 40,160 and 4 at 70,160 (closer than the radius);
// 5 at 200,150 (accepts 1 and 2).
struct PairsTitle : TitleFixture {
    PairsTitle() {
        WriteImage("media/plocha.bmp", Solid(300, 200, kWhite), "BMP");
        WriteImage("media/platno.bmp", Solid(300, 200, kWhite), "BMP");
        WriteImage("media/p15.bmp", Overlay({220, 20, 40, 40}, kGreen), "BMP");
        WriteImage("media/p12.bmp", Overlay({20, 60, 40, 30}, kRed), "BMP");
        WriteImage("media/p25.bmp", Overlay({100, 150, 40, 40}, kBlue), "BMP");
        Write("media/spoj.txt", "1:Vydra:50,50:\n"
                                "2:Ryba:150,50:3\n"
                                "3:Rak:40,160:\n"
                                "4:Žába:70,160:\n"
                                "5:Volavka:200,150:1,2\n");
        WriteDefinition(R"(<page pagename="hra">
<img src="media/plocha.bmp" pozice="100,100" name="plocha">
<img src="media/platno.bmp" pozice="100,100" name="platno" visible="no">
<img src="media/p15.bmp" pozice="100,100" name="prop15" transparent="ano" visible="no">
<img src="media/p12.bmp" pozice="100,100" name="prop12" transparent="ano" visible="no">
<img src="media/p25.bmp" pozice="100,100" name="prop25" transparent="ano" visible="no">
<spojovani src="media/spoj.txt" namearea1="plocha" namearea0="platno">
<text pozice="600,600" obsah="Řešení" name="reseni" onclick="spravnepropojeni">
</page>
)");
    }
    QImage Shot(const char* name) const { return QImage(QString::fromStdString(Path(name))); }
    QJsonObject Dump(const char* name) const {
        return ReadDumpFile(QString::fromStdString(Path(name)));
    }
};

QJsonObject Game(const QJsonObject& dump) {
    return dump["exercises"]["connectingPairs"].toObject();
}

QJsonObject Surface(const QJsonObject& dump) {
    return DumpControlById(dump, "Images[0]");
}

int CountOf(const QImage& shot, QColor colour, QRect area = QRect(100, 100, 300, 200)) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += shot.pixelColor(x, y) == colour;
    return n;
}

} // namespace

TEST(ConnectingPairs, BuildBindsTheSurfaceAndReadsTheItems) {
    PairsTitle title;
    const PlayerRun run = RunPlayer(title.Dir(), "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    EXPECT_TRUE(run.Dump["messages"].toArray().isEmpty());
    const QJsonObject handlers = Surface(run.Dump)["handlers"].toObject();
    EXPECT_EQ(handlers["down"].toString(), "spojovanidown");
    EXPECT_EQ(handlers["move"].toString(), "spojovanimove");
    EXPECT_EQ(handlers["up"].toString(), "spojovaniup");
    const QJsonObject game = Game(run.Dump);
    EXPECT_EQ(game["surfaceLine"].toInt(), 1);
    EXPECT_EQ(game["canvasLine"].toInt(), 2);
    const QJsonArray items = game["items"].toArray();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[3]["name"].toString(), QString::fromUtf8("Žába"));
    EXPECT_EQ(items[4]["links"].toArray(), QJsonArray({1, 2}));
}

TEST(ConnectingPairs, CorrectConnectionAddsItsOverlayAndAWrongOneNothing) {
    PairsTitle title;
    const PlayerRun run = RunPlayer(title.Dir(), "press 150 150\n" // item 1
                                                 "move 200 200\n"
                                                 "move 300 250\n" // over item 5
                                                 "dump {dir}/tahne.json\n"
                                                 "shot {dir}/tahne.png\n"
                                                 "release 300 250\n"
                                                 "shot {dir}/spravne.png\n"
                                                 "drag 150 150 250 150\n" // 1 to 2: 2 takes only 3
                                                 "shot {dir}/chybne.png\n"
                                                 "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();

    const QJsonObject dragging = title.Dump("tahne.json");
    EXPECT_EQ(Game(dragging)["selected"].toInt(), 1);
    EXPECT_EQ(dragging["state"]["DownX"].toInt(), 50);
    EXPECT_EQ(dragging["state"]["DownY"].toInt(), 50);
    EXPECT_EQ(Surface(dragging)["cursor"].toString(), "hand");
    // The arrow follows the pointer: its shaft passes 225,200; the first arrow is gone.
    const QImage arrow = title.Shot("tahne.png");
    EXPECT_EQ(arrow.pixelColor(225, 200), kBlack);
    EXPECT_EQ(arrow.pixelColor(175, 175), kWhite);
    EXPECT_EQ(CountOf(arrow, kGreen), 0);

    const QImage correct = title.Shot("spravne.png");
    EXPECT_EQ(correct.pixelColor(225, 200), kWhite); // the arrow disappears on release
    EXPECT_EQ(CountOf(correct, kGreen), 40 * 40);
    EXPECT_EQ(CountOf(correct, kBlack), 0);

    const QImage wrong = title.Shot("chybne.png");
    EXPECT_EQ(CountOf(wrong, kRed), 0);
    EXPECT_EQ(CountOf(wrong, kGreen), 40 * 40); // what was found stays
    EXPECT_EQ(CountOf(wrong, kBlack), 0);
    EXPECT_EQ(Game(run.Dump)["selected"].toInt(), 0);
}

TEST(ConnectingPairs, ArrowStraightUpHasItsBarbsBelowTheTipAndRepaintsOnlyItsArea) {
    PairsTitle title;
    const PlayerRun run = RunPlayer(title.Dir(), "press 300 250\n" // item 5 at 200,150
                                                 "move 300 230\n"
                                                 "dump {dir}/prvni.json\n"
                                                 "move 300 150\n"
                                                 "shot {dir}/nahoru.png\n"
                                                 "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    const QImage shot = title.Shot("nahoru.png");
    // Barb ends at 288,162 and 312,162: the barbs run down and aside from the tip at 300,150.
    EXPECT_EQ(shot.pixelColor(294, 156), kBlack);
    EXPECT_EQ(shot.pixelColor(306, 156), kBlack);
    EXPECT_EQ(shot.pixelColor(300, 200), kBlack); // the shaft
    EXPECT_EQ(shot.pixelColor(294, 144), kWhite);
    EXPECT_EQ(shot.pixelColor(306, 144), kWhite);
    EXPECT_EQ(shot.pixelColor(300, 146), kWhite);
    for (int y = 100; y < 300; ++y) {
        for (int x = 100; x < 400; ++x) {
            if (shot.pixelColor(x, y) == kBlack) {
                ASSERT_TRUE(x >= 288 && x <= 312) << x << "," << y;
            }
        }
    }

    // The first arrow repaints the whole surface; the next one only the old and the new arrow:
    // x 187 to 213, y 49 to 151 of the surface.
    const auto rect = [](const QJsonObject& dump) {
        const QJsonObject r = Game(dump)["repainted"].toObject();
        return QRect(r["left"].toInt(), r["top"].toInt(), r["width"].toInt(), r["height"].toInt());
    };
    EXPECT_EQ(rect(title.Dump("prvni.json")), QRect(100, 100, 300, 200));
    EXPECT_EQ(rect(run.Dump), QRect(287, 149, 27, 103));
}

TEST(ConnectingPairs, HitRadiusEdgesAndTheHigherNumberedItem) {
    PairsTitle title;
    const struct {
        int x, y;
        int selected;
    } cases[] = {
        {340, 298, 5}, // 40,48 from item 5: squared distance 3904, 62.48 rounds to 62
        {362, 258, 0}, // 62,8: squared distance 3908, 62.51 rounds to 63
        {362, 250, 5}, // 62 exactly
        {363, 250, 0}, // 63
        {155, 260, 4}, // 15 from items 3 and 4
        {220, 210, 0}, // no item near
    };
    std::string script;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string at = std::to_string(cases[i].x) + " " + std::to_string(cases[i].y);
        script +=
            "press " + at + "\ndump {dir}/" + std::to_string(i) + ".json\nrelease " + at + "\n";
    }
    const PlayerRun run = RunPlayer(title.Dir(), script);
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::to_string(cases[i].x) + "," + std::to_string(cases[i].y));
        const QJsonObject dump = title.Dump((std::to_string(i) + ".json").c_str());
        EXPECT_EQ(Game(dump)["selected"].toInt(), cases[i].selected);
        EXPECT_EQ(Surface(dump)["cursor"].toString(), cases[i].selected ? "hand" : "default");
        EXPECT_EQ(Surface(dump)["showHint"].toBool(), false);
    }
}

TEST(ConnectingPairs, PressingOutsideEveryItemDrawsNoArrow) {
    PairsTitle title;
    const PlayerRun run = RunPlayer(title.Dir(), "press 220 210\n"
                                                 "move 260 230\n"
                                                 "move 300 250\n"
                                                 "shot {dir}/nic.png\n"
                                                 "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    EXPECT_EQ(CountOf(title.Shot("nic.png"), kBlack), 0);
    EXPECT_EQ(Game(run.Dump)["selected"].toInt(), 0);
}

TEST(ConnectingPairs, HoverNamesTheItemInAHint) {
    PairsTitle title;
    const PlayerRun run = RunPlayer(title.Dir(), "hover 150 150\n"
                                                 "advance 400\n"
                                                 "dump {dir}/vydra.json\n"
                                                 "hover 220 210\n"
                                                 "advance 400\n"
                                                 "dump {dir}/nic.json\n"
                                                 "hover 170 262\n"
                                                 "advance 400\n"
                                                 "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    const QJsonObject otter = title.Dump("vydra.json");
    EXPECT_EQ(Surface(otter)["hint"].toString(), "Vydra");
    EXPECT_TRUE(Surface(otter)["showHint"].toBool());
    EXPECT_EQ(Surface(otter)["cursor"].toString(), "hand");
    EXPECT_EQ(otter["window"]["hint"].toString(), "Vydra");
    const QJsonObject none = title.Dump("nic.json");
    EXPECT_EQ(Surface(none)["hint"].toString(), "");
    EXPECT_FALSE(Surface(none)["showHint"].toBool());
    EXPECT_EQ(Surface(none)["cursor"].toString(), "default");
    EXPECT_EQ(none["window"]["hint"].toString(), "");
    EXPECT_EQ(run.Dump["window"]["hint"].toString(), QString::fromUtf8("Žába"));
}

TEST(ConnectingPairs, SolutionShowsEveryCorrectConnection) {
    PairsTitle title;
    const PlayerRun run = RunPlayer(title.Dir(), "click 610 606\n"
                                                 "shot {dir}/reseni.png\n"
                                                 "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    const QImage shot = title.Shot("reseni.png");
    EXPECT_EQ(CountOf(shot, kGreen), 40 * 40); // 1 to 5
    EXPECT_EQ(CountOf(shot, kBlue), 40 * 40);  // 2 to 5
    EXPECT_EQ(CountOf(shot, kRed), 0);         // 1 to 2 is no connection
}

TEST(ConnectingPairs, RefusesBrokenContentWithAMessage) {
    const struct {
        const char* what;
        std::function<void(TitleFixture&)> spoil;
        const char* expected;
    } cases[] = {
        {"a line with three fields",
         [](TitleFixture& t) { t.Write("media/spoj.txt", "1:Vydra:50,50:\n2:Ryba:150,50\n"); },
         "„media/spoj.txt“, řádek 2"},
        {"eighteen links",
         [](TitleFixture& t) {
             t.Write("media/spoj.txt", "1:Vydra:50,50:1,2,3,4,5,6,7,8,9,1,2,3,4,5,6,7,8,9\n");
         },
         "nejvýše 17"},
        {"a PNG surface",
         [](TitleFixture& t) {
             t.WriteImage("media/plocha.png", Solid(300, 200, kWhite), "PNG");
             t.WriteDefinition(R"(<page pagename="hra">
<img src="media/plocha.png" pozice="100,100" name="plocha">
<img src="media/platno.bmp" pozice="100,100" name="platno" visible="no">
<spojovani src="media/spoj.txt" namearea1="plocha" namearea0="platno">
</page>
)");
         },
         "„plocha“ (media/defin1.htm:2, soubor „media/plocha.png“) musí být bitmapa"},
        {"a canvas that is not on the page",
         [](TitleFixture& t) {
             t.WriteDefinition(R"(<page pagename="hra">
<img src="media/plocha.bmp" pozice="100,100" name="plocha">
<spojovani src="media/spoj.txt" namearea1="plocha" namearea0="platno">
<img src="media/platno.bmp" pozice="100,100" name="platno" visible="no">
</page>
)");
         },
         "„platno“ (namearea0) musí být obrázek stránky"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PairsTitle title;
        c.spoil(title);
        const PlayerRun run = RunPlayer(title.Dir(), "press 150 150\nmove 300 250\n"
                                                     "release 300 250\ndump {dump}\n");
        // The first page did not build: the run goes on, but ends as a failure.
        ASSERT_EQ(run.ExitCode, 1) << run.StdErr.toStdString();
        const QJsonArray messages = run.Dump["messages"].toArray();
        ASSERT_EQ(messages.size(), 1) << QJsonDocument(messages).toJson().toStdString();
        EXPECT_TRUE(messages[0].toString().contains(QString::fromUtf8(c.expected)))
            << messages[0].toString().toStdString();
    }
}

TEST(ConnectingPairs, AnOverlayThatIsNoBitmapIsRefusedOnRelease) {
    PairsTitle title;
    title.WriteImage("media/p15.png", Overlay({220, 20, 40, 40}, kGreen), "PNG");
    std::string definition = R"(<page pagename="hra">
<img src="media/plocha.bmp" pozice="100,100" name="plocha">
<img src="media/platno.bmp" pozice="100,100" name="platno" visible="no">
<img src="media/p15.png" pozice="100,100" name="prop15" visible="no">
<spojovani src="media/spoj.txt" namearea1="plocha" namearea0="platno">
</page>
)";
    title.WriteDefinition(definition);
    const PlayerRun run = RunPlayer(title.Dir(), "drag 150 150 300 250\n"
                                                 "press 150 150\nmove 200 200\n"
                                                 "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    const QJsonArray messages = run.Dump["messages"].toArray();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].toString().contains(QString::fromUtf8("překryv „prop15“")));
    // The game goes on: the next drag draws its arrow.
    EXPECT_EQ(Game(run.Dump)["selected"].toInt(), 1);
}
