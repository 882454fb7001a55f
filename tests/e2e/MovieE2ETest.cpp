// A movie on a page: frames shown through the driver's screenshots as the clock moves, the
// Flash commands jumping in it, and the movie report of the command line.
#include "support/FixtureFiles.h"
#include "support/PlayerRun.h"
#include "swf-writer/SwfBuilder.h"

#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
// A 100 x 50 stage at 10 frames a second: a red square 10 px wide steps 10 px right each frame
// and a stop action holds it at frame 6.
QByteArray SteppingSquare() {
    movie::SwfBuilder b(100, 50, 10);
    b.Background(Qt::black);
    movie::ShapeWriter s;
    QPainterPath square;
    square.addRect(0, 0, 10, 10);
    s.AddPath(square, s.AddSolidFill(Qt::red), 0);
    const uint16_t id = b.DefineShape(s);
    for (int f = 0; f < 9; ++f) {
        if (f == 0)
            b.Place(1, id, QTransform::fromTranslate(0, 20));
        else
            b.Move(1, QTransform::fromTranslate(10 * f, 20));
        if (f == 6) b.Actions({{movie::ActionKind::Stop}});
        b.ShowFrame();
    }
    return b.Finish('C');
}

// The screenshot's colour at a point of the movie's stage (the player shows it twice as big).
QColor StageColour(const QImage& shot, int x, int y) {
    return shot.pixelColor(100 + 2 * x, 100 + 2 * y);
}
} // namespace

TEST(Movies, APageShowsTheMovieFrameByFrame) {
    TitleFixture t;
    t.Write("film/m.swf", SteppingSquare().toStdString(), true);
    t.WriteDefinition("<page pagename=\"a\">\n"
                      "<flash src=\"film/m.swf\" name=\"film\" pozice=\"100,100\" "
                      "velikost=\"200,100\" frame=\"0\" play=\"yes\">\n"
                      "</page>\n");
    const PlayerRun run = RunPlayer(t.Dir(), "shot {dir}/f0.png\n"
                                             "advance 300\nshot {dir}/f3.png\n"
                                             "advance 2000\nshot {dir}/f6.png\n"
                                             "run flashframe-film-1\nshot {dir}/f1.png\n"
                                             "dump {dump}\n");
    ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
    const QColor page = QImage(QString::fromStdString(t.Path("f0.png"))).pixelColor(50, 50);
    const struct {
        const char* shot;
        int squareX;
    } frames[] = {{"f0.png", 0}, {"f3.png", 30}, {"f6.png", 60}, {"f1.png", 10}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.shot);
        const QImage shot(QString::fromStdString(t.Path(f.shot)));
        ASSERT_FALSE(shot.isNull());
        EXPECT_EQ(StageColour(shot, f.squareX + 5, 25), QColor(Qt::red));
        // Elsewhere the page shows through: the movie's black background is not painted.
        EXPECT_EQ(StageColour(shot, f.squareX + 15 > 95 ? 2 : f.squareX + 15, 25), page);
        EXPECT_EQ(StageColour(shot, 50, 5), page);
    }
    const QJsonObject flash = DumpControlById(run.Dump, "FlashPlayers[0]")["flash"].toObject();
    EXPECT_EQ(flash["frame"].toInt(), 1);
    EXPECT_FALSE(flash["playing"].toBool()); // the stop action ended playback
}

TEST(Movies, TheMovieReportNamesWhatThePlayerSkips) {
    TitleFixture t;
    t.Write("m.swf", SteppingSquare().toStdString(), true);
    QProcess p;
    p.start(QString(SIBRENA_BINARY_DIR) + "/sibrena",
            {"--movie-info", QString::fromStdString(t.Path("m.swf"))});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(out.contains("stage: 100 x 50 px")) << out.toStdString();
    EXPECT_TRUE(out.contains("frames: 9")) << out.toStdString();
    EXPECT_TRUE(out.contains("DefineShape3")) << out.toStdString();
}

TEST(Movies, APointerClickOnAMovieButtonRunsItsActionsAtAnyScale) {
    // A 100 x 50 stage shown twice its size at 100,100: the button's square at stage 10 to 30
    // lies at page 120 to 160. Released over it, it goes to frame 2 (the movie rests on frame 0).
    movie::SwfBuilder b(100, 50, 10);
    movie::ShapeWriter s;
    QPainterPath square;
    square.addRect(10, 10, 20, 20);
    s.AddPath(square, s.AddSolidFill(Qt::red), 0);
    const uint16_t shape = b.DefineShape(s);
    b.Place(1, b.DefineButton({{movie::ButtonRecord::Up | movie::ButtonRecord::Hit, shape}},
                              {{movie::Release, {{movie::ActionKind::GotoFrame, 2}}}}));
    b.Actions({{movie::ActionKind::Stop}});
    for (int f = 0; f < 3; ++f)
        b.ShowFrame();
    for (const char* scale : {"1", "2"}) {
        SCOPED_TRACE(scale);
        TitleFixture t;
        t.Write("b.swf", b.Finish().toStdString(), true);
        t.WriteDefinition("<page pagename=\"a\">\n"
                          "<flash src=\"b.swf\" name=\"film\" pozice=\"100,100\" "
                          "velikost=\"200,100\" frame=\"0\" play=\"no\">\n"
                          "</page>\n");
        const PlayerRun run = RunPlayer(t.Dir(),
                                        "click 170 140\ndump {dir}/outside.json\n"
                                        "click 140 140\ndump {dump}\n",
                                        {"--scale", scale});
        ASSERT_EQ(run.ExitCode, 0) << run.StdErr.toStdString();
        const QJsonObject outside = ReadDumpFile(QString::fromStdString(t.Path("outside.json")));
        EXPECT_EQ(DumpControlById(outside, "FlashPlayers[0]")["flash"].toObject()["frame"].toInt(),
                  0);
        EXPECT_EQ(DumpControlById(run.Dump, "FlashPlayers[0]")["flash"].toObject()["frame"].toInt(),
                  2);
    }
}
