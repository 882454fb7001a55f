// The real window showing the page scaled and in full screen: input reaches the same page pixels
// as at 1:1, the page is painted at the window's scale, and F11 and Esc switch full screen.
#include "driver/KeptFrame.h"
#include "driver/StateDump.h"
#include "shell/AppDir.h"
#include "shell/CoreObjects.h"
#include "shell/StartUp.h"
#include "shell/TForm1.h"
#include "shell/app/MainWindow.h"
#include "support/FixtureFiles.h"
#include "support/PlayerRun.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"
#include "ui/HeadlessHost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScreen>
#include <QTouchEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A specimen to drag, a target whose click switches the page's label, and colours to find.
const char* kTitle = "<page pagename=\"p\">\n"
                     "<img src=\"red.bmp\" pozice=\"100,100\" name=\"buk\" presouvani=\"on\">\n"
                     "<img src=\"blue.bmp\" pozice=\"600,400\" name=\"cil\" "
                     "onclick=\"onobr-znak\">\n"
                     "<img src=\"red.bmp\" pozice=\"800,100\" name=\"znak\" visible=\"no\">\n"
                     "</page>\n";

struct Window {
    // The window starts on the primary screen; a test may move it to another.
    explicit Window(const WindowOptions& options, const char* screenName = nullptr,
                    const char* definition = kTitle) {
        Clock::Instance().UseVirtual();
        QImage red(40, 40, QImage::Format_RGB32), blue(60, 60, QImage::Format_RGB32);
        red.fill(Qt::red);
        blue.fill(Qt::blue);
        title.WriteImage("red.bmp", red, "BMP");
        title.WriteImage("blue.bmp", blue, "BMP");
        title.Write("anim.gif", MakeGif({Solid(40, 40, Qt::red), Solid(40, 40, Qt::green)}, 100),
                    true);
        QImage strip(2400, 60, QImage::Format_RGB32);
        for (int x = 0; x < strip.width(); ++x) {
            for (int y = 0; y < strip.height(); ++y)
                strip.setPixel(x, y, qRgb(x * 37 % 256, x * 11 % 256, y * 4));
        }
        title.WriteImage("strip.bmp", strip, "BMP");
        title.WriteDefinition(definition);
        AppDir = title.Dir() + "/";
        form = std::make_unique<TForm1>();
        window = std::make_unique<MainWindow>(*form, options);
        SetWindowHost(window.get());
        window->ShowAsAsked();
        StartPlayer(*form);
        for (QScreen* s : QGuiApplication::screens())
            if (screenName && s->name() == screenName) window->move(s->geometry().topLeft());
        QApplication::processEvents();
    }
    ~Window() {
        SetWindowHost(nullptr);
        window.reset();
        form.reset();
    }

    // The window point at the middle of a page pixel.
    QPointF At(QPoint page) const {
        const PageView& v = window->View();
        return v.Area().topLeft() + (QPointF(page) + QPointF(0.5, 0.5)) * v.Scale();
    }
    void Mouse(QEvent::Type type, QPointF p, Qt::MouseButtons held,
               Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent e(type, p, window->mapToGlobal(p),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &e);
    }
    // A left drag in page pixels, through the window's own input.
    void Drag(QPoint from, QPoint to, int steps = 7) {
        Mouse(QEvent::MouseMove, At(from), Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, At(from), Qt::LeftButton);
        for (int i = 1; i <= steps; ++i)
            Mouse(QEvent::MouseMove, At(from + (to - from) * i / steps), Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, At(to), Qt::NoButton);
    }
    void Click(QPointF windowPoint) {
        Mouse(QEvent::MouseMove, windowPoint, Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, windowPoint, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, windowPoint, Qt::NoButton);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(window.get(), &e);
        QApplication::processEvents();
    }
    // The state of the page, without the window's place on the screen.
    QJsonObject Dump() {
        HeadlessHost recorder;
        QJsonObject dump = BuildStateDump(MainContext(), recorder);
        dump.remove("window");
        return dump;
    }
    QPoint Place(const char* id) {
        const QJsonObject c = DumpControlById(Dump(), id);
        return {c["left"].toInt(), c["top"].toInt()};
    }
    bool Visible(const char* id) { return DumpControlById(Dump(), id)["visible"].toBool(); }
    QColor Pixel(int x, int y) { return window->grab().toImage().pixelColor(x, y); }

    TitleFixture title;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<MainWindow> window;
};

// A strip wider than the window with a place name that travels with it, scrolled by holding
// the arrow at the window's right edge.
const char* kStripTitle =
    "<page pagename=\"p\">\n"
    "<img src=\"strip.bmp\" pozice=\"28,290\" name=\"panorama\">\n"
    "<text obsah=\"Meandry\" name1=\"pruh\" pozice=\"956,302\" size=\"-16\">\n"
    "<img src=\"red.bmp\" pozice=\"984,300\" ondown=\"abiotprav-panorama\" "
    "onup=\"abiotoff\">\n"
    "</page>\n";

constexpr const char* kSpecimen = "Images[0]";
constexpr const char* kSign = "Images[2]"; // shown by a click on the target

} // namespace

TEST(PageView, MapsWindowPointsToThePagePixelUnderThem) {
    const PageView scaled(QSize(1024, 768), QSize(1536, 1152), 1.5);
    const PageView full(QSize(1024, 768), QSize(1920, 1080), 1.40625);
    struct Case {
        const PageView& view;
        QPointF window;
        QPoint page;
        bool onPage;
    } cases[] = {
        {scaled, {0, 0}, {0, 0}, true},
        {scaled, {151.4, 150}, {100, 100}, true},
        {scaled, {151.5, 152.9}, {101, 101}, true},
        {scaled, {1535.9, 1151.9}, {1023, 767}, true},
        {scaled, {1536, 100}, {1024, 66}, false},
        {full, {240, 0}, {0, 0}, true}, // the page begins after the left border
        {full, {239.9, 500}, {-1, 355}, false},
        {full, {1679.9, 1079.9}, {1023, 767}, true},
        {full, {1680, 1079.9}, {1024, 767}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.view.ToPage(c.window), c.page) << c.window.x() << "," << c.window.y();
        EXPECT_EQ(c.view.Holds(c.window), c.onPage) << c.window.x() << "," << c.window.y();
    }
    EXPECT_EQ(full.Area(), QRectF(240, 0, 1440, 1080));
    // A page rectangle is repainted over every window pixel that shows part of it.
    EXPECT_EQ(scaled.ToWindow(QRect(101, 101, 1, 1)), QRect(151, 151, 2, 2));
}

TEST(WindowScale, FitsThePageToTheScreenOnlyWhenAskedOrNeeded) {
    const QSize page(1024, 768);
    struct Case {
        QSize available;
        std::optional<double> asked;
        bool fit;
        double scale;
    } cases[] = {
        {{1920, 1080}, {}, false, 1.0},      // fits: 1:1
        {{1280, 720}, {}, false, 0.9375},    // too low: scaled down
        {{800, 600}, {}, false, 0.78125},    // too small both ways
        {{1920, 1080}, {}, true, 1.40625},   // --fit: as large as fits
        {{1920, 1200}, 1.5, false, 1.5},     // --scale as asked where it fits
        {{1920, 1080}, 1.5, false, 1.40625}, // reduced to the largest that fits
        {{1280, 720}, 0.5, false, 0.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(WindowScale(page, c.available, c.asked, c.fit), c.scale)
            << c.available.width() << "x" << c.available.height();
}

TEST(ScaledWindow, ADragAndAClickAtOneAndAHalfEndWhereTheyEndAtOne) {
    QJsonObject dumps[2];
    const double scales[] = {1.0, 1.5};
    for (int i = 0; i < 2; ++i) {
        Window w({.Scale = scales[i]});
        EXPECT_EQ(w.window->size(), QSize(1024, 768) * scales[i]);
        w.Drag({110, 110}, {357, 243});
        EXPECT_EQ(w.Place(kSpecimen), QPoint(347, 233)) << scales[i];
        w.Click(w.At({630, 430}));
        EXPECT_TRUE(w.Visible(kSign)) << scales[i];
        dumps[i] = w.Dump();
    }
    EXPECT_EQ(QJsonDocument(dumps[1]).toJson(), QJsonDocument(dumps[0]).toJson());
}

TEST(ScaledWindow, PaintsThePageAtTheScaleAndTheDevicePixelRatio) {
    // The red specimen covers page pixels 100 to 139.
    {
        Window w({.Scale = 1.5});
        const QImage shown = w.window->grab().toImage();
        EXPECT_EQ(shown.size(), QSize(1536, 1152));
        EXPECT_EQ(shown.pixelColor(150, 150), QColor(Qt::red));
        EXPECT_EQ(shown.pixelColor(209, 209), QColor(Qt::red));
        EXPECT_NE(shown.pixelColor(148, 150), QColor(Qt::red));
        EXPECT_NE(shown.pixelColor(211, 150), QColor(Qt::red));
    }
    {
        // Twice as many device pixels: the frame is painted at 3 device pixels per page pixel,
        // so the edges fall on whole device pixels instead of being an upscaled blur.
        Window w({.Scale = 1.5}, "2-hidpi");
        ASSERT_EQ(w.window->devicePixelRatioF(), 2.0);
        const QImage shown = w.window->grab().toImage();
        EXPECT_EQ(shown.size(), QSize(3072, 2304));
        EXPECT_EQ(shown.pixelColor(300, 300), QColor(Qt::red));
        EXPECT_EQ(shown.pixelColor(419, 419), QColor(Qt::red));
        EXPECT_NE(shown.pixelColor(299, 300), QColor(Qt::red));
        EXPECT_NE(shown.pixelColor(420, 300), QColor(Qt::red));
    }
}

TEST(ScaledWindow, AnAnimatedPictureOnTheFirstPageAnimates) {
    // Nothing but the clock happens here: the first paint alone must arm the window's wake-up
    // for the picture's next frame.
    Window w({.Scale = 1.5}, nullptr,
             "<page pagename=\"p\">\n<img src=\"anim.gif\" gif=\"ano\" pozice=\"100,100\">\n"
             "</page>\n");
    EXPECT_EQ(w.Pixel(180, 180), QColor(Qt::red));
    Clock::Instance().Advance(150);
    QElapsedTimer waited;
    waited.start();
    while (w.Pixel(180, 180) != QColor(Qt::green) && waited.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(w.Pixel(180, 180), QColor(Qt::green));
}

TEST(ScaledWindow, TheMoveStripMovesTheWindowWithThePointer) {
    Window w({.Scale = 1.5});
    // Centred on the screen as the form computes it in its own pixels: (1280 - 1024) / 2 = 128
    // page pixels from the left, at the top of a screen lower than 801 page pixels.
    EXPECT_EQ(w.window->pos(), QPoint(192, 0));
    w.Mouse(QEvent::MouseMove, {30, 10}, Qt::NoButton);
    w.Mouse(QEvent::MouseButtonPress, {30, 10}, Qt::LeftButton);
    w.Mouse(QEvent::MouseMove, {120, 70}, Qt::LeftButton);
    w.Mouse(QEvent::MouseButtonRelease, {120, 70}, Qt::NoButton);
    EXPECT_EQ(w.window->pos(), QPoint(192 + 90, 60));
}

TEST(FullScreen, F11ShowsThePageCentredOnBlackAndEscLeaves) {
    Window w({});
    const QPoint place = w.window->pos();
    EXPECT_EQ(place, QPoint(448, 216));
    w.Key(Qt::Key_F11);
    ASSERT_TRUE(w.window->FullScreen());
    EXPECT_TRUE(w.window->isFullScreen());
    EXPECT_EQ(w.window->size(), QSize(1920, 1200));
    EXPECT_EQ(w.window->View().Area(), QRectF(160, 0, 1600, 1200));
    EXPECT_EQ(w.Pixel(100, 500), QColor(Qt::black));
    EXPECT_EQ(w.Pixel(1800, 500), QColor(Qt::black));
    // The border is no part of the page; the page takes clicks at its scale.
    const QJsonObject before = w.Dump();
    w.Click({100, 500});
    EXPECT_EQ(w.Dump(), before);
    w.Click(w.At({630, 430}));
    EXPECT_TRUE(w.Visible(kSign));
    // The title's stay-on-top keeps full screen.
    w.form->SetStayOnTop(true);
    QApplication::processEvents();
    EXPECT_TRUE(w.window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w.window->isFullScreen());
    EXPECT_EQ(w.window->size(), QSize(1920, 1200));

    w.Key(Qt::Key_Escape);
    EXPECT_FALSE(w.window->FullScreen());
    EXPECT_EQ(w.window->size(), QSize(1024, 768));
    EXPECT_EQ(w.window->pos(), place);
    EXPECT_EQ(w.window->View().Area(), QRectF(0, 0, 1024, 768));
    // Esc outside full screen does nothing; F11 goes back in.
    w.Key(Qt::Key_Escape);
    EXPECT_EQ(w.window->size(), QSize(1024, 768));
    w.Key(Qt::Key_F11);
    EXPECT_TRUE(w.window->FullScreen());
}

TEST(FullScreen, TheOptionStartsInFullScreen) {
    Window w({.Scale = {}, .Fit = false, .FullScreen = true});
    EXPECT_TRUE(w.window->isFullScreen());
    EXPECT_EQ(w.window->View().Area(), QRectF(160, 0, 1600, 1200));
    w.Key(Qt::Key_Escape);
    EXPECT_EQ(w.window->size(), QSize(1024, 768));
    EXPECT_EQ(w.window->pos(), QPoint(448, 216));
}

TEST(Touch, AFingerDragsAndTapsAsTheLeftButton) {
    Window w({.Scale = 1.5});
    QPointingDevice screen("touch screen", 1, QInputDevice::DeviceType::TouchScreen,
                           QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position,
                           10, 0);
    auto touch = [&](QEvent::Type type, QEventPoint::State state, QPoint page) {
        const QPointF p = w.At(page);
        QTouchEvent e(type, &screen, Qt::NoModifier,
                      {QEventPoint(1, state, p, w.window->mapToGlobal(p))});
        QApplication::sendEvent(w.window.get(), &e);
    };
    touch(QEvent::TouchBegin, QEventPoint::Pressed, {110, 110});
    for (int i = 1; i <= 5; ++i)
        touch(QEvent::TouchUpdate, QEventPoint::Updated, {110 + 50 * i, 110 + 20 * i});
    touch(QEvent::TouchEnd, QEventPoint::Released, {360, 210});
    EXPECT_EQ(w.Place(kSpecimen), QPoint(350, 200));
    touch(QEvent::TouchBegin, QEventPoint::Pressed, {630, 430});
    touch(QEvent::TouchEnd, QEventPoint::Released, {630, 430});
    EXPECT_TRUE(w.Visible(kSign));
}

TEST(ScaledWindow, AHeldStripArrowShowsTheStripWhereItIs) {
    // The strip's left edge is past the window's and the part that shows covers the same window
    // area at every step: only its place says that every pixel of it changed.
    for (const double scale : {1.0, 1.5}) {
        Window w({.Scale = scale}, nullptr, kStripTitle);
        const QImage before = w.window->grab().toImage();
        w.Mouse(QEvent::MouseMove, w.At({1000, 310}), Qt::NoButton);
        w.Mouse(QEvent::MouseButtonPress, w.At({1000, 310}), Qt::LeftButton);
        for (int i = 0; i < 12; ++i) {
            Clock::Instance().Advance(100);
            QApplication::processEvents();
        }
        w.Mouse(QEvent::MouseButtonRelease, w.At({1000, 310}), Qt::NoButton);
        QApplication::processEvents();
        ASSERT_LT(w.Place("Images[0]").x(), 0) << scale;
        const QImage shown = w.window->grab().toImage();
        EXPECT_TRUE(CompareFrames(before, shown, scale)) << scale;
        const auto difference = CompareFrames(shown, w.form->RenderImage(scale), scale);
        EXPECT_FALSE(difference) << scale << ": " << difference->Pixels << " pixels differ";
    }
}

TEST(ScaledWindow, AScaleTooLargeForTheScreenIsReducedToTheLargestThatFits) {
    // 1200 screen pixels hold the page's 768 at most 1.5625 times.
    Window w({.Scale = 2.0});
    EXPECT_EQ(w.window->size(), QSize(1600, 1200));
    EXPECT_EQ(w.window->ScaleNote(),
              "--scale 2 does not fit the screen (1920 x 1200 free); the page is shown at 1.56");
    Window fits({.Scale = 1.5});
    EXPECT_EQ(fits.window->ScaleNote(), "");
}

TEST(PlayerKeys, F1ShowsTheKeysEscHidesThemAndCtrlQCloses) {
    Window w({});
    const QJsonObject before = w.Dump();
    w.Key(Qt::Key_F1);
    ASSERT_TRUE(w.window->Keys().isVisible());
    // Over the middle of the page, dark, with room for every line.
    const QRect area = w.window->Keys().geometry();
    EXPECT_TRUE(area.contains(w.window->rect().center()));
    EXPECT_GT(area.height(), 250);
    EXPECT_LT(w.Pixel(area.center().x(), area.top() + 5).lightness(), 60);
    // Esc hides the help first; only then does it leave full screen.
    w.Key(Qt::Key_F11);
    EXPECT_TRUE(w.window->Keys().isVisible());
    EXPECT_TRUE(w.window->Keys().geometry().contains(w.window->rect().center()));
    w.Key(Qt::Key_Escape);
    EXPECT_FALSE(w.window->Keys().isVisible());
    EXPECT_TRUE(w.window->FullScreen());
    w.Key(Qt::Key_Escape);
    EXPECT_FALSE(w.window->FullScreen());
    // A click on the help hides it and reaches no page object.
    w.Key(Qt::Key_F1);
    const QPoint onHelp = w.window->Keys().geometry().center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(w.window->Keys().rect().center()),
                      w.window->mapToGlobal(QPointF(onHelp)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(const_cast<KeysOverlay*>(&w.window->Keys()), &press);
    EXPECT_FALSE(w.window->Keys().isVisible());
    EXPECT_EQ(w.Dump(), before);

    w.Key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(w.window->isVisible());
}
