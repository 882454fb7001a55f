// The demo title played through the driver: every page and panel page opens without a message,
// and the main interactions of each page change what the state dump shows.
#include "support/PlayerRun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The title directory every run plays, taken from the build macro; the worksheet test also reads
// dokumenty/reka.pdf under it.
const std::string kTitle = SIBRENA_BINARY_DIR;

// Copies each entry of the dump's "controls" array as an object, keeping array order; a dump
// without that array yields an empty list, so every helper below then finds nothing.
QList<QJsonObject> Controls(const QJsonObject& dump) {
    QList<QJsonObject> all;
    for (const auto& c : dump["controls"].toArray())
        all << c.toObject();
    return all;
}

// Text labels with that caption, in the order they were built.
QList<QJsonObject> Labels(const QJsonObject& dump, const char* caption) {
    QList<QJsonObject> found;
    for (const QJsonObject& c : Controls(dump)) {
        if (c["caption"].toString() == QString::fromUtf8(caption)) found << c;
    }
    return found;
}

// True when any label with exactly this caption is visible; the default left of -1 accepts any
// position, otherwise left must match exactly, which pins a caption that appears in several places
// to one of them.
bool LabelVisible(const QJsonObject& dump, const char* caption, int left = -1) {
    for (const QJsonObject& c : Labels(dump, caption)) {
        if ((left < 0 || c["left"].toInt() == left) && c["visible"].toBool()) return true;
    }
    return false;
}

// Pictures of one size, in the order they were built, as a string of 1 (shown) and 0.
std::string ShownPictures(const QJsonObject& dump, int width, int height) {
    std::string shown;
    for (const QJsonObject& c : Controls(dump)) {
        // Only controls whose id starts with "Images[" count, so the string has one character per
        // such picture of the size, e.g. "0000000001" means ten pictures with only the tenth
        // shown.
        if (c["id"].toString().startsWith("Images[") && c["width"].toInt() == width &&
            c["height"].toInt() == height) {
            shown += c["visible"].toBool() ? '1' : '0';
        }
    }
    return shown;
}

// Returns the first label with the caption at exactly this top; with none it returns an empty
// object, whose "left" then reads 0.
QJsonObject LabelAt(const QJsonObject& dump, const char* caption, int top) {
    for (const QJsonObject& c : Labels(dump, caption)) {
        if (c["top"].toInt() == top) return c;
    }
    return {};
}

// Matches on a caption prefix, so only the start of a longer text has to be written in the checks.
bool ShownStartingWith(const QJsonObject& dump, const char* start) {
    for (const QJsonObject& c : Controls(dump)) {
        if (c["caption"].toString().startsWith(QString::fromUtf8(start)) && c["visible"].toBool())
            return true;
    }
    return false;
}

// Unlike ShownPictures, any id matches; an empty result reads "visible" as false, so a missing
// picture fails the check instead of passing.
QJsonObject Picture(const QJsonObject& dump, int width, int height) {
    for (const QJsonObject& c : Controls(dump)) {
        if (c["width"].toInt() == width && c["height"].toInt() == height) return c;
    }
    return {};
}

} // namespace

// One run walks all pages: each "run ns-<page>" is followed by advance 50 and a dump into a file
// named after the page, then the four panels are opened on the floodplain page and the final dump
// goes to {dump}, which comes back as run.Dump.
TEST(DemoWalk, EveryPageAndPanelPageOpensWithoutAMessage) {
    const char* pages[] = {"pramen",       "hornitok",    "strednitok", "dolnitok", "luzniles",
                           "galerie",      "zivocichove", "film",       "odkazy",   "kviz",
                           "poznejstromy", "potravnisit", "uvod"};
    const char* panels[] = {"infobobr", "infolednacek", "infodub", "infovrba"};
    QTemporaryDir work;
    std::string script = "dump " + work.filePath("start.json").toStdString() + "\n";
    for (const char* page : pages) {
        script += std::string("run ns-") + page + "\nadvance 50\ndump " +
                  work.filePath(page).toStdString() + ".json\n";
    }
    // The panelon runs follow each other with no advance in between, so all four panels are open
    // together in the final dump, which the count of 4 below relies on.
    script += "run ns-luzniles\nadvance 50\n";
    for (const char* panel : panels)
        script += std::string("run panelon-") + panel + "\n";
    script += "dump {dump}\n";
    const PlayerRun run = RunPlayer(kTitle, script);
    // Stops the test on a failed run, printing its stderr, before any of the dump files are read.
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();

    const QJsonObject start = ReadDumpFile(work.filePath("start.json"));
    // Before any command the title stands on "uvod"; the walk also ends on it, as the last entry
    // of pages.
    EXPECT_EQ(start["page"]["name"].toString(), "uvod");
    for (const char* page : pages) {
        const QJsonObject dump = ReadDumpFile(work.filePath(page) + ".json");
        EXPECT_EQ(dump["page"]["name"].toString(), page);
    }
    EXPECT_EQ(run.Dump["openPanels"].toArray().size(), 4);
    // On failure the final dump's messages are printed as JSON so the offending text is visible.
    EXPECT_TRUE(run.Dump["messages"].toArray().isEmpty())
        << QJsonDocument(run.Dump["messages"].toArray()).toJson().toStdString();
}

// Each case is a fresh player run of its own script plus a final dump, and its check inspects only
// that dump; SCOPED_TRACE puts the case's description on every failure inside it.
TEST(DemoWalk, InteractionsChangeTheDump) {
    using Check = std::function<void(const QJsonObject&)>;
    const struct {
        const char* what;
        std::string script;
        Check check;
    } cases[] = {
        {"a menu item underlines itself under the pointer", "hover 150 280\n",
         [](const QJsonObject& d) {
             // Hovering at 150,280 over the menu item must switch its font to underlined and to
             // this colour.
             const QJsonObject font = Labels(d, "Pramen a studánka")[0]["font"].toObject();
             EXPECT_TRUE(font["underline"].toBool());
             EXPECT_EQ(font["color"].toString(), "#0a7fc1");
         }},
        {"the kingfisher says hello", "click 340 220\n",
         [](const QJsonObject& d) {
             EXPECT_TRUE(ShownStartingWith(d, "Ahoj!"));
             EXPECT_TRUE(Picture(d, 240, 80)["visible"].toBool());
         }},
        {"the menu switches pages", "click 150 280\nadvance 20\n",
         [](const QJsonObject& d) { EXPECT_EQ(d["page"]["name"].toString(), "pramen"); }},
        {"drops fill the well to the top and show the badge",
         "run ns-pramen\nadvance 20\n" +
             [] {
                 // Ten clicks on the same point of the well, built by an immediately called lambda
                 // so the script stays one string.
                 std::string clicks;
                 for (int i = 0; i < 10; ++i)
                     clicks += "click 938 470\n";
                 return clicks;
             }(),
         [](const QJsonObject& d) {
             // Ten well pictures of 300x260 after ten drops: only the last, full one is shown.
             EXPECT_EQ(ShownPictures(d, 300, 260), "0000000001");
             EXPECT_TRUE(Picture(d, 280, 64)["visible"].toBool()); // the badge
         }},
        {"one animation at a time in the torrent", "run ns-hornitok\nadvance 20\nclick 800 139\n",
         [](const QJsonObject& d) {
             // The three sizes are concatenated in this order and must read "010": three pictures
             // in all, and only the second is shown after the click.
             EXPECT_EQ(ShownPictures(d, 320, 180) + ShownPictures(d, 200, 180) +
                           ShownPictures(d, 260, 180),
                       "010");
         }},
        {"the second layer comes up with its text",
         "run ns-strednitok\nadvance 20\nclick 231 529\n",
         [](const QJsonObject& d) {
             EXPECT_EQ(ShownPictures(d, 620, 420), "001"); // key, above, below
             EXPECT_TRUE(ShownStartingWith(d, "Pod hladinou:"));
             EXPECT_FALSE(ShownStartingWith(d, "Nad hladinou:"));
         }},
        {"holding the right arrow scrolls the strip and its labels",
         "run ns-dolnitok\nadvance 20\npress 1010 440\nadvance 500\nrelease 1010 440\n"
         "advance 200\n",
         [](const QJsonObject& d) {
             // The 2400-wide strip starts at left 28, so after holding the arrow for 500 ms it
             // must have moved more than 15*5 = 75 pixels left, below -47.
             const int left = Picture(d, 2400, 300)["left"].toInt();
             EXPECT_LT(left, 28 - 15 * 5);
             // The label moves by the same offset as the strip from its start at 68: a strip at
             // left -100 puts it at 68 - 128 = -60.
             EXPECT_EQ(LabelAt(d, "Pramen", 302)["left"].toInt(), 68 + left - 28);
             EXPECT_EQ(ShownPictures(d, 28, 300), "11"); // both arrows
             // After the release and 200 ms more the timer that drove the scrolling must be
             // stopped.
             EXPECT_FALSE(d["timers"]["Timer4"]["enabled"].toBool());
         }},
        {"an info marker opens a panel page", "run ns-luzniles\nadvance 20\nclick 578 618\n",
         [](const QJsonObject& d) {
             EXPECT_EQ(d["openPanels"].toArray().size(), 1);
             // The panel's title label sits at left 170; the closing case checks the same label is
             // hidden again.
             EXPECT_TRUE(LabelVisible(d, "Bobr evropský", 170));
         }},
        {"the cross of a panel page closes it",
         "run ns-luzniles\nadvance 20\nclick 578 618\nclick 968 132\nadvance 20\n",
         [](const QJsonObject& d) {
             EXPECT_TRUE(d["openPanels"].toArray().isEmpty());
             EXPECT_FALSE(LabelVisible(d, "Bobr evropský", 170));
         }},
        {"the gallery steps round with its captions",
         "run ns-galerie\nadvance 20\nclick 876 280\nclick 148 280\nclick 148 280\n",
         [](const QJsonObject& d) {
             // One step right and two left must end on the last of the eight gallery pictures,
             // with the caption of that picture shown and the first caption hidden.
             EXPECT_EQ(ShownPictures(d, 640, 400), "00000001");
             EXPECT_TRUE(LabelVisible(d, "Dolní tok a lužní les"));
             EXPECT_FALSE(LabelVisible(d, "Pramen", 192));
         }},
        {"a gallery picture opens in the viewer", "run ns-galerie\nadvance 20\nclick 500 280\n",
         [](const QJsonObject& d) {
             EXPECT_TRUE(DumpControlById(d, "Panel1")["visible"].toBool());
             // The viewer's picture is shown at a width of 960.
             EXPECT_EQ(DumpControlById(d, "Image2")["width"].toInt(), 960);
         }},
        {"the start command shows the trout and a click the crayfish",
         "run ns-zivocichove\nadvance 20\nclick 254 190\n",
         [](const QJsonObject& d) {
             // After the click the crayfish caption is visible at left 660 and the trout caption
             // at that position is not.
             EXPECT_TRUE(LabelVisible(d, "Rak říční", 660));
             EXPECT_FALSE(LabelVisible(d, "Pstruh obecný", 660));
         }},
        {"chapters appear as the film runs and a click jumps",
         "run ns-film\nadvance 20\nadvance 5000\nclick 140 503\nclick 507 637\n",
         [](const QJsonObject& d) {
             EXPECT_TRUE(LabelVisible(d, "1. Pramen"));
             EXPECT_FALSE(LabelVisible(d, "4. Dolní tok"));
             const QJsonObject film = DumpControlById(d, "FlashPlayers[0]");
             // The click on the chapter must have jumped the film to frame 60, shown at a width of
             // 960.
             EXPECT_EQ(film["flash"]["frame"].toInt(), 60);
             EXPECT_EQ(film["width"].toInt(), 960);
         }},
        {"the worksheet and a web page are handed to the shell",
         "run ns-odkazy\nadvance 20\nclick 200 242\nclick 572 164\nclick 100 432\n",
         [](const QJsonObject& d) {
             const QJsonArray opened = d["opened"].toArray();
             // ASSERT rather than EXPECT, so opened[1] is never read from a shorter array; three
             // clicks but only two openings, since the third toggles the credits.
             ASSERT_EQ(opened.size(), 2);
             EXPECT_TRUE(opened[0].toString().endsWith("reka.pdf"))
                 << opened[0].toString().toStdString();
             EXPECT_EQ(opened[1].toString(), "http://www.chmi.cz");
             EXPECT_FALSE(ShownStartingWith(d, "Řeka – od pramene")); // the credits toggled off
         }},
        {"the food web connects the crayfish to the trout that eats it",
         "run ns-zivocichove\nadvance 20\nclick 480 98\nadvance 20\n"
         "drag 160 452 250 314\n",
         [](const QJsonObject& d) {
             const QJsonObject game = d["exercises"]["connectingPairs"].toObject();
             // The click at 480,98 must have switched to the food web page before the drag from
             // the crayfish to the trout.
             EXPECT_EQ(d["page"]["name"].toString(), "potravnisit");
             EXPECT_EQ(game["items"].toArray().size(), 9);
             EXPECT_EQ(game["selected"].toInt(), 0);
             EXPECT_EQ(game["repainted"]["width"].toInt(), 700); // the release shows the canvas
         }},
        {"the window controls pin and minimise the window", "click 932 32\nclick 966 32\n",
         [](const QJsonObject& d) {
             EXPECT_TRUE(d["window"]["stayOnTop"].toBool());
             EXPECT_TRUE(d["window"]["minimized"].toBool());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case's script gets the final dump appended, so its check always sees the state
        // after the last command.
        const PlayerRun run = RunPlayer(kTitle, c.script + "dump {dump}\n");
        ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
        // No case may raise a message, whatever its own check looks at.
        EXPECT_TRUE(run.Dump["messages"].toArray().isEmpty());
        c.check(run.Dump);
    }
}

TEST(DemoWalk, TheWorksheetIsSavedWhereTheUserChooses) {
    QTemporaryDir target;
    const QString copy = target.filePath("list.pdf");
    // The answer command is given before the click so the save the click starts goes to the chosen
    // path.
    const PlayerRun run = RunPlayer(kTitle, "run ns-odkazy\nadvance 20\nanswer " +
                                                copy.toStdString() + "\nclick 200 322\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    QFile saved(copy), original(QString::fromStdString(kTitle) + "/dokumenty/reka.pdf");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The saved copy must equal the title's worksheet byte for byte.
    EXPECT_EQ(saved.readAll(), original.readAll());
}

TEST(DemoWalk, TheCloseButtonEndsTheRun) {
    const PlayerRun run =
        RunPlayer(kTitle, "run ns-galerie\nadvance 20\nclick 1000 32\ndump {dump}\n");
    EXPECT_EQ(run.ExitCode, 0);
    // The close click ends the run with exit code 0, so the following dump command never writes
    // anything.
    EXPECT_TRUE(run.Dump.isEmpty()); // the run ended before the dump
}
