// The demo's photo games played through the driver: the puzzle deals its pieces and runs its
// clock, the uncovering game judges its answers and opens the photograph's panel page, and every
// photograph of the lists has its panel page.
#include "support/PlayerRun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The demo title folder that the build lays out; the list files are read from its "hry" folder.
const std::string kTitle = SIBRENA_BINARY_DIR;

// The file is read as Latin-1 and split at line feeds, with empty lines dropped. A missing file
// gives an empty list, which the count check in EveryPhotographHasItsPanelPage then rejects.
QStringList ListEntries(const char* name) {
    QFile file(QString::fromStdString(kTitle) + "/hry/" + name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The visible control whose caption is given.
const QJsonObject Caption(const QJsonObject& dump, const QString& caption) {
    // The first control with that caption wins. With no match the result is an empty object, so
    // the checks fail on missing keys instead of crashing.
    const QJsonArray controls = dump["controls"].toArray();
    for (const QJsonValue& c : controls) {
        const QJsonObject control = c.toObject();
        if (control["caption"].toString() == caption) return control;
    }
    return {};
}

TEST(DemoGames, ThePuzzleDealsItsPiecesAndRunsItsClock) {
    QTemporaryDir work;
    // "--seed 3" fixes the deal. The state just after the page is built goes to its own file
    // before the click, and the final state is taken after 3.7 s of player time.
    const PlayerRun run = RunPlayer(kTitle,
                                    "run ns-skladacka\nadvance 50\n"
                                    "dump " +
                                        work.filePath("postaveno.json").toStdString() +
                                        "\nclick 90 490\nadvance 3700\ndump {dump}\n",
                                    {"--seed", "3"});
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    // An empty "messages" array means the run showed no message box.
    EXPECT_TRUE(run.Dump["messages"].toArray().isEmpty())
        << QJsonDocument(run.Dump["messages"].toArray()).toJson().toStdString();
    const QJsonObject built = ReadDumpFile(work.filePath("postaveno.json"));
    EXPECT_EQ(built["page"]["name"].toString(), "skladacka");
    const QJsonObject puzzle = run.Dump["exercises"]["puzzle"].toObject();
    EXPECT_EQ(puzzle["PictureList"].toArray().size(), 10);
    EXPECT_EQ(puzzle["PuzzleCells"]["N"].toInt(), 6);
    EXPECT_TRUE(run.Dump["timers"]["Timer2"]["enabled"].toBool());
    // The clock ticks every 900 ms: the tick at 3.6 s reads three whole seconds.
    EXPECT_FALSE(Caption(run.Dump, "ČAS: 00:03").isEmpty());
}

TEST(DemoGames, TheUncoveringGameJudgesItsAnswers) {
    // Clicks are screen coordinates on the page, so moving any of these controls in the demo
    // breaks this test.
    const PlayerRun run = RunPlayer(kTitle,
                                    "run ns-odkryvacka\nadvance 50\n"
                                    "click 90 490\n"  // 3 x 2
                                    "click 60 130\n"  // the first tile
                                    "click 590 160\n" // Skorec vodní: wrong
                                    "click 590 196\n" // Ledňáček říční: right
                                    "click 200 300\n" // the photograph
                                    "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    EXPECT_TRUE(run.Dump["messages"].toArray().isEmpty())
        << QJsonDocument(run.Dump["messages"].toArray()).toJson().toStdString();
    EXPECT_EQ(run.Dump["exercises"]["uncovering"]["UncoveredCount"].toInt(), 1);
    EXPECT_TRUE(Caption(run.Dump, "Skorec vodní")["font"]["strikeout"].toBool());
    EXPECT_EQ(Caption(run.Dump, "Ledňáček říční")["font"]["color"].toString(), "#36b336");
    // Clicking the photograph opens only that photograph's panel, named after its file.
    EXPECT_EQ(run.Dump["openPanels"].toArray(), QJsonArray({"st2.jpg"}));
}

// Every photograph named in either list must have its own panel page, which "panelon-" plus the
// file name opens.
TEST(DemoGames, EveryPhotographHasItsPanelPage) {
    QStringList photos;
    // trimmed() also removes a carriage return left by CRLF line ends, which would otherwise end
    // up in the page name.
    for (const QString& entry : ListEntries("skladacka.lst") + ListEntries("odkryvacka.lst"))
        photos << entry.trimmed();
    // A photograph listed in both files is opened once, so the panel count below can equal the
    // list size.
    photos.removeDuplicates();
    ASSERT_GE(photos.size(), 10);
    std::string script = "run ns-skladacka\nadvance 50\n";
    for (const QString& photo : photos)
        script += "run panelon-" + photo.toStdString() + "\n";
    script += "dump {dump}\n";
    const PlayerRun run = RunPlayer(kTitle, script);
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    EXPECT_TRUE(run.Dump["messages"].toArray().isEmpty())
        << QJsonDocument(run.Dump["messages"].toArray()).toJson().toStdString();
    // Every panel page exists and stays open, so one panel is counted per photograph.
    EXPECT_EQ(run.Dump["openPanels"].toArray().size(), photos.size());
}

} // namespace
