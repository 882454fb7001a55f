// The floodplain, river and continent drops and the relation grid, played through the driver:
// drags released over their places, the evaluations and solutions run as commands, the return
// animation followed on the clock, and the relation search writing its log.
#include "support/FixtureFiles.h"
#include "support/PlayerRun.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

// Returns entry 13 of a definition line's state array. In these tests it holds a card's slot
// number or a slot's class.
int Slot14(const QJsonObject& dump, int line) {
    return dump["lineStates"][QString::number(line)].toArray()[13].toInt();
}

// Returns the first control of a definition line. If the line has no control, value(0) gives an
// empty object.
const QJsonObject Control(const QJsonObject& dump, int line) {
    return ControlsOfLine(dump, line).value(0);
}

QImage Shot(const TitleFixture& title, const char* name) {
    return QImage(QString::fromStdString(title.Path(name)));
}

} // namespace

TEST(DropsE2E, FloodplainItemsDraggedIntoSlotsJudgedAndSolved) {
    TitleFixture t;
    t.WriteImage("slot.bmp", Solid(50, 50, Qt::white), "BMP");
    t.WriteImage("item.bmp", Solid(40, 30, Qt::darkYellow), "BMP");
    t.WriteDefinition(R"(<page pagename="sloty">
<img src="slot.bmp" pozice="200,0" velikost="50,50" name="odp1">
<img src="slot.bmp" pozice="260,0" velikost="50,50" name="odp2">
<zastupcepresun src="item.bmp" pozice="0,100" name1="1" name2="luzn2" spravne="2" presouvani="on">
<zastupcepresun src="item.bmp" pozice="0,150" name1="2" name2="luzn2" spravne="2" presouvani="on">
<text pozice="600,600" obsah="Vyhodnotit" onclick="vyhodnotluzspr2" name="v">
<text pozice="600,650" obsah="Řešení" onclick="spravneluz2" name="s">
</page>
)");
    // Item 1 into slot 2 (right), item 2 into slot 1 (not acceptable), then both judged.
    const PlayerRun run = RunPlayer(t.Dir(), "drag 20 115 280 20\n"
                                             "drag 20 165 220 20\n"
                                             "dump {dir}/dropped.json\n"
                                             "click 610 610\n"
                                             "dump {dir}/judged.json\n"
                                             "click 610 660\n"
                                             "advance 7000\n"
                                             "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    const QJsonObject dropped = ReadDumpFile(QString::fromStdString(t.Path("dropped.json")));
    // A dropped item snaps to the top-left corner of the slot it was released in: 260,0 for odp2
    // and 200,0 for odp1.
    EXPECT_EQ(Control(dropped, 3)["left"].toInt(), 260);
    EXPECT_EQ(Control(dropped, 3)["top"].toInt(), 0);
    EXPECT_EQ(Control(dropped, 4)["left"].toInt(), 200);
    const QJsonObject fp = dropped["exercises"]["floodplain"].toObject();
    EXPECT_EQ(fp["items"]["1"].toInt(), 2);
    EXPECT_EQ(fp["items"]["2"].toInt(), 1);
    // odp1 records 0, although item 2 lies on it, because that item is not acceptable there.
    EXPECT_EQ(fp["slots"]["odp2"].toInt(), 1);
    EXPECT_EQ(fp["slots"]["odp1"].toInt(), 0);

    const QJsonObject judged = ReadDumpFile(QString::fromStdString(t.Path("judged.json")));
    // Judging locks the correct item by swapping its down handler, and it also changes the item's
    // picture to a PNG. Item 2 keeps its drag handler.
    EXPECT_EQ(Control(judged, 3)["handlers"]["down"].toString(), "vyhodnotOnDown");
    EXPECT_EQ(Control(judged, 4)["handlers"]["down"].toString(), "presunMouseDown");
    EXPECT_EQ(Control(judged, 3)["picture"]["kind"].toString(), "png");

    // Slot 2 is taken: item 2 slides home and is locked there.
    const QJsonObject& d = run.Dump;
    // After the solution and 7000 ms, item 2 is back at its pozice 0,150 and locked. The timer
    // that moved it has stopped.
    EXPECT_EQ(Control(d, 4)["left"].toInt(), 0);
    EXPECT_EQ(Control(d, 4)["top"].toInt(), 150);
    EXPECT_EQ(Control(d, 4)["handlers"]["down"].toString(), "vyhodnotOnDown");
    EXPECT_FALSE(d["timers"]["Timer2"]["enabled"].toBool());
    EXPECT_TRUE(d["messages"].toArray().isEmpty());
}

TEST(DropsE2E, FloodplainSpecimensSlideOntoTheirReferencePoints) {
    TitleFixture t;
    // The hidden key is red for x below 500 and blue from 500. The evaluation judges each specimen
    // by the key colour under it.
    QImage key = Solid(1024, 768, Qt::red);
    for (int y = 0; y < 768; ++y)
        for (int x = 500; x < 1024; ++x)
            key.setPixelColor(x, y, Qt::blue);
    t.WriteImage("key.bmp", key, "BMP");
    t.WriteImage("forest.bmp", Solid(300, 200, Qt::darkGreen), "BMP");
    // The 42-pixel picture is shown as a 60 x 40 control, the width the final position trace
    // relies on.
    t.WriteImage("s.bmp", Solid(42, 40, Qt::gray), "BMP");
    t.WriteDefinition(R"(<page pagename="luh">
<img src="key.bmp" pozice="0,0" name1="spravnevrstva1" visible="no">
<patropicture src="forest.bmp" pozice="100,50">
<zastupcepatra src="s.bmp" pozice="10,600" druh="1" vrstva="1" name1="z1" luznak="ano" presouvani="on" spravne="700,300">
<zastupcepatra src="s.bmp" pozice="110,600" druh="1" vrstva="1" name1="z2" luznak="ano" presouvani="on" spravne="200,300">
</page>
)");
    // z1 (blue) dropped in the red part, z2 (red) in the red part; then the solution.
    const PlayerRun run = RunPlayer(t.Dir(), "drag 30 620 200 200\n"
                                             "drag 130 620 300 200\n"
                                             "run vyhodnotluz\n"
                                             "dump {dir}/judged.json\n"
                                             "run spravneluz\n"
                                             "advance 20\n"
                                             "dump {dir}/moving.json\n"
                                             "advance 7000\n"
                                             "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    const QJsonObject judged = ReadDumpFile(QString::fromStdString(t.Path("judged.json")));
    EXPECT_EQ(Control(judged, 3)["handlers"]["down"].toString(), "presunMouseDown");
    EXPECT_EQ(Control(judged, 4)["handlers"]["down"].toString(), "vyhodnotOnDown");
    const QJsonObject moving = ReadDumpFile(QString::fromStdString(t.Path("moving.json")));
    // Twenty ms after spravneluz, the sliding is still in progress on Timer2 with handler
    // Timerluz.
    EXPECT_EQ(moving["timers"]["Timer2"]["handler"].toString(), "Timerluz");
    EXPECT_TRUE(moving["timers"]["Timer2"]["enabled"].toBool());
    // The centre of z1 (60 x 40) lands on 100 + 700, 50 + 300.
    const QJsonObject& d = run.Dump;
    // The final position is worked out from the centre: left = 100 + 700 - 60/2 = 770 and top = 50
    // + 300 - 40/2 = 330.
    EXPECT_EQ(Control(d, 3)["left"].toInt(), 800 - 30);
    EXPECT_EQ(Control(d, 3)["top"].toInt(), 350 - 20);
    EXPECT_EQ(Control(d, 3)["handlers"]["down"].toString(), "vyhodnotOnDown");
    EXPECT_FALSE(d["timers"]["Timer2"]["enabled"].toBool());
}

TEST(DropsE2E, UpperCourseAndContinentDropsPaintTheirAnswers) {
    TitleFixture t;
    t.WriteImage("bg.bmp", Solid(1024, 768, Qt::gray), "BMP");
    t.WriteImage("obr2.bmp", Solid(690, 266, Qt::red), "BMP");
    t.WriteImage("map.bmp", Solid(1024, 768, Qt::blue), "BMP");
    t.WriteImage("names.bmp", Solid(1024, 768, Qt::green), "BMP");
    t.WriteImage("card.bmp", Solid(40, 30, Qt::darkCyan), "BMP");
    t.WriteDefinition(R"(<page pagename="reka" src="bg.bmp">
<img src="obr2.bmp" pozice="0,0" name="obr2" visible="no">
<img src="map.bmp" pozice="0,0" name="resenigif" visible="no">
<img src="names.bmp" pozice="0,0" name="nazvy" visible="no">
<img src="card.bmp" pozice="0,600" onup="vyhodnothorni" presouvani="on" spravne="c" misto="500,100" velikost="30,20">
<img src="card.bmp" pozice="100,600" name="stit1" onup="vyhodnotpangea-1" presouvani="on" spravne="10,10" spravne2="900,700,50,20">
<img src="card.bmp" pozice="200,600" name="stit2" onup="ukaz" presouvani="on">
</page>
)");
    // The first card into column b (wrong), then into column c; the label anywhere on the map.
    const PlayerRun run = RunPlayer(t.Dir(), "drag 20 615 500 200\n"
                                             "dump {dir}/wrong.json\n"
                                             "drag 500 200 700 200\n"
                                             "drag 120 615 300 300\n"
                                             "drag 220 615 300 400\n"
                                             "shot {dir}/shot.png\n"
                                             "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    const QJsonObject wrong = ReadDumpFile(QString::fromStdString(t.Path("wrong.json")));
    // After the wrong drop, the card stays visible and its entry 13 stays 0.
    EXPECT_TRUE(Control(wrong, 4)["visible"].toBool());
    EXPECT_EQ(Slot14(wrong, 4), 0);
    const QJsonObject& d = run.Dump;
    // The correct drop hides the card and sets its entry 13 to 1.
    EXPECT_FALSE(Control(d, 4)["visible"].toBool());
    EXPECT_EQ(Slot14(d, 4), 1);
    EXPECT_FALSE(Control(d, 5)["visible"].toBool());
    // The stit2 label, whose onup is ukaz, stays visible after its release.
    EXPECT_TRUE(Control(d, 6)["visible"].toBool());
    const QImage shot = Shot(t, "shot.png");
    // The answer is painted as a 30 x 20 area, matching the card's velikost, at misto 500,100
    // offset by 165,139. Column 694 is the last red one and 695 is grey.
    EXPECT_EQ(shot.pixelColor(165 + 500, 139 + 100), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(165 + 529, 139 + 119), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(165 + 530, 139 + 119), QColor(Qt::gray));
    // The stit1 drop paints its spravne2 area at 900,700 from the green names picture.
    EXPECT_EQ(shot.pixelColor(900, 700), QColor(Qt::green));
    // "ukaz" in onup is never run by a release.
    EXPECT_FALSE(DumpControlById(d, "Label1")["visible"].toBool());
}

TEST(DropsE2E, RelationGridCardsScoredAndTheSearchLogged) {
    TitleFixture t;
    t.WriteImage("slot.bmp", Solid(80, 79, Qt::white), "BMP");
    t.WriteImage("sraf.bmp", Solid(400, 395, Qt::black), "BMP");
    t.WriteImage("card.bmp", Solid(70, 70, Qt::darkCyan), "BMP");
    std::string def = "<page pagename=\"stredni\">\n";
    for (int n = 1; n <= 25; ++n)
        def += "<img src=\"slot.bmp\" pozice=\"" + std::to_string(100 + 80 * ((n - 1) % 5)) + "," +
               std::to_string(100 + 79 * ((n - 1) / 5)) + "\" velikost=\"80,79\" name=\"odp" +
               std::to_string(n) + "\">\n";
    def += "<img src=\"sraf.bmp\" pozice=\"100,100\" name=\"sraf\">\n"; // line 26
    // Card k sits at x 560 + 15k, so each card overlaps the next one and only its leftmost 15
    // columns are free. Card 1 is at 575, card 2 at 590 and card 4 at 620.
    for (int k = 1; k <= 25; ++k)                                       // lines 27..51
        def += "<img src=\"card.bmp\" pozice=\"" + std::to_string(560 + 15 * k) +
               ",600\" velikost=\"70,70\" name=\"zd" + std::to_string(k) + "\" stredni=\"" +
               std::to_string(k % 2 + 1) + "\" onup=\"vyhodnotstredni\" presouvani=\"on\">\n";
    // Odd cards are of class 2, even ones of class 1.
    def += "<seznam name=\"vztahyzelene\" vztahy=\"[1–2]\">\n"
           "<seznam name=\"vztahyhnede\" vztahy=\"[1–1]\">\n"
           "<text pozice=\"700,100\" obsah=\"0\" name=\"skore\" size=\"20\">\n"
           "</page>\n";
    t.WriteDefinition(def);
    // The log starts with one prior line of score 26. The search must keep this line and treat 26
    // as the score to beat.
    t.Write("maxbodu.txt", "bodu:26:  stary-\r\n");
    // Card 1 (class 2) into slot 1, card 2 (class 1) into slot 2 and card 4 (class 1) under it,
    // each grabbed 5,20 from its corner where the next card does not cover it.
    const PlayerRun run = RunPlayer(t.Dir(),
                                    "drag 580 620 110 125\n"
                                    "drag 595 620 190 125\n"
                                    "drag 625 620 190 203\n"
                                    "run vyhodnocenistrednihra\n"
                                    "shot {dir}/grid.png\n"
                                    "dump {dir}/scored.json\n"
                                    "run resenistredni2\n"
                                    "advance 20\n"
                                    "dump {dump}\n",
                                    {"--seed", "3"});
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    const QJsonObject scored = ReadDumpFile(QString::fromStdString(t.Path("scored.json")));
    // The score of 2 counts two related pairs: card 1 (class 2) next to card 2 (class 1), matching
    // vztahyzelene, and card 2 above card 4 (both class 1), matching vztahyhnede.
    EXPECT_EQ(scored["exercises"]["relationGrid"]["GridScore"].toInt(), 2);
    EXPECT_EQ(Control(scored, 27)["left"].toInt(), 104);
    EXPECT_EQ(Control(scored, 27)["top"].toInt(), 103);
    // A card's entry 13 holds its slot number, while a slot's entry holds the class of the card it
    // received.
    EXPECT_EQ(Slot14(scored, 27), 1);
    EXPECT_EQ(Slot14(scored, 1), 2);  // odp1 holds class 2
    EXPECT_EQ(Slot14(scored, 30), 7); // card 4 in slot 7
    const QImage grid = Shot(t, "grid.png");
    // Relations are drawn on the shared border of the two cells: 180 is the boundary between odp1
    // and odp2, and 179 is the boundary between rows 1 and 2. odp6 received no card, so its border
    // stays white.
    EXPECT_EQ(grid.pixelColor(180, 140), QColor(144, 194, 49)); // 1|2 green
    EXPECT_EQ(grid.pixelColor(220, 179), QColor(193, 130, 92)); // 2 over 7 brown
    EXPECT_EQ(grid.pixelColor(140, 179), QColor(Qt::white));    // 1 over 6: nothing

    const QJsonObject& d = run.Dump;
    // Twenty ms after resenistredni2, Timer5 is still running.
    EXPECT_TRUE(d["timers"]["Timer5"]["enabled"].toBool());
    EXPECT_EQ(d["state"]["BestScore"].toInt(), d["exercises"]["relationGrid"]["BestScore"].toInt());
    EXPECT_GE(d["state"]["BestScore"].toInt(), 26);
    QFile log(QString::fromStdString(t.Path("maxbodu.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(text.startsWith("bodu:26:  stary-\r\n"));
    // Every logged layout is at least as good as the ones before it.
    int last = 0;
    // mid(1) skips the prior line written by the fixture. section(':', 1, 1) takes the field
    // between the first and second colon, which is "26" for "bodu:26:  stary-".
    for (const QString& line : text.split("\r\n", Qt::SkipEmptyParts).mid(1)) {
        const int score = line.section(':', 1, 1).toInt();
        EXPECT_GE(score, std::max(last, 26)) << line.toStdString();
        last = score;
    }
}
