// The forest storey exercise driven through the player: specimens dragged (and handed over from
// the palette), evaluated, marked (screenshot pixels), solved and slid home by the return
// animation over its 250 ticks.
#include "ForestPictures.h"

#include <QImage>
#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

QJsonObject ControlOfLine(const QJsonObject& dump, int line) {
    return ControlsOfLine(dump, line).value(0);
}

QJsonObject DumpAt(const TitleFixture& title, const char* name) {
    return ReadDumpFile(QString::fromStdString(title.Path(name)));
}

QColor ShotPixel(const TitleFixture& title, const char* name, int x, int y) {
    return QImage(QString::fromStdString(title.Path(name))).pixelColor(x, y);
}

QPoint Position(const QJsonObject& control) {
    return {control["left"].toInt(), control["top"].toInt()};
}

QString Handler(const QJsonObject& control, const char* event) {
    return control["handlers"].toObject()[event].toString();
}

int Layer(const QJsonObject& dump, int line) {
    return dump["lineStates"][QString::number(line)].toArray()[14].toInt();
}

const QColor kGreen(0, 255, 30);
const QColor kRed(255, 0, 0);

// Lines of the one-view forest.
constexpr int kA = 3, kB = 4;
// Lines of the two-view forest.
constexpr int kA2 = 11, kB2 = 12, kLabel2 = 4;

} // namespace

TEST(ForestE2E, OneViewDragEvaluateAndSlideHome) {
    TitleFixture title;
    WriteForestPictures(title);
    title.WriteDefinition(kOneViewForest);
    // Both specimens stand at 597 (100 + 500 - 3); "a" at top 100, "b" at 200. Each is grabbed
    // 23,15 from its corner and dropped with its bottom-left corner in the lower storey, where
    // only "a" belongs.
    const PlayerRun run = RunPlayer(title.Dir(), "drag 620 115 143 235\n"
                                                 "drag 620 215 243 235\n"
                                                 "run vyhodnotles\n"
                                                 "shot {dir}/marks.png\n"
                                                 "dump {dir}/marks.json\n"
                                                 "run spravneles\n"
                                                 "advance 19\n"
                                                 "dump {dir}/before.json\n"
                                                 "advance 1\n"
                                                 "dump {dir}/first.json\n"
                                                 "advance 3100\n"
                                                 "dump {dir}/half.json\n"
                                                 "advance 3125\n"
                                                 "dump {dump}\n"
                                                 "advance 1000\n"
                                                 "shot {dir}/end.png\n"
                                                 "dump {dir}/after.json\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    EXPECT_TRUE(run.Dump["messages"].toArray().isEmpty());

    const QJsonObject marks = DumpAt(title, "marks.json");
    EXPECT_EQ(Position(ControlOfLine(marks, kA)), QPoint(120, 220));
    EXPECT_EQ(Position(ControlOfLine(marks, kB)), QPoint(220, 220));
    EXPECT_EQ(marks["exercises"]["forestStoreys"]["verdicts"].toObject(),
              (QJsonObject{{"3", true}, {"4", false}}));
    EXPECT_EQ(Handler(ControlOfLine(marks, kA), "down"), "vyhodnotOnDown");
    EXPECT_EQ(Handler(ControlOfLine(marks, kA), "move"), "");
    EXPECT_EQ(Handler(ControlOfLine(marks, kB), "down"), "presunMouseDown");
    // The tick of "a" through its (14,16); the cross of "b" through its middle.
    EXPECT_EQ(ShotPixel(title, "marks.png", 120 + 14, 220 + 16), kGreen);
    EXPECT_EQ(ShotPixel(title, "marks.png", 220 + 29, 220 + 15), kRed);

    // "b" slides from 220,220 to 120,120 (its corner to the reference 20,50): the first tick
    // comes after 20 ms, tick 125 (half way) after 20 + 124 x 25 ms, the last after 6245 ms.
    EXPECT_EQ(Position(ControlOfLine(DumpAt(title, "before.json"), kB)), QPoint(220, 220));
    EXPECT_EQ(Position(ControlOfLine(DumpAt(title, "first.json"), kB)), QPoint(220, 220));
    EXPECT_EQ(Position(ControlOfLine(DumpAt(title, "half.json"), kB)), QPoint(170, 170));
    const QJsonObject b = ControlOfLine(run.Dump, kB);
    EXPECT_EQ(Position(b), QPoint(120, 120));
    EXPECT_EQ(Handler(b, "down"), "vyhodnotOnDown");
    EXPECT_EQ(Handler(b, "move"), "");
    EXPECT_EQ(Handler(b, "click"), "");
    EXPECT_EQ(Position(ControlOfLine(run.Dump, kA)), QPoint(120, 220));
    const QJsonObject after = DumpAt(title, "after.json");
    EXPECT_FALSE(after["timers"]["Timer2"]["enabled"].toBool());
    EXPECT_EQ(Position(ControlOfLine(after, kB)), QPoint(120, 120));
    // Redrawn on the way: no cross left.
    EXPECT_EQ(ShotPixel(title, "end.png", 120 + 29, 120 + 15), QColor(0, 0, 255));
}

TEST(ForestE2E, TwoViewsHandOverDragEvaluateAndSolve) {
    TitleFixture title;
    WriteForestPictures(title);
    title.WriteDefinition(TwoViewForest());
    // The palette thumbnails hand their presses over: "a" appears at 698,100 and is dragged by
    // (-477, +140); "b" appears centred on the press at 720,215 (691,200) and goes by (-441, +50).
    const PlayerRun run = RunPlayer(title.Dir(), "press 710 110\n"
                                                 "move 500 200\n"
                                                 "move 233 250\n"
                                                 "release 233 250\n"
                                                 "press 720 215\n"
                                                 "move 500 240\n"
                                                 "move 279 265\n"
                                                 "release 279 265\n"
                                                 "run vyhodnotles2\n"
                                                 "shot {dir}/marks.png\n"
                                                 "dump {dir}/marks.json\n"
                                                 "run spravneles2\n"
                                                 "advance 6245\n"
                                                 "dump {dump}\n"
                                                 "run vrstva-2\n"
                                                 "shot {dir}/view2.png\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    EXPECT_TRUE(run.Dump["messages"].toArray().isEmpty());

    const QJsonObject marks = DumpAt(title, "marks.json");
    EXPECT_EQ(Position(ControlOfLine(marks, kA2)), QPoint(221, 240));
    EXPECT_EQ(Position(ControlOfLine(marks, kB2)), QPoint(250, 250));
    // Both were dropped in view 1; "b" belongs to view 2.
    EXPECT_EQ(Layer(marks, kA2), 1);
    EXPECT_EQ(Layer(marks, kB2), 1);
    EXPECT_EQ(Handler(ControlOfLine(marks, kA2), "down"), "OnMouseDownZastupceMaxi");
    EXPECT_EQ(Handler(ControlOfLine(marks, kA2), "up"), "");
    EXPECT_EQ(Handler(ControlOfLine(marks, kB2), "down"), "presunMouseDown");
    // Frames: the left edge at x 10 of each specimen; the magnifier icon on "a".
    EXPECT_EQ(ShotPixel(title, "marks.png", 221 + 10, 240 + 15), kGreen);
    EXPECT_EQ(ShotPixel(title, "marks.png", 250 + 10, 250 + 15), kRed);
    EXPECT_EQ(ShotPixel(title, "marks.png", 221 + kSpecimenW - 12, 240 + 7), kIconYellow);

    // "b" slides to where its probe meets the reference: 120,238; it now belongs to view 2.
    const QJsonObject b = ControlOfLine(run.Dump, kB2);
    EXPECT_EQ(Position(b), QPoint(120, 238));
    EXPECT_EQ(Layer(run.Dump, kB2), 2);
    EXPECT_EQ(Position(ControlOfLine(run.Dump, kA2)), QPoint(221, 240));
    for (const int line : {kA2, kB2}) {
        const QJsonObject s = ControlOfLine(run.Dump, line);
        EXPECT_EQ(Handler(s, "down"), "OnMouseDownZastupceMaxi") << line;
        EXPECT_EQ(Handler(s, "up"), "") << line;
        EXPECT_EQ(Handler(s, "move"), "") << line;
    }
    EXPECT_FALSE(run.Dump["timers"]["Timer2"]["enabled"].toBool());
    EXPECT_EQ(run.Dump["timers"]["Timer2"]["handler"].toString(), "Timerles2");
    // View 1 is shown: its specimen stands above the view labels, the other below them.
    const int labelZ = ControlOfLine(run.Dump, kLabel2)["z"].toInt();
    EXPECT_GT(ControlOfLine(run.Dump, kA2)["z"].toInt(), labelZ);
    EXPECT_LT(b["z"].toInt(), labelZ);
    // In view 2, "b" shows with its magnifier icon.
    EXPECT_EQ(ShotPixel(title, "view2.png", 120 + kSpecimenW - 12, 238 + 7), kIconYellow);
}
