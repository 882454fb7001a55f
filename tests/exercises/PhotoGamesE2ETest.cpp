// The photo games played through the driver: a small puzzle solved piece by piece with the clock
// on the virtual clock, and the uncovering game's tiles and answers, checked on dumps and
// screenshots.
#include "support/FixtureFiles.h"
#include "support/PlayerRun.h"

#include <QImage>
#include <QJsonArray>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Both runs of the puzzle test pass this seed, so the deal read from the first run's dump is the
// deal the second run's drags meet.
const QStringList kSeed = {"--seed", "11"};

// A 300 x 200 photograph on a plate 300 x 206 at 100,100: the photograph sits at 103,103 and a
// 3x2 grid cuts pieces of 100 x 103. The entry stacks stand at 650,100 and 650,204.
const char* const kPuzzleTitle = R"(<page pagename="hra">
<img src="obr/start.bmp" pozice="20,600" name="obt0" onclick="startpuzzle-3x2">
<img src="obr/start.bmp" pozice="20,660" name="cas1" visible="no">
<text pozice="60,660" obsah="-" size="-20" name="cas" visible="no">
<puzzle src="hry/seznam.txt" pozice="100,100" velikost="300,206" onclick="nic">
<puzzlevstup pozice="600,100" velikost="200,400">
</page>
<page pagename="ho1.bmp">
<panel pozice="500,500" velikost="200,100" color="#FFFF00" name="info">
</page>
)";

// One puzzle cell and the piece that belongs there: home is the cell number counted from 1, id the
// dump id of that piece's picture, and left, top and z where the dump shows it.
struct Piece {
    int home = 0;
    QString id;
    int left = 0, top = 0, z = 0;
};

// The pieces as the dump shows them.
std::vector<Piece> Pieces(const QJsonObject& dump) {
    std::vector<Piece> pieces;
    const QJsonArray cells = dump["exercises"]["puzzle"]["PuzzleCells"]["cells"].toArray();
    const int n = dump["exercises"]["puzzle"]["PuzzleCells"]["N"].toInt();
    // Cell k, counted from 1, holds its piece number in cells[k - 1]. That number picks the
    // control Images[n], whose place and stacking order are then read. The result stays in cell
    // order, so index 0 is home 1.
    for (int k = 1; k <= n; ++k) {
        Piece p;
        p.home = k;
        p.id = QString("Images[%1]").arg(cells[k - 1]["piece"].toInt());
        const QJsonObject control = DumpControlById(dump, p.id);
        p.left = control["left"].toInt();
        p.top = control["top"].toInt();
        p.z = control["z"].toInt();
        pieces.push_back(p);
    }
    return pieces;
}

TEST(PhotoGamesE2E, APuzzleSolvedPieceByPieceOpensItsPhotographsPage) {
    TitleFixture title;
    // The list's only entry is ho1.bmp, the same name as the second page, which the solved puzzle
    // opens as a panel.
    title.WriteImage("hry/foto/ho1.bmp", Pattern(300, 200), "BMP");
    title.Write("hry/seznam.txt", "ho1.bmp\r\n");
    title.WriteImage("obr/start.bmp", Solid(30, 30, Qt::yellow), "BMP");
    title.WriteDefinition(kPuzzleTitle);

    // The deal depends on the seed: a first run shows where the pieces lie.
    const PlayerRun dealt = RunPlayer(title.Dir(), "click 30 610\ndump {dump}\n", kSeed);
    ASSERT_EQ(dealt.ExitCode, 0) << dealt.StdErr.toStdString();
    std::vector<Piece> pieces = Pieces(dealt.Dump);
    // A 3x2 grid gives six pieces, and before any drag all of them wait in the entry stacks at x
    // 650.
    ASSERT_EQ(pieces.size(), 6u);
    for (const Piece& p : pieces)
        EXPECT_EQ(p.left, 650);
    // The top of each stack goes first: the highest in the stacking order.
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.z > b.z; });

    // The second run repeats the start click. It then drags each piece from a point 50 pixels
    // inside it to the same point of its home cell, topmost piece first, so each press hits the
    // piece meant.
    std::string script = "click 30 610\n";
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        // Cells run three to a row, 100 wide and 103 high from 100,100. Home 5 gives (4 % 3) * 100
        // = 100 and (4 / 3) * 103 = 103, so that cell's corner is 200,203.
        const int homeX = 100 + (p.home - 1) % 3 * 100, homeY = 100 + (p.home - 1) / 3 * 103;
        // Before the sixth drop, 65.7 seconds pass on the virtual clock and a dump is taken, so
        // the clock can be seen running with one piece still free.
        if (i == 5) script += "advance 65700\ndump {dir}/pred.json\n";
        script += "drag " + std::to_string(p.left + 50) + " " + std::to_string(p.top + 50) + " " +
                  std::to_string(homeX + 50) + " " + std::to_string(homeY + 50) + "\n";
    }
    // Five more seconds pass after the last drop, yet the caption checked later still reads 01:05,
    // so that time does not count.
    script += "advance 5000\nshot {dir}/slozeno.png\ndump {dir}/slozeno.json\n"
              // A locked piece lets the click through to the plate.
              "click 150 150\ndump {dump}\n";
    const PlayerRun run = RunPlayer(title.Dir(), script, kSeed);
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();

    const QJsonObject before = ReadDumpFile(QString::fromStdString(title.Path("pred.json")));
    // In pred.json Timer2 runs and only the piece still to place is enabled; the five already home
    // are disabled.
    EXPECT_TRUE(before["timers"]["Timer2"]["enabled"].toBool());
    const QJsonObject last = DumpControlById(before, pieces[5].id);
    EXPECT_TRUE(last["enabled"].toBool());
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_FALSE(DumpControlById(before, pieces[i].id)["enabled"].toBool()) << i;

    const QJsonObject solved = ReadDumpFile(QString::fromStdString(title.Path("slozeno.json")));
    EXPECT_FALSE(solved["timers"]["Timer2"]["enabled"].toBool());
    const QJsonObject clock = ControlsOfLine(solved, 3).value(0);
    EXPECT_EQ(clock["caption"].toString(), "ČAS: 01:05");
    // Every one of the six cells reports itself occupied.
    const QJsonObject cells = solved["exercises"]["puzzle"]["PuzzleCells"].toObject();
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(cells["cells"][k - 1]["occupied"].toInt(), 1) << k;
    const QJsonObject plate = ControlsOfLine(solved, 4).value(0);
    EXPECT_TRUE(plate["enabled"].toBool());
    EXPECT_EQ(plate["cursor"].toString(), "hand");
    EXPECT_EQ(solved["exercises"]["puzzle"]["CurrentPicture"].toInt(), 0);

    // The pieces put the photograph together again.
    const QImage shot(QString::fromStdString(title.Path("slozeno.png")));
    const QImage photo = Pattern(300, 200);
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 294; x += 13)
            ASSERT_EQ(shot.pixel(103 + x, 103 + y), photo.pixel(3 + x, y)) << x << "," << y;

    // The final dump follows the click at 150,150 on the plate, which opened ho1.bmp, and no
    // message was shown during the run.
    EXPECT_EQ(run.Dump["openPanels"].toArray(), QJsonArray({"ho1.bmp"}));
    EXPECT_TRUE(run.Dump["messages"].toArray().isEmpty());
}

// A 300 x 200 photograph under a cover 207 x 107 cut 2x2 into tiles of 103 x 53, at 100,100; the
// photograph (201 x 101 of its centre, from 49,49) sits at 103,103.
const char* const kUncoveringTitle = R"(<page pagename="hadanka">
<img src="obr/ramecek.png" pozice="700,400" name="ramecek3" visible="no">
<img src="obr/start.bmp" pozice="20,600" name="obt0" onclick="startodkr-2x2">
<img src="obr/start.bmp" pozice="20,660" name="cas1" visible="no">
<img src="obr/start.bmp" pozice="60,660" name="cas2" visible="no">
<text pozice="100,660" obsah="-" size="-20" name="cas" visible="no">
<odkryvacka src="hry/seznam.txt" pozice="100,100" velikost="207,107" onclick="nic">
<text pozice="400,100" obsah="Vydra" size="-20" name1="volba0" onclick="odkrNE-Vydra">
<text pozice="400,140" obsah="Bobr" size="-20" name1="volba1" onclick="odkrNE-Bobr">
<text pozice="400,180" obsah="Ondatra" size="-20" name1="volba2" onclick="odkrNE-Ondatra">
</page>
<page pagename="horni2">
<img src="obr/popis.png" pozice="0,0" name1="d4">
</page>
<page pagename="ho4.bmp">
<panel pozice="500,500" velikost="200,100" color="#FFFF00" name="info">
</page>
)";

TEST(PhotoGamesE2E, TilesAreUncoveredAndTheAnswersJudged) {
    TitleFixture title;
    title.WriteImage("hry/foto/ho4.bmp", Pattern(300, 200), "BMP");
    // This list ends its line with a bare \n, while the puzzle test's list uses \r\n.
    title.Write("hry/seznam.txt", "ho4.bmp\n");
    title.WriteImage("obr/start.bmp", Solid(30, 30, Qt::yellow), "BMP");
    title.WriteImage("obr/ramecek.png", Solid(10, 10, Qt::white), "PNG");
    title.WriteImage("obr/popis.png", Solid(80, 60, Qt::green), "PNG");
    title.WriteDefinition(kUncoveringTitle);

    // Tiles are 103 x 53 from 100,100, so 120,120 is in tile 1 and 290,190 in tile 4. The choices
    // Vydra, Bobr and Ondatra stand at y 100, 140 and 180.
    const PlayerRun run = RunPlayer(title.Dir(),
                                    "click 30 610\n"
                                    "shot {dir}/zakryto.png\n"
                                    "click 120 120\n" // tile 1
                                    "click 290 190\n" // tile 4
                                    "click 290 190\n" // tile 4 again
                                    "shot {dir}/dve.png\n"
                                    "dump {dir}/dve.json\n"
                                    "click 410 150\n" // Bobr: wrong
                                    "click 410 110\n" // Vydra: right
                                    "shot {dir}/vyreseno.png\n"
                                    "dump {dir}/vyreseno.json\n"
                                    "click 120 120\n" // through the cover to the photograph
                                    "dump {dump}\n",
                                    kSeed);
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    const QImage photo = Pattern(300, 200);
    // Window pixel of the photograph's pixel x, y of the shown part.
    auto photoAt = [&](int x, int y) { return photo.pixel(49 + x, 49 + y); };
    // Covered tiles and the uncut remainder appear in this dark grey in the screenshots.
    const QColor dark(16, 16, 16);

    const QImage covered(QString::fromStdString(title.Path("zakryto.png")));
    EXPECT_EQ(covered.pixelColor(110, 110), dark);
    EXPECT_EQ(covered.pixelColor(300, 200), dark);
    // Before any tile is opened, tile 1's rectangle, 103 x 53 from 100,100, must hold more than 20
    // light grey pixels drawn over the dark cover.
    int numberPixels = 0;
    for (int y = 100; y < 153; ++y)
        for (int x = 100; x < 203; ++x)
            numberPixels += covered.pixelColor(x, y) == QColor(238, 238, 238);
    EXPECT_GT(numberPixels, 20);

    const QImage two(QString::fromStdString(title.Path("dve.png")));
    // Three clicks opened two tiles: tiles 1 and 4 show the photograph, while tile 2 and the
    // column past 100 + 2 * 103 = 306 stay dark.
    EXPECT_EQ(two.pixel(110, 110), photoAt(7, 7));    // tile 1
    EXPECT_EQ(two.pixel(300, 200), photoAt(197, 97)); // tile 4
    EXPECT_EQ(two.pixelColor(250, 120), dark);        // tile 2
    EXPECT_EQ(two.pixelColor(306, 150), dark);        // the remainder column
    const QJsonObject twoDump = ReadDumpFile(QString::fromStdString(title.Path("dve.json")));
    const QJsonObject game = twoDump["exercises"]["uncovering"].toObject();
    // The repeated click on tile 4 does not count again, so UncoveredCount is 2. Tiles are indexed
    // from 0, so [3] is tile 4.
    EXPECT_EQ(game["UncoveredCount"].toInt(), 2);
    EXPECT_EQ(game["TileTable"]["N"].toInt(), 4);
    EXPECT_EQ(game["TileTable"]["tiles"][3]["uncovered"].toInt(), 1);
    // Some visible control must carry the caption 2, the count of opened tiles.
    bool counterShown = false;
    for (const QJsonValue c : twoDump["controls"].toArray())
        counterShown |=
            c.toObject()["caption"].toString() == "2" && c.toObject()["visible"].toBool();
    EXPECT_TRUE(counterShown);

    const QJsonObject judged = ReadDumpFile(QString::fromStdString(title.Path("vyreseno.json")));
    const QJsonObject wrong = ControlsOfLine(judged, 8).value(0)["font"].toObject();
    EXPECT_TRUE(wrong["strikeout"].toBool());
    EXPECT_EQ(wrong["color"].toString(), "#ff0000");
    EXPECT_EQ(ControlsOfLine(judged, 7).value(0)["font"].toObject()["color"].toString(), "#36b336");
    const QImage solved(QString::fromStdString(title.Path("vyreseno.png")));
    // After the right answer, tile 2 shows the photograph too, while the remainder column stays
    // dark.
    EXPECT_EQ(solved.pixel(250, 120), photoAt(147, 17));
    EXPECT_EQ(solved.pixelColor(306, 150), QColor(16, 16, 16));

    // The final click at 120,120 goes through the cover to the photograph and opens page ho4.bmp;
    // no message appeared.
    EXPECT_EQ(run.Dump["openPanels"].toArray(), QJsonArray({"ho4.bmp"}));
    EXPECT_TRUE(run.Dump["messages"].toArray().isEmpty());
}

} // namespace
