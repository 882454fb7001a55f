// The program from a shell: statuses and the one line it says when it cannot play, the title
// folder named in any of its forms, and the authors' warnings.
#include "support/PlayerRun.h"

#include <QImage>
#include <QJsonArray>
#include <gtest/gtest.h>

namespace {
// Converts fixture paths into Qt argument strings.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
// The lines of standard error that speak to authors (Qt may add its own complaints).
std::string AuthorLines(const QString& err) {
    // Lines keep their order and each ends in a newline, so the expected text can be compared as
    // one block; no matching line gives an empty string.
    std::string lines;
    for (const QString& line : err.split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith("media/")) lines += line.toStdString() + "\n";
    }
    return lines;
}
} // namespace

// Usage mistakes (an unknown option, a bad scale, two folders) end with status 2; a title that
// cannot be played ends with 1. In every case standard output stays empty.
TEST(CommandLineRun, FailuresEndWithOneLineAndANonZeroStatus) {
    TitleFixture title;
    title.WriteDefinition("<page pagename=\"a\">\n</page>\n");
    TitleFixture empty;
    // The expected message puts a slash after the folder path.
    const std::string noTitle =
        "sibrena: " + empty.Dir() + "/ holds no media/defin1.htm, so it is no title\n";
    struct Case {
        QStringList args;
        int status;
        std::string err;
    } cases[] = {
        {{"--titel", Q(title.Dir())}, 2, "sibrena: unknown option '--titel'; see sibrena --help\n"},
        {{"--scale", "1.5.2"},
         2,
         "sibrena: --scale needs a factor from 0.25 to 8, not '1.5.2'; see sibrena --help\n"},
        {{Q(title.Dir()), Q(empty.Dir())},
         2,
         "sibrena: the title folder is given twice ('" + title.Dir() + "' and '" + empty.Dir() +
             "'); see sibrena --help\n"},
        // No display: a window cannot open, whatever the title.
        {{Q(empty.Dir())}, 1, noTitle},
        {{Q(title.Dir())},
         1,
         "sibrena: no display to show the window on (DISPLAY is not set); --script and --check "
         "need none\n"},
        {{Q(empty.Dir()), "--script", "/nonexistent"}, 1, noTitle},
        {{Q(empty.Path("chybi")), "--script", "/nonexistent"},
         1,
         "sibrena: " + empty.Path("chybi") + "/ does not exist\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunWithoutDisplay(c.args);
        EXPECT_EQ(run.ExitCode, c.status) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.Err, c.err);
        EXPECT_EQ(run.Out, "");
    }
    // The whole usage only when asked for.
    const ProgramRun help = RunWithoutDisplay({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_NE(help.Out.find("--warnings"), std::string::npos);
}

TEST(CommandLineRun, TheTitleMayBeNamedByItsMediaFolderOrItsDefinitionFile) {
    TitleFixture title;
    title.WriteDefinition("<page pagename=\"uvod\">\n</page>\n");
    // Each suffix names the same title: the folder, its media subfolder or the definition file
    // itself.
    for (const char* named : {"", "/media", "/media/defin1.htm"}) {
        // A fresh work folder in each pass keeps a dump left from an earlier pass from satisfying
        // the check.
        TitleFixture work;
        work.Write("script.txt", "dump " + work.Path("dump.json") + "\n");
        const ProgramRun run =
            RunWithoutDisplay({Q(title.Dir() + named), "--script", Q(work.Path("script.txt"))});
        EXPECT_EQ(run.ExitCode, 0) << named << run.Err;
        EXPECT_EQ(ReadDumpFile(Q(work.Path("dump.json")))["page"].toObject()["name"].toString(),
                  "uvod")
            << named;
    }
}

TEST(CommandLineRun, WarningsSayWhatTheTitleGetsWrongOnceEach) {
    TitleFixture title;
    title.WriteDefinition(
        "<page pagename=\"a\">\n"
        "<img src=\"r.bmp\" pozice=\"10,x\" onclick=\"onobr-nikde-znak\">\n"
        "<img src=\"r.bmp\" pozice=\"100,10\" name=\"znak\" onclick=\"ukazhlavu\">\n"
        "<img src=\"r.bmp\" pozice=\"200,10\" onclick=\"ns-nikam\">\n"
        "<img src=\"r.bmp\" pozice=\"300,10\" onclick=\"spustifile-chybi.pdf\">\n"
        "<text obsah=\"t\" pozice=\"400,10\" parent=\"zadny\">\n"
        "</page>\n");
    // Every picture is a 40 by 40 red bitmap, so each one has an area the scripted clicks can hit.
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    title.WriteImage("r.bmp", red, "BMP");
    const std::string clicks = "click 20 20\nclick 120 20\nclick 220 20\nadvance 10\n"
                               "click 320 20\n";
    const PlayerRun warned = RunPlayer(title.Dir(), clicks + clicks, {"--warnings"});
    EXPECT_EQ(warned.ExitCode, 0) << warned.StdErr.toStdString();
    EXPECT_EQ(AuthorLines(warned.StdErr),
              "media/defin1.htm:2: malformed number list '10,x' in pozice: item 'x' is not an "
              "integer\n"
              "media/defin1.htm:6: parent 'zadny' names no panel on page 'a'\n"
              "media/defin1.htm:2: no object named 'nikde' on page 'a'\n"
              "media/defin1.htm:3: unknown command 'ukazhlavu'\n"
              "media/defin1.htm:4: command 'ns' names page 'nikam', which does not exist\n"
              "media/defin1.htm:5: file 'chybi.pdf' does not exist\n");
    // The learner sees nothing of it, with or without the option.
    const PlayerRun quiet = RunPlayer(title.Dir(), clicks + "dump {dump}\n");
    EXPECT_EQ(quiet.ExitCode, 0);
    EXPECT_EQ(AuthorLines(quiet.StdErr), "");
    EXPECT_TRUE(quiet.Dump["messages"].toArray().isEmpty());
}
