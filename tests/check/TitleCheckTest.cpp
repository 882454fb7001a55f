/*
 * Tests the title checker in two ways: by calling check::CheckTitle on a folder that a
 * TitleFixture fills, and by running the built program with --check and no display. Each test
 * writes a definition file and any pictures, movies or texts it refers to. It then compares the
 * findings, rendered by FindingLine as "file:line: reason", against exact strings, or against
 * prefixes where the reason comes from a reader. The program runs also pin the exit status (0, 1
 * or 2), the findings on standard output and the one-line summary on standard error.
 */
#include "check/TitleCheck.h"

#include "check/ElementRules.h"
#include "exercises/ExerciseTable.h"
#include "page/BuildPage.h"
#include "support/FixtureFiles.h"
#include "support/PlayerRun.h"
#include "swf-writer/SwfBuilder.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// Keeps the checker's own order of findings, so each test compares whole printed lines in
// sequence.
std::vector<std::string> Lines(const std::vector<check::Finding>& findings) {
    std::vector<std::string> lines;
    for (const check::Finding& f : findings)
        lines.push_back(check::FindingLine(f));
    return lines;
}

// The text of a definition file of these lines.
std::string Definition(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\n";
    return text;
}

// A movie whose one frame holds a tag the player does not read (a video stream).
std::string MovieWithSkippedTag() {
    // Tag code 60 with ten zero bytes stands for the video stream; the first test expects its
    // finding to name DefineVideoStream.
    movie::SwfBuilder b(20, 20, 12);
    b.RawTag(60, QByteArray(10, '\0'));
    b.ShowFrame();
    return b.Finish().toStdString();
}

// A title with one fault of every kind the check knows, each on its own line.
void WriteBrokenTitle(TitleFixture& title) {
    // The one sound picture; most lines refer to it so that each line raises only the fault it was
    // written for.
    title.WriteImage("obr/a.bmp", Solid(4, 4, Qt::red), "BMP");
    title.Write("obr/rozbity.bmp", "BM but not a picture", true);
    title.Write("media/film.swf", MovieWithSkippedTag(), true);
    title.Write("texty/otazky.txt", "bez hlavičky\n");
    title.WriteDefinition(Definition({
        /* 1 */ "<page pagename=\"uvod\" src=\"obr/a.bmp\">",
        /* 2 */ "<img src=\"obr/a.bmp\" pozicee=\"1,2\" name=\"a\">",
        /* 3 */ "<obrazek src=\"obr/a.bmp\">",
        /* 4 */ "<text obsah=\"x\" pozice=\"10,x\">",
        /* 5 */ "<zastupcepatra src=\"obr/a.bmp\" pozice=\"1,1\" druh=\"jedna\" vrstva=\"1\">",
        /* 6 */ "<img src=\"OBR/chybi.bmp\">",
        /* 7 */ "<img src=\"obr/rozbity.bmp\">",
        /* 8 */ "<otazky src=\"texty/otazky.txt\">",
        /* 9 */ "<text obsah=\"z\" onclick=\"ns-nikde\">",
        /* 10 */ "<text obsah=\"w\" onclick=\"onobr-a-duch\">",
        /* 11 */ "<text obsah=\"v\" onclick=\"Onobr-a\" onover=\"ns-druha\">",
        /* 12 */ "<img src=\"obr/a.bmp\" onover=\"onobr-a\" parent=\"a\">",
        /* 13 */ "<flash src=\"media/film.swf\" pozice=\"0,0\" velikost=\"20,20\">",
        /* 14 */ "<text obsah=\"c\" color=\"modra\" obsah=\"d\">",
        /* 15 */ "</page>",
        /* 16 */ "<page pagename=\"druha\">",
        /* 17 */ "<page pagename=\"ztracena\">",
        /* 18 */ "</page>",
        /* 19 */ "</page>",
        /* 20 */ "<page pagename=\"Druha\">",
        /* 21 */ "<odpoved name=\"odp1\" pozice=\"1,1\" velikost=\"2,2\">", // a data line
        /* 22 */ "</page>",
    }));
}

// Findings come sorted by line; where one line has two (12 and 14), they keep the order listed
// here.
TEST(TitleCheck, NamesEveryKindOfFaultAtItsFileAndLine) {
    TitleFixture title;
    WriteBrokenTitle(title);
    const std::vector<std::string> lines = Lines(check::CheckTitle(title.Dir()));
    const std::string f = "media/defin1.htm:";
    const std::vector<std::string> expected = {
        f + "2: unknown attribute 'pozicee' on <img",
        f + "3: unknown tag '<obrazek'",
        f + "4: malformed number list '10,x' in pozice: item 'x' is not an integer",
        f + "5: 'jedna' in druh is not an integer",
        f + "6: file 'OBR/chybi.bmp' does not exist",
        f + "7: picture 'obr/rozbity.bmp' cannot be decoded: ",
        f + "8: file 'texty/otazky.txt' cannot be read: ",
        f + "9: command 'ns' names page 'nikde', which does not exist",
        f + "10: no object named 'duch' on page 'uvod'",
        f + "11: unknown command 'Onobr'",
        f + "12: unknown attribute 'onover' on <img",
        f + "12: parent 'a' names no panel defined before it on page 'uvod'",
        f + "13: movie 'media/film.swf' has features the player skips: ",
        f + "14: 'modra' in color is not a colour (#RRGGBB)",
        f + "14: attribute 'obsah' is given twice; the player reads the first",
        f + "16: page 'druha' is never closed: no </page before the next <page",
        f + "17: page 'ztracena' is not reached by any \"ns\" or \"panelon\" command",
        f + "19: </page without an open <page",
        f + "20: page name 'druha' is already the name of the page at line 16; this page "
            "cannot be reached",
    };
    // ASSERT stops the test before the loop could index past the end of a shorter result; on a
    // mismatch it prints every line.
    ASSERT_EQ(lines.size(), expected.size()) << testing::PrintToString(lines);
    // An entry that ends in a space is a prefix: rfind from position 0 can only match at the
    // start, so equality with 0 means "begins with".
    for (std::size_t k = 0; k < expected.size(); ++k) {
        // The last three reasons are the reader's own words; the rest is exact.
        if (expected[k].back() == ' ')
            EXPECT_EQ(lines[k].rfind(expected[k], 0), 0u) << lines[k];
        else
            EXPECT_EQ(lines[k], expected[k]);
    }
    EXPECT_NE(lines[12].find("DefineVideoStream"), std::string::npos) << lines[12];
}

TEST(TitleCheck, FollowsInclusionsAndPanelsToTheLinesAndPagesTheyReach) {
    TitleFixture title;
    title.WriteDefinition(Definition({
        /* 1 */ "<page pagename=\"uvod\">",
        /* 2 */ "<text obsah=\"d\" onclick=\"ns-hlavni\">",
        /* 3 */ "</page>",
        /* 4 */ "<page pagename=\"lista\">",
        // A shared control: its name is looked for on each page it is copied into.
        /* 5 */ "<text obsah=\"?\" onclick=\"onoffobr-napoveda\">",
        /* 6 */ "</page>",
        /* 7 */ "<page pagename=\"hlavni\">",
        /* 8 */ "<vlozstranu pagename=\"lista\">",
        /* 9 */ "<text obsah=\"n\" name=\"napoveda\" onclick=\"panelon-okno\">",
        /* 10 */ "<text obsah=\"d\" onclick=\"ns-pozdeji\">",
        /* 11 */ "<vlozstranu pagename=\"pozdeji\">",
        /* 12 */ "</page>",
        /* 13 */ "<page pagename=\"okno\">",
        // A panel page's commands look on the page under it, not on the panel itself.
        /* 14 */ "<text obsah=\"x\" name=\"zavri\" onclick=\"offobr-napoveda-zavri\">",
        /* 15 */ "</page>",
        /* 16 */ "<page pagename=\"pozdeji\">",
        /* 17 */ "<vlozstranu pagename=\"lista\">",
        /* 18 */ "</page>",
    }));
    const std::string f = "media/defin1.htm:";
    EXPECT_EQ(Lines(check::CheckTitle(title.Dir())),
              (std::vector<std::string>{
                  f + "5: no object named 'napoveda' on page 'pozdeji'",
                  f + "11: page 'pozdeji' stands later in the file; only an earlier page can be "
                      "included",
                  f + "14: no object named 'zavri' on page 'hlavni'",
              }));
}

// Covers the numbers the exercise elements take from names and attributes, and the limits on the
// size of a picture.
TEST(TitleCheck, ChecksEveryNumberTheExercisesReadAndThePictureLimit) {
    TitleFixture title;
    title.WriteImage("obr/a.bmp", Solid(4, 4, Qt::red), "BMP");
    title.Write("media/film.swf", MakeSwf(20, 20, 12, 1), true);
    title.WriteDefinition(Definition({
        /* 1 */ "<page pagename=\"uvod\">",
        /* 2 */ "<flash src=\"media/film.swf\" pozice=\"0,0\" velikost=\"20,20\" frame=\"1a\">",
        /* 3 */ "<odpoved name=\"odpA\" pozice=\"1,1\" velikost=\"2,2\">",
        /* 4 */ "<zastupcepresun src=\"obr/a.bmp\" name1=\"jedna\" name2=\"luzn2\">",
        /* 5 */ "<img src=\"obr/a.bmp\" stredni=\"x\" onup=\"vyhodnotstredni\" presouvani=\"on\">",
        /* 6 */ "<puzzle src=\"seznam.txt\" pozice=\"0,0\" velikost=\"60000,60000\">",
        /* 7 */ "<img src=\"obr/a.bmp\" velikost=\"10000,10000\" name1=\"odp2\">",
        /* 8 */ "<puzzlevstup pozice=\"0,0\" velikost=\"60000,60000\">",
        /* 9 */ "</page>",
    }));
    title.Write("seznam.txt", "a.bmp\r\n");
    title.WriteImage("hry/foto/a.bmp", Solid(4, 4, Qt::red), "BMP");
    const std::string f = "media/defin1.htm:";
    const std::vector<std::string> lines = Lines(check::CheckTitle(title.Dir()));
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  f + "2: '1a' in frame is not an integer",
                  f + "3: 'A' in name (the number of an answer slot) is not an integer",
                  f + "4: 'jedna' in name1 (the number of a floodplain item) is not an integer",
                  f + "5: 'x' in stredni (the class of a relation grid card) is not an integer",
                  f + "6: '60000,60000' in velikost: a picture of 60000 x 60000 pixels is larger "
                      "than 16384 pixels a side; the player refuses to make it",
                  f + "7: '10000,10000' in velikost: a picture of 10000 x 10000 pixels needs more "
                      "than 256 MiB; the player refuses to make it",
              }))
        << testing::PrintToString(lines);
}

TEST(TitleCheck, SaysWhereATextSavedAsUtf8ShowsItWithTheFix) {
    TitleFixture title;
    // Raw bytes: the definition in UTF-8 without a mark, its second line the first with an
    // accent; a text file with a byte-order mark and nothing else outside ASCII.
    title.Write("media/defin1.htm",
                "<page pagename=\"uvod\">\n<text obsah=\"Čáp\">\n<text src=\"texty/a.txt\">\n"
                "<text src=\"texty/b.txt\">\n</page>\n",
                true);
    title.Write("texty/a.txt", "\xEF\xBB\xBFplain\r\n", true);
    // A text in code page 1250 is not mistaken for UTF-8.
    title.Write("texty/b.txt", "P\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd\r\n", true);
    const std::vector<std::string> lines = Lines(check::CheckTitle(title.Dir()));
    ASSERT_EQ(lines.size(), 2u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[0].rfind("media/defin1.htm:2: this line is written in UTF-8; titles are stored "
                             "in code page 1250",
                             0),
              0u)
        << lines[0];
    // Each such finding carries the command that converts the file, with the path relative to the
    // title folder.
    EXPECT_NE(lines[0].find("sibrena-pack --to-cp1250 media/defin1.htm"), std::string::npos);
    EXPECT_EQ(lines[1].rfind("texty/a.txt:1: the file begins with a UTF-8 byte-order mark", 0), 0u)
        << lines[1];
    EXPECT_NE(lines[1].find("sibrena-pack --to-cp1250 texty/a.txt"), std::string::npos);
}

TEST(TitleCheck, KnowsTheAttributesOfEveryElementThePlayerBuilds) {
    // A row that states no attributes of its own would have every attribute of its lines called
    // unknown.
    for (const auto rows :
         {PageElementRows(), std::span<const ElementRow>(ExerciseElementRows())}) {
        for (const ElementRow& row : rows) {
            // Each tag that the page and exercise builders make must have checker rules, or its
            // lines would be called unknown tags.
            ASSERT_NE(check::RulesOf(row.tag), nullptr) << row.tag;
            EXPECT_FALSE(row.groups.empty() && row.own.empty()) << row.tag;
        }
    }
}

// Runs `sibrena --check DIR` with no display at all.
ProgramRun RunCheck(const std::string& dir) {
    // The folder is passed as given, so callers can name the title root, its media folder or the
    // definition file itself.
    return RunWithoutDisplay({"--check", QString::fromStdString(dir)});
}

// Findings go to standard output one per line, the summary goes to standard error, and any finding
// makes the status 1.
TEST(TitleCheck, ProgramPrintsFindingsAndASummaryAndExitsOneWithoutADisplay) {
    TitleFixture title;
    title.WriteDefinition("<page pagename=\"uvod\">\n<img src=\"chybi.gif\">\n"
                          "<img src=\"chybi.gif\" pozice=\"1,x\">\n</page>\n");
    // The definition file itself, or the media folder, names the title as well.
    for (const char* named : {"", "/media", "/media/defin1.htm"}) {
        const ProgramRun run = RunCheck(title.Dir() + named);
        EXPECT_EQ(run.ExitCode, 1) << run.Err;
        EXPECT_EQ(run.Out, "media/defin1.htm:2: file 'chybi.gif' does not exist\n"
                           "media/defin1.htm:3: file 'chybi.gif' does not exist\n"
                           "media/defin1.htm:3: malformed number list '1,x' in pozice: item 'x' "
                           "is not an integer\n")
            << named;
        // The summary counts findings and the files they are in: three in defin1.htm.
        EXPECT_EQ(run.Err, "3 findings in 1 file\n");
    }
}

// A folder with no media/defin1.htm gives status 2, nothing on standard output and one message on
// standard error that ends the folder path with "/".
TEST(TitleCheck, AFolderThatIsNoTitleIsOneLineAndStatusTwo) {
    TitleFixture title;
    const ProgramRun run = RunCheck(title.Dir());
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err,
              "sibrena: " + title.Dir() + "/ holds no media/defin1.htm, so it is no title\n");
}

// The demo title, as the build lays it out next to the player, has nothing to mend.
TEST(TitleCheck, DemoTitleIsClean) {
    // SIBRENA_BINARY_DIR is the folder where the build lays out the player and the demo title;
    // with no findings the status is 0 and only the summary is printed.
    const ProgramRun run = RunCheck(SIBRENA_BINARY_DIR);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "no findings\n");
}

} // namespace
