// The player run headless by a script: the empty window, the start without a title, and the
// exit codes.
#include "support/PlayerRun.h"

#include <QImage>
#include <QJsonArray>
#include <filesystem>
#include <gtest/gtest.h>

// With the media folder removed the player refuses the folder, writes one line and ends with
// status 1 before the script runs, so no dump file exists.
TEST(Driver, NoTitleEndsTheRunWithOneLineNamingTheFolder) {
    TitleFixture empty; // no media/defin1.htm
    std::filesystem::remove_all(empty.Path("media"));
    const PlayerRun run = RunPlayer(empty.Dir(), "dump {dump}\n");
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.StdErr.toStdString(),
              "sibrena: " + empty.Dir() + "/ holds no media/defin1.htm, so it is no title\n");
    EXPECT_TRUE(run.Dump.isEmpty()); // nothing ran
}

// A picture file that is missing makes the start fail with one message; the script still runs, but
// the exit status is 1.
TEST(Driver, AStartThatFailedRunsTheScriptButEndsWithAFailure) {
    TitleFixture title;
    title.WriteDefinition("<page pagename=\"a\">\n<img src=\"chybi.bmp\">\n</page>\n");
    const PlayerRun run = RunPlayer(title.Dir(), "dump {dump}\n");
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Dump["messages"].toArray().size(), 1);
    EXPECT_TRUE(run.StdErr.contains("did not start")) << run.StdErr.toStdString();
    // The window's own close button ends the run, which still failed.
    const PlayerRun closed = RunPlayer(title.Dir(), "click 510 455\ndump {dump}\n");
    EXPECT_EQ(closed.ExitCode, 1);
    EXPECT_TRUE(closed.Dump.isEmpty()); // the run ended before the dump
}

TEST(Driver, MalformedScriptStopsWithItsLineNumber) {
    TitleFixture title;
    title.WriteDefinition("<page pagename=\"a\">\n</page>\n");
    const PlayerRun run = RunPlayer(title.Dir(), "advance 10\nclick 1\n");
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_TRUE(run.StdErr.contains("line 2")) << run.StdErr.toStdString();
}

// Even an empty page has the fixed controls and timers, a 1024 by 768 window and a silver
// background in the screenshot.
TEST(Driver, DumpListsTheFixedControlsAndTimers) {
    TitleFixture title;
    title.WriteDefinition("<page pagename=\"a\">\n</page>\n");
    const PlayerRun run = RunPlayer(title.Dir(), "shot {dir}/shot.png\ndump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    const QJsonObject window = run.Dump["window"].toObject();
    EXPECT_EQ(window["width"].toInt(), 1024);
    EXPECT_EQ(window["height"].toInt(), 768);
    QStringList ids;
    for (const auto& c : run.Dump["controls"].toArray())
        ids << c.toObject()["id"].toString();
    for (const char* id : {"Image1", "Label1", "Panel1", "Image2", "Button1", "Button2", "Edit1"}) {
        EXPECT_TRUE(ids.contains(id)) << id;
    }
    const QJsonObject timers = run.Dump["timers"].toObject();
    EXPECT_EQ(timers["Timer1"].toObject()["handler"].toString(), "vyvolej_pozdeji");
    EXPECT_EQ(timers["Timer3"].toObject()["interval"].toInt(), 1000);
    const QImage shot(QString::fromStdString(title.Path("shot.png")));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), QSize(1024, 768));
    EXPECT_EQ(shot.pixelColor(900, 700), QColor(192, 192, 192)); // silver
}
