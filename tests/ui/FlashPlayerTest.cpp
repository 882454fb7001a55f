// The Flash host: frames advancing on the program's clock, stop actions, and the frame drawn.
#include "support/FixtureFiles.h"
#include "support/PlayerRun.h"
#include "swf-writer/SwfBuilder.h"
#include "ui/ChangedTiles.h"
#include "ui/Clock.h"
#include "ui/TFlashPlayer.h"
#include "ui/TForm.h"
#include "ui/TImage.h"

#include <QPainter>
#include <gtest/gtest.h>

TEST(FlashPlayer, PlaysAtTheMovieRateLoopsAndStops) {
    Clock::Instance().UseVirtual();
    TitleFixture files;
    files.Write("m.swf", MakeSwf(100, 100, 10, 20), true);
    TFlashPlayer::SetMovieLocator([&files](const std::string& path) -> std::optional<std::string> {
        if (path == "m.swf") return files.Path("m.swf");
        return std::nullopt;
    });
    TFlashPlayer player;
    player.SetMovie("m.swf");
    EXPECT_EQ(player.FrameCount(), 20);
    player.SetFrameNum(5);
    player.Play();
    Clock::Instance().Advance(1000); // 10 frames a second
    EXPECT_EQ(player.CurrentFrame(), 15);
    Clock::Instance().Advance(600); // past the end: loops
    EXPECT_EQ(player.CurrentFrame(), 1);
    player.Stop();
    Clock::Instance().Advance(1000);
    EXPECT_EQ(player.CurrentFrame(), 1);
    EXPECT_EQ(player.FlashVersion() >> 16, 10);

    TFlashPlayer none;
    none.SetMovie("chybi.swf");
    none.Play();
    Clock::Instance().Advance(500);
    EXPECT_EQ(none.FrameCount(), 0);
    EXPECT_EQ(none.CurrentFrame(), 0);
    EXPECT_FALSE(none.Playing());
    // The locator above refers to this test's files; later players use the paths as given.
    TFlashPlayer::SetMovieLocator(
        [](const std::string& path) -> std::optional<std::string> { return path; });
}

TEST(FlashPlayer, StopActionsHoldThePlayheadAndTheFrameIsDrawnScaled) {
    Clock::Instance().UseVirtual();
    movie::SwfBuilder b(40, 20, 10);
    b.Background(Qt::black);
    movie::ShapeWriter s;
    QPainterPath square;
    square.addRect(0, 0, 10, 10);
    s.AddPath(square, s.AddSolidFill(Qt::red), 0);
    const uint16_t id = b.DefineShape(s);
    for (int f = 0; f < 8; ++f) {
        if (f == 0)
            b.Place(1, id);
        else
            b.Move(1, QTransform::fromTranslate(3 * f, 0));
        if (f == 5) b.Actions({{movie::ActionKind::Stop}});
        b.ShowFrame();
    }
    TitleFixture files;
    files.Write("s.swf", b.Finish('C').toStdString(), true);
    TFlashPlayer::SetMovieLocator([&files](const std::string& path) -> std::optional<std::string> {
        return files.Path(path);
    });
    TFlashPlayer player;
    player.SetMovie("s.swf");
    player.SetBounds(0, 0, 80, 80);
    player.Play();
    Clock::Instance().Advance(1000);
    EXPECT_EQ(player.CurrentFrame(), 5); // the stop action on frame 5
    EXPECT_FALSE(player.Playing());
    player.Play(); // goes on from there, and loops to frame 0
    Clock::Instance().Advance(300);
    EXPECT_EQ(player.CurrentFrame(), 0);
    EXPECT_TRUE(player.Playing());
    player.SetFrameNum(2); // a jump while playing keeps playing
    EXPECT_TRUE(player.Playing());
    player.Stop();

    // The 40 x 20 stage in an 80 x 80 box: twice the size, centred (y from 20 to 60); the
    // movie's black background is not painted.
    QImage image(80, 80, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    player.Paint(p);
    p.end();
    EXPECT_EQ(image.pixelColor(2 * 6 + 5, 30), QColor(Qt::red)); // frame 2: x = 6
    EXPECT_EQ(image.pixelColor(2, 30), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(20, 10), QColor(Qt::white));
    TFlashPlayer::SetMovieLocator(
        [](const std::string& path) -> std::optional<std::string> { return path; });
}

TEST(FlashPlayer, ButtonsFollowThePointerAndRunTheirActions) {
    Clock::Instance().UseVirtual();
    movie::SwfBuilder b(40, 40, 10);
    auto square = [&b](QColor colour, double x, double size) {
        movie::ShapeWriter s;
        QPainterPath path;
        path.addRect(x, 10, size, size);
        s.AddPath(path, s.AddSolidFill(colour), 0);
        return b.DefineShape(s);
    };
    using R = movie::ButtonRecord;
    // A pushed button at x 10 to 20 (its hit area wider than it looks, to 25): red up, green
    // over, blue down; released it goes to frame 2. A first-kind button at x 30 to 38, tinted
    // blue by DefineButtonCxform, plays on release.
    const uint16_t push =
        b.DefineButton({{R::Up, square(Qt::red, 10, 10)},
                        {R::Over, square(Qt::green, 10, 10)},
                        {R::Down, square(Qt::blue, 10, 10)},
                        {R::Hit, square(Qt::black, 10, 15), {}, std::nullopt, 2}},
                       {{movie::Press, {}}, {movie::Release, {{movie::ActionKind::GotoFrame, 2}}}});
    const uint16_t old =
        b.DefineButton({{R::Up | R::Over | R::Down | R::Hit, square(Qt::red, 30, 8)}},
                       {{movie::Release, {{movie::ActionKind::Play}}}}, false);
    movie::ColorTransform blue;
    blue.Mul[0] = blue.Mul[1] = blue.Mul[2] = 0;
    blue.Add[2] = 255;
    b.ButtonCxform(old, blue);
    b.Place(1, push);
    b.Place(2, old);
    b.Actions({{movie::ActionKind::Stop}});
    for (int f = 0; f < 4; ++f)
        b.ShowFrame();
    TitleFixture files;
    files.Write("b.swf", b.Finish().toStdString(), true);
    TFlashPlayer::SetMovieLocator([&files](const std::string& path) -> std::optional<std::string> {
        return files.Path(path);
    });
    TFlashPlayer player;
    player.SetMovie("b.swf");
    player.SetBounds(0, 0, 80, 80); // the stage twice its size: the button lies at 20 to 40
    auto colourAt = [&player](int x, int y) {
        QImage image(80, 80, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        player.Paint(p);
        return image.pixelColor(x, y);
    };
    EXPECT_EQ(colourAt(30, 30), QColor(Qt::red));
    EXPECT_EQ(colourAt(70, 30), QColor(Qt::blue)); // the first kind, tinted
    const TShiftState none{};
    player.MouseMove(none, 45, 30); // over the hit area beyond the picture
    EXPECT_EQ(colourAt(30, 30), QColor(Qt::green));
    player.MouseDown(TMouseButton::mbLeft, none, 45, 30);
    EXPECT_EQ(colourAt(30, 30), QColor(Qt::blue));
    player.MouseMove(none, 5, 5); // dragged out while pressed: no action
    player.MouseUp(TMouseButton::mbLeft, none, 5, 5);
    EXPECT_EQ(colourAt(30, 30), QColor(Qt::red));
    EXPECT_EQ(player.CurrentFrame(), 0);
    player.MouseMove(none, 30, 30);
    player.MouseDown(TMouseButton::mbLeft, none, 30, 30);
    player.MouseUp(TMouseButton::mbLeft, none, 30, 30); // a click
    EXPECT_EQ(player.CurrentFrame(), 2);
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(colourAt(30, 30), QColor(Qt::green));
    player.MouseLeave();
    EXPECT_EQ(colourAt(30, 30), QColor(Qt::red));
    player.MouseDown(TMouseButton::mbLeft, none, 70, 30);
    player.MouseUp(TMouseButton::mbLeft, none, 70, 30);
    EXPECT_TRUE(player.Playing());
    TFlashPlayer::SetMovieLocator(
        [](const std::string& path) -> std::optional<std::string> { return path; });
}

// A movie with scripts plays tick by tick on the clock: a function defined on the first frame and
// called on the third stops the movie two frames on; the player's own jumps run no actions.
TEST(FlashPlayer, ScriptedMoviesFollowTheClockAndTheirScripts) {
    Clock::Instance().UseVirtual();
    namespace act = movie::actions;
    movie::SwfBuilder b(40, 20, 10);
    movie::ActionWriter go; // function go(f) { gotoAndStop(f); }
    go.Push("f").Op(act::kGetVariable).GotoFrame2(false);
    b.Actions(movie::ActionWriter().DefineFunction("go", {"f"}, go));
    b.ShowFrame();
    b.ShowFrame();
    b.Actions(movie::ActionWriter().Push(5).Push(1).Push("go").Op(act::kCallFunction));
    for (int f = 2; f < 6; ++f)
        b.ShowFrame();
    TitleFixture files;
    files.Write("s.swf", b.Finish().toStdString(), true);
    TFlashPlayer player;
    player.SetMovie(files.Path("s.swf"));
    player.Play();
    Clock::Instance().Advance(100);
    EXPECT_EQ(player.CurrentFrame(), 1);
    EXPECT_TRUE(player.Playing());
    Clock::Instance().Advance(100);
    EXPECT_EQ(player.CurrentFrame(), 4);
    EXPECT_FALSE(player.Playing());
    Clock::Instance().Advance(1000);
    EXPECT_EQ(player.CurrentFrame(), 4);
    player.SetFrameNum(2); // no actions: it rests there
    Clock::Instance().Advance(300);
    EXPECT_EQ(player.CurrentFrame(), 2);
    player.SetFrameNum(1);
    player.Play();
    Clock::Instance().Advance(100);
    EXPECT_EQ(player.CurrentFrame(), 4);
}

// A text field shows its variable as the frame's script leaves it, also on a frame that changes
// nothing else: on the main timeline, and inside a sprite, where the field's variable belongs to
// the sprite.
TEST(FlashPlayer, FieldsRedrawWhenAScriptChangesTheirVariable) {
    Clock::Instance().UseVirtual();
    namespace act = movie::actions;
    auto set = [](const char* text) {
        return movie::ActionWriter().Push("v").Push(text).Op(act::kSetVariable);
    };
    for (const bool inSprite : {false, true}) {
        movie::SwfBuilder b(60, 20, 10), sprite(60, 20, 10);
        movie::TextFieldSetup f;
        f.box = QRectF(0, 0, 60, 20);
        f.font = b.DefineDeviceFont("_sans");
        f.heightPx = 14;
        f.variable = "v";
        f.text = "";
        const uint16_t field = b.DefineEditText(f);
        // Frame 0 sets "i", frame 1 only sets "WWWW" and stops.
        movie::SwfBuilder& t = inSprite ? sprite : b;
        t.Place(1, field);
        t.Actions(set("i"));
        t.ShowFrame();
        t.Actions(set("WWWW").Op(act::kStop));
        t.ShowFrame();
        if (inSprite) {
            b.Place(1, b.DefineSprite(sprite));
            b.ShowFrame();
        }
        TitleFixture files;
        files.Write("f.swf", b.Finish().toStdString(), true);
        TFlashPlayer player;
        player.SetMovie(files.Path("f.swf"));
        player.SetBounds(0, 0, 60, 20);
        auto ink = [&player] {
            QImage image(60, 20, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            player.Paint(p);
            p.end();
            int dark = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 60; ++x)
                    dark += qGray(image.pixel(x, y)) < 128;
            return dark;
        };
        player.Play();
        const int first = ink();
        EXPECT_GT(first, 0) << inSprite;
        Clock::Instance().Advance(100);
        EXPECT_GT(ink(), 3 * first) << inSprite;
    }
}

TEST(FlashPlayer, APlayingMovieRepaintsOnlyWhatChangedAndTheKeptFrameStaysWhole) {
    // A still gradient ground with two small squares moving far apart over it, on a page with a
    // picture under the player; played at 1:1 and at scales that fall between frame pixels.
    Clock::Instance().UseVirtual();
    movie::SwfBuilder b(200, 120, 10);
    const auto rect = [](double w, double h) {
        QPainterPath p;
        p.addRect(0, 0, w, h);
        return p;
    };
    movie::ShapeWriter ground;
    ground.AddPath(rect(200, 120),
                   ground.AddGradientFill(false, QRectF(0, 0, 200, 120),
                                          {{0, QColor(120, 180, 230)}, {1, QColor(40, 90, 40)}}),
                   0);
    movie::ShapeWriter dot;
    dot.AddPath(rect(7, 7), dot.AddSolidFill(QColor(220, 40, 30, 200)), 0);
    const uint16_t groundId = b.DefineShape(ground), dotId = b.DefineShape(dot);
    for (int f = 0; f < 6; ++f) {
        const QTransform left = QTransform::fromTranslate(10 + 3.3 * f, 10 + f);
        const QTransform right = QTransform::fromTranslate(170, 90 - 2.7 * f);
        if (f == 0) {
            b.Place(1, groundId);
            b.Place(2, dotId, left);
            b.Place(3, dotId, right);
        } else {
            b.Move(2, left);
            b.Move(3, right);
        }
        b.ShowFrame();
    }
    TitleFixture files;
    files.Write("d.swf", b.Finish('C').toStdString(), true);
    TFlashPlayer::SetMovieLocator([&files](const std::string& path) -> std::optional<std::string> {
        return files.Path(path);
    });
    for (const double scale : {1.0, 1.37, 2.8125}) {
        TForm form;
        form.SetBounds(0, 0, 300, 200);
        TImage under;
        under.SetBounds(0, 0, 300, 200);
        under.Picture.SetBitmap(Quadrants(300, 200, QColor(200, 220, 240), Qt::darkGreen));
        under.SetParent(&form);
        TFlashPlayer player;
        player.SetMovie("d.swf");
        player.SetBounds(37, 21, 200, 120);
        player.SetParent(&form);
        player.Play();
        QImage frame;
        (void)form.RenderChanges(frame, scale);
        for (int tick = 1; tick < 8; ++tick) {
            Clock::Instance().Advance(100);
            const QRegion changed = form.RenderChanges(frame, scale);
            EXPECT_EQ(frame, form.RenderImage(scale)) << "scale " << scale << " tick " << tick;
            // At every scale the two moving squares' old and new places, not the film's whole
            // area: the frame is copied in unscaled, so its changed tiles are exact.
            long long area = 0;
            for (const QRect& r : changed)
                area += static_cast<long long>(r.width()) * r.height();
            EXPECT_FALSE(changed.isEmpty()) << scale << " " << tick;
            EXPECT_LT(area, 200 * 120 / 4) << scale << " " << tick;
        }
        // Stopped, nothing is repainted.
        player.Stop();
        (void)form.RenderChanges(frame, scale);
        Clock::Instance().Advance(100);
        EXPECT_TRUE(form.RenderChanges(frame, scale).isEmpty()) << scale;
        player.SetParent(nullptr);
        under.SetParent(nullptr);
    }
    TFlashPlayer::SetMovieLocator(
        [](const std::string& path) -> std::optional<std::string> { return path; });
}

TEST(ChangedTilesOfTwoPictures, NameEveryChangedPixelInFewRectangles) {
    const QImage base = Quadrants(100, 60, Qt::white, Qt::blue)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    struct Case {
        const char* what;
        std::vector<QPoint> changed;
        std::size_t maxRects;
        std::vector<QRect> expected;
    } cases[] = {
        {"nothing", {}, 8, {}},
        {"one pixel", {{17, 33}}, 8, {QRect(16, 32, 16, 16)}},
        {"a tile at the ragged edge", {{99, 59}}, 8, {QRect(96, 48, 4, 12)}},
        {"touching at a corner", {{15, 15}, {16, 16}}, 8, {QRect(0, 0, 32, 32)}},
        {"far apart", {{1, 1}, {90, 50}}, 8, {QRect(0, 0, 16, 16), QRect(80, 48, 16, 12)}},
        {"merged to the bound", {{1, 1}, {90, 50}}, 1, {QRect(0, 0, 96, 60)}},
    };
    for (const Case& c : cases) {
        QImage after = base.copy();
        for (const QPoint& p : c.changed)
            after.setPixel(p, qRgb(1, 2, 3));
        EXPECT_EQ(ChangedTiles(base, after, 16, c.maxRects), c.expected) << c.what;
    }
    // Pictures that cannot be compared: all of the new one.
    EXPECT_EQ(ChangedTiles(base, base.copy(0, 0, 50, 60), 16, 8), std::vector{QRect(0, 0, 50, 60)});
}
