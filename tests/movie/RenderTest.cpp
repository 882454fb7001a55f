// Frames of small movies drawn into pictures: shapes and their fills, bitmaps, placements,
// colour transforms, masks and sprites, and shapes drawn from their kept pictures.
#include "MovieFixture.h"

using movie::Action;
using movie::ActionKind;
using movie::ColorTransform;
using movie::ShapeWriter;
using movie::SwfBuilder;

namespace {
const QColor kClear(0, 0, 0, 0);
const QColor kRed(220, 30, 30), kBlue(30, 40, 220), kGreen(20, 180, 60);

QColor At(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

uint16_t SquareShape(SwfBuilder& b, QColor colour, double size = 20) {
    ShapeWriter s;
    s.AddPath(Square(0, 0, size), s.AddSolidFill(colour), 0);
    return b.DefineShape(s);
}
} // namespace

TEST(MovieRender, FillsFollowBothSidesOfTheEdges) {
    SwfBuilder b(100, 60, 12);
    b.Background(Qt::black); // never painted: the page shows through
    // Two squares sharing the edge x = 50: written once, red on its left, blue on its right,
    // then the outer edges with one side each, in an order no tool would choose.
    ShapeWriter s;
    const int red = s.AddSolidFill(kRed), blue = s.AddSolidFill(kBlue);
    s.Select(red, blue, 0);
    s.MoveTo({50, 10});
    s.LineTo({50, 50});
    s.Select(0, red, 0);
    s.MoveTo({50, 50});
    s.LineTo({10, 50});
    s.LineTo({10, 10});
    s.LineTo({50, 10});
    s.Select(blue, 0, 0);
    s.MoveTo({90, 10});
    s.LineTo({90, 50});
    s.LineTo({50, 50});
    s.MoveTo({50, 10});
    s.LineTo({90, 10});
    // A square with a hole: outline clockwise, hole anticlockwise, one fill.
    ShapeWriter ring;
    QPainterPath outer = Square(0, 0, 40);
    outer.addPath(Square(10, 10, 20).toReversed());
    ring.AddPath(outer, ring.AddSolidFill(kGreen), 0);
    b.Place(1, b.DefineShape(s));
    b.ShowFrame();
    b.Place(2, b.DefineShape(ring), QTransform::fromTranslate(55, 15));
    b.ShowFrame();
    const QByteArray file = b.Finish();

    const QImage f0 = RenderFrame(file, 0);
    EXPECT_TRUE(Near(At(f0, 30, 30), kRed));
    EXPECT_TRUE(Near(At(f0, 70, 30), kBlue));
    EXPECT_TRUE(Near(At(f0, 5, 5), kClear));
    const QImage f1 = RenderFrame(file, 1);
    EXPECT_TRUE(Near(At(f1, 58, 18), kGreen)); // the ring
    EXPECT_TRUE(Near(At(f1, 75, 35), kBlue));  // its hole shows what lies below
    EXPECT_TRUE(Near(At(f1, 30, 30), kRed));   // the first shape stays
}

TEST(MovieRender, GradientsLinesAndCurves) {
    SwfBuilder b(120, 60, 12);
    ShapeWriter s;
    const QRectF box(0, 0, 100, 20);
    s.AddPath(RectPath(box), s.AddGradientFill(false, box, {{0, kRed}, {1, kBlue}}), 0);
    QPainterPath disc;
    disc.addEllipse(QPointF(20, 40), 15, 15);
    s.AddPath(disc, s.AddGradientFill(true, QRectF(5, 25, 30, 30), {{0, kGreen}, {1, kRed}}),
              s.AddLineStyle(2, Qt::black));
    QPainterPath frame;
    frame.addRect(60, 30, 40, 20);
    s.AddPath(frame, 0, s.AddLineStyle(4, kBlue));
    b.Place(1, b.DefineShape(s));
    b.ShowFrame();
    const QImage f = RenderFrame(b.Finish('C'), 0);
    EXPECT_TRUE(Near(At(f, 2, 10), kRed, 20));
    EXPECT_TRUE(Near(At(f, 97, 10), kBlue, 20));
    EXPECT_TRUE(Near(At(f, 20, 40), kGreen, 20));   // the radial gradient's centre
    EXPECT_TRUE(Near(At(f, 5, 40), Qt::black, 60)); // the disc's outline
    EXPECT_TRUE(Near(At(f, 6, 27), kClear));        // outside the curve, inside its box
    EXPECT_TRUE(Near(At(f, 80, 30), kBlue));        // the stroke
    EXPECT_TRUE(Near(At(f, 80, 40), kClear));       // an unfilled outline
}

TEST(MovieRender, BitmapsOfEveryKindFillShapes) {
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(kBlue);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixelColor(x, y, kRed);
    QImage translucent = picture;
    translucent.fill(QColor(30, 40, 220, 128));
    QByteArray alpha(64, char(255));
    alpha.fill(char(0), 32); // the top half transparent

    SwfBuilder b(200, 40, 12);
    const uint16_t ids[] = {b.DefineLossless(picture), b.DefineJpeg(JpegOf(picture)),
                            b.DefineJpegWithTables(JpegOf(picture)),
                            b.DefineJpeg(JpegOf(picture), alpha), b.DefineLossless(translucent)};
    for (int i = 0; i < 5; ++i) {
        ShapeWriter s;
        // Scaled to 16 x 16 and repeated over 32 x 16 (the last two are clipped: drawn once).
        const QTransform m = QTransform::fromScale(2, 2);
        s.AddPath(QPainterPath(Square(0, 0, 16)).united(Square(16, 0, 16)),
                  s.AddBitmapFill(ids[i], m, i < 3), 0);
        b.Place(static_cast<uint16_t>(i + 1), b.DefineShape(s),
                QTransform::fromTranslate(40 * i, 0));
    }
    b.ShowFrame();
    const QImage f = RenderFrame(b.Finish(), 0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Near(At(f, 40 * i + 3, 3), kRed, 24));
        EXPECT_TRUE(Near(At(f, 40 * i + 12, 12), kBlue, 24));
        EXPECT_TRUE(Near(At(f, 40 * i + 19, 3), kRed, 24)); // the repeat
    }
    EXPECT_TRUE(Near(At(f, 123, 3), kClear, 24)); // the alpha plane's top half
    EXPECT_TRUE(Near(At(f, 132, 12), kBlue, 24));
    EXPECT_TRUE(Near(At(f, 140, 12), kClear)); // clipped: no repeat
    EXPECT_TRUE(Near(At(f, 165, 5), QColor(30, 40, 220, 128), 6));
}

TEST(MovieRender, PlacementsMoveRemoveAndTransformColours) {
    SwfBuilder b(100, 40, 12);
    const uint16_t red = SquareShape(b, kRed);
    b.PlaceVersion(1, 1, red, QTransform::fromTranslate(0, 0));
    b.PlaceVersion(3, 2, red, QTransform::fromTranslate(60, 0));
    b.ShowFrame();
    ColorTransform toBlue;
    toBlue.Mul[0] = toBlue.Mul[1] = toBlue.Mul[2] = 0;
    toBlue.Add[0] = 30;
    toBlue.Add[1] = 40;
    toBlue.Add[2] = 220;
    b.Move(1, QTransform::fromTranslate(30, 10), toBlue);
    b.ShowFrame();
    b.Remove(2, false);
    b.ShowFrame();
    const QByteArray file = b.Finish('Z');

    const QImage f0 = RenderFrame(file, 0);
    EXPECT_TRUE(Near(At(f0, 10, 10), kRed));
    EXPECT_TRUE(Near(At(f0, 70, 10), kRed));
    const QImage f1 = RenderFrame(file, 1);
    EXPECT_TRUE(Near(At(f1, 10, 5), kClear));
    EXPECT_TRUE(Near(At(f1, 40, 20), kBlue));
    const QImage f2 = RenderFrame(file, 2);
    EXPECT_TRUE(Near(At(f2, 70, 10), kClear));
    EXPECT_TRUE(Near(At(f2, 40, 20), kBlue));
    // Going back replays the tags: frame 0 again after frame 2.
    const auto m = movie::ReadMovie(std::string_view(file.constData(), file.size()));
    movie::MovieRenderer r(m);
    EXPECT_EQ(r.ListAt(2).size(), 1u);
    EXPECT_EQ(r.ListAt(0).size(), 2u);
    EXPECT_EQ(r.ListAt(0).at(1).Matrix.dx(), 0);
}

TEST(MovieRender, MasksClipTheDepthsAboveThem) {
    SwfBuilder b(60, 40, 12);
    const uint16_t mask = SquareShape(b, kGreen, 20);
    const uint16_t big = SquareShape(b, kRed, 40);
    b.Place(1, mask, QTransform::fromTranslate(10, 10), std::nullopt, 3);
    b.Place(2, big);
    b.Place(4, SquareShape(b, kBlue, 10), QTransform::fromTranslate(45, 0));
    b.ShowFrame();
    const QImage f = RenderFrame(b.Finish(), 0);
    EXPECT_TRUE(Near(At(f, 20, 20), kRed)); // inside the mask
    EXPECT_TRUE(Near(At(f, 5, 5), kClear)); // the masked square outside the mask
    EXPECT_TRUE(Near(At(f, 50, 5), kBlue)); // above the masked depths
}

TEST(MovieRender, SpritesPlayTheirOwnTimelineAndStop) {
    SwfBuilder b(80, 20, 10);
    const uint16_t red = SquareShape(b, kRed, 10);
    SwfBuilder walk(0, 0, 0);
    for (int x = 0; x < 4; ++x) {
        if (x == 0)
            walk.Place(1, red);
        else
            walk.Move(1, QTransform::fromTranslate(20 * x, 0));
        if (x == 3) walk.Actions({Action{ActionKind::Stop}});
        walk.ShowFrame();
    }
    b.Place(1, b.DefineSprite(walk), QTransform::fromTranslate(0, 5));
    b.ShowFrame();
    b.ShowFrame();
    const QByteArray file = b.Finish();
    // The sprite moves one step a tick, with the main timeline playing or resting.
    EXPECT_TRUE(Near(At(RenderFrame(file, 0), 5, 10), kRed));
    EXPECT_TRUE(Near(At(RenderFrame(file, 1), 25, 10), kRed));
    EXPECT_TRUE(Near(At(RenderFrame(file, 1, 1), 45, 10), kRed));
    // Its stop action holds it at its last frame instead of looping.
    const QImage late = RenderFrame(file, 1, 50);
    EXPECT_TRUE(Near(At(late, 65, 10), kRed));
    EXPECT_TRUE(Near(At(late, 5, 10), kClear));
}

TEST(MovieRender, StageIsScaledIntoTheBoxKeepingItsAspect) {
    SwfBuilder b(40, 20, 12);
    ShapeWriter stage;
    QPainterPath all;
    all.addRect(0, 0, 40, 20);
    stage.AddPath(all, stage.AddSolidFill(kRed), 0);
    b.Place(1, b.DefineShape(stage));
    b.ShowFrame();
    // A 100 x 100 box: the stage becomes 100 x 50, centred vertically.
    const QImage f = RenderFrame(b.Finish(), 0, 0, QSize(100, 100));
    EXPECT_TRUE(Near(At(f, 50, 20), kClear));
    EXPECT_TRUE(Near(At(f, 50, 30), kRed));
    EXPECT_TRUE(Near(At(f, 99, 70), kRed));
    EXPECT_TRUE(Near(At(f, 50, 80), kClear));
}

// Readings the authoring tool's movies depend on, where an earlier reading drew them wrong.
TEST(MovieRender, JpegAlphaColoursAreStoredPremultiplied) {
    // Colours multiplied by an alpha of 200 out of 255, as the authoring tool writes them.
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(QColor(200, 20, 20));
    SwfBuilder b(8, 8, 12);
    ShapeWriter s;
    s.AddPath(Square(0, 0, 8),
              s.AddBitmapFill(b.DefineJpeg(JpegOf(picture), QByteArray(64, char(200))), {}, false),
              0);
    b.Place(1, b.DefineShape(s));
    b.ShowFrame();
    EXPECT_TRUE(Near(At(RenderFrame(b.Finish(), 0), 4, 4), QColor(255, 25, 25, 200), 12));
}

TEST(MovieRender, PlacingOntoAnOccupiedDepthLeavesTheObject) {
    SwfBuilder b(40, 20, 12);
    const uint16_t red = SquareShape(b, kRed), blue = SquareShape(b, kBlue);
    b.Place(1, red);
    b.ShowFrame();
    b.Place(1, blue, QTransform::fromTranslate(20, 0)); // the depth is taken: no effect
    b.ShowFrame();
    b.Remove(1);
    b.Place(1, blue, QTransform::fromTranslate(20, 0)); // after a removal it is free
    b.ShowFrame();
    const QByteArray file = b.Finish();
    for (int frame : {1, 2}) {
        const QImage f = RenderFrame(file, frame);
        SCOPED_TRACE(frame);
        EXPECT_TRUE(Near(At(f, 10, 10), frame == 1 ? kRed : kClear));
        EXPECT_TRUE(Near(At(f, 30, 10), frame == 1 ? kClear : kBlue));
    }
}

TEST(MovieRender, GradientFadingToATransparentHueKeepsItsTint) {
    SwfBuilder b(100, 10, 12);
    ShapeWriter s;
    const QRectF box(0, 0, 100, 10);
    s.AddPath(RectPath(box),
              s.AddGradientFill(false, box, {{0, kRed}, {1, QColor(30, 40, 220, 0)}}), 0);
    b.Place(1, b.DefineShape(s));
    b.ShowFrame();
    // Halfway the colour lies halfway between the two as written, at half alpha.
    EXPECT_TRUE(Near(At(RenderFrame(b.Finish(), 0), 50, 5), QColor(125, 35, 125, 128), 12));
}

TEST(MovieRender, ShapeTweensFollowThePlacementsRatio) {
    SwfBuilder b(120, 60, 12);
    // A red square that grows into a blue bar to the right (DefineMorphShape).
    ShapeWriter start, end;
    start.AddPath(Square(0, 0, 20), start.AddSolidFill(kRed), 0);
    end.AddPath(RectPath(QRectF(60, 0, 60, 20)), end.AddSolidFill(kBlue), 0);
    // A box whose gradient turns from red to green and whose outline thickens from 1 to 9 px
    // (DefineMorphShape2).
    const QRectF box(20, 35, 80, 20);
    ShapeWriter from, to;
    from.AddPath(RectPath(box), from.AddGradientFill(false, box, {{0, kRed}, {1, kRed}}),
                 from.AddLineStyle(1, Qt::black));
    to.AddPath(RectPath(box), to.AddGradientFill(false, box, {{0, kGreen}, {1, kGreen}}),
               to.AddLineStyle(9, Qt::black));
    b.Place(1, b.DefineMorphShape(start, end));
    b.Place(2, b.DefineMorphShape(from, to, true));
    b.ShowFrame();
    for (double ratio : {0.5, 1.0}) {
        b.Move(1, {}, std::nullopt, ratio);
        b.Move(2, {}, std::nullopt, ratio);
        b.ShowFrame();
    }
    const QByteArray file = b.Finish();

    const QImage f0 = RenderFrame(file, 0);
    EXPECT_TRUE(Near(At(f0, 10, 10), kRed));
    EXPECT_TRUE(Near(At(f0, 70, 10), kClear));
    EXPECT_TRUE(Near(At(f0, 60, 45), kRed));
    EXPECT_TRUE(Near(At(f0, 60, 32), kClear));
    const QImage f1 = RenderFrame(file, 1); // halfway: x from 30 to 70, colours between
    EXPECT_TRUE(Near(At(f1, 20, 10), kClear));
    EXPECT_TRUE(Near(At(f1, 50, 10), QColor(125, 35, 125)));
    EXPECT_TRUE(Near(At(f1, 80, 10), kClear));
    EXPECT_TRUE(Near(At(f1, 60, 45), QColor(120, 105, 45)));
    const QImage f2 = RenderFrame(file, 2);
    EXPECT_TRUE(Near(At(f2, 10, 10), kClear));
    EXPECT_TRUE(Near(At(f2, 115, 10), kBlue));
    EXPECT_TRUE(Near(At(f2, 60, 45), kGreen));
    EXPECT_TRUE(Near(At(f2, 60, 32), Qt::black)); // the outline, 9 px wide now
}

TEST(MovieRender, StaticTextDrawsTheEmbeddedGlyphs) {
    SwfBuilder b(120, 60, 12);
    QFont font("DejaVu Sans");
    // The font holds more glyphs than the text uses, in another order.
    const uint16_t id = b.DefineFont(font, "xiIoH");
    b.Place(1, b.DefineText(id, "Hoi", 40, kRed, QPointF(10, 45)));
    b.ShowFrame();
    const QImage f = RenderFrame(b.Finish(), 0);
    // Qt's own outline of the same text: pixels well inside it are red, and nothing is drawn
    // away from it.
    font.setPixelSize(40);
    QPainterPath expected;
    expected.addText(10, 45, font, "Hoi");
    int inside = 0, red = 0;
    for (int y = 0; y < f.height(); ++y) {
        for (int x = 0; x < f.width(); ++x) {
            const QRectF around(x - 1, y - 1, 3, 3);
            if (expected.contains(around)) {
                ++inside;
                red += Near(At(f, x, y), kRed, 16) ? 1 : 0;
            } else if (!expected.intersects(around.adjusted(-2, -2, 2, 2))) {
                EXPECT_TRUE(Near(At(f, x, y), kClear)) << x << "," << y;
            }
        }
    }
    EXPECT_GT(inside, 50); // the strokes are about 5 px wide
    EXPECT_GE(red, inside * 95 / 100);
}

// Text and a text field drawn the same way in draws running are copied from kept pictures: the
// frames stay those drawn afresh (within a level of 255), also when the text moves by a part of
// a pixel, takes another colour transform or comes back.
TEST(MovieRender, KeptPicturesDrawTheSamePixels) {
    SwfBuilder b(200, 100, 12);
    const QFont font("DejaVu Sans");
    const uint16_t glyphs = b.DefineFont(font, "Koloběh vdyprí");
    const uint16_t text = b.DefineText(glyphs, "Koloběh vody", 24, QColor(20, 60, 120, 200), {});
    movie::TextFieldSetup f;
    f.box = QRectF(10, 50, 180, 45);
    f.font = glyphs;
    f.useOutlines = f.wordWrap = f.multiline = f.border = true;
    f.heightPx = 14;
    f.colour = kRed;
    f.text = "Koloběh vody v přírodě, voda";
    b.Place(1, b.DefineEditText(f));
    b.Place(2, text, QTransform::fromTranslate(200, 600));
    b.ShowFrame();
    b.ShowFrame();
    ColorTransform faded;
    faded.Mul[3] = 0.5;
    b.Move(2, QTransform::fromTranslate(207, 600), faded);
    b.ShowFrame();
    const QByteArray file = b.Finish();
    const auto m = movie::ReadMovie(std::string_view(file.constData(), size_t(file.size())));
    ASSERT_TRUE(m);

    auto draw = [](movie::MovieRenderer& r, int frame) {
        QImage out(173, 91, QImage::Format_ARGB32_Premultiplied);
        out.fill(QColor(240, 235, 200));
        QPainter p(&out);
        r.DrawInto(p, QRectF(0.3, 0.6, 172.4, 90), frame, 0);
        return out;
    };
    movie::MovieRenderer kept(m), afresh(m);
    afresh.SetKeepPictures(false);
    for (const int frame : {0, 1, 1, 2, 2, 0, 0}) {
        const QImage a = draw(kept, frame), e = draw(afresh, frame);
        int worst = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = e.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(p) - qRed(q)),
                                  std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            }
        EXPECT_LE(worst, 1) << "frame " << frame;
    }
    EXPECT_GE(kept.KeptPictures(), 2u); // the text and the field's glyphs
    EXPECT_EQ(afresh.KeptPictures(), 0u);
}

TEST(MovieRender, KeptStillBottomGivesTheSamePixelsAsAWholeDrawing) {
    // A gradient ground that stays, a square moving over it, a mask reaching over a moving
    // square, a sprite and a button at low depths; the ground moves once, a placement low in
    // the list goes, and the film jumps back.
    SwfBuilder b(120, 80, 12);
    ShapeWriter ground;
    ground.AddPath(Square(0, 0, 120),
                   ground.AddGradientFill(false, QRectF(0, 0, 120, 80), {{0, kBlue}, {1, kGreen}}),
                   ground.AddLineStyle(1.5, kRed));
    const uint16_t groundId = b.DefineShape(ground);
    const uint16_t red = SquareShape(b, kRed, 14), blue = SquareShape(b, kBlue, 30);
    SwfBuilder blink(0, 0, 0);
    blink.Place(1, red);
    blink.ShowFrame();
    blink.Remove(1);
    blink.ShowFrame();
    const uint16_t sprite = b.DefineSprite(blink);
    using movie::ButtonRecord;
    const uint16_t button = b.DefineButton(
        {{ButtonRecord::Up, red}, {ButtonRecord::Over | ButtonRecord::Hit, blue}}, {});
    for (int f = 0; f < 12; ++f) {
        const QTransform moving = QTransform::fromTranslate(5 + 6 * f, 20 + f);
        if (f == 0) {
            b.Place(1, groundId);
            b.Place(2, button, QTransform::fromTranslate(90, 5));
            b.Place(5, red, moving);
        } else {
            b.Move(5, moving);
        }
        if (f == 4) b.Move(1, QTransform::fromTranslate(1, 0));
        if (f == 6) b.Remove(2);
        if (f == 7) {
            b.Place(3, blue, QTransform::fromTranslate(40, 30), std::nullopt, 7);
            b.Place(7, red, moving);
        }
        if (f > 7) b.Move(7, QTransform::fromTranslate(30 + f, 30 + f));
        if (f == 10) b.Place(4, sprite, QTransform::fromTranslate(2, 60));
        b.ShowFrame();
    }
    const QByteArray file = b.Finish();
    const auto movie =
        movie::ReadMovie(std::string_view(file.constData(), static_cast<size_t>(file.size())));
    ASSERT_TRUE(movie);
    movie::MovieRenderer kept(movie), whole(movie);
    struct Step {
        int frame;
        int64_t rest;
        QSize size;
        int look; // the button's look set before the step, 0 as it was
    };
    const QSize small(120, 80), large(301, 201);
    const std::vector<Step> steps = {
        {0, 0, small, 0},  {1, 0, small, 0},  {2, 0, small, 0},  {3, 0, small, 0},
        {3, 0, large, 0},  {4, 0, large, 0},  {5, 0, large, 0},  {5, 0, large, ButtonRecord::Over},
        {6, 0, large, 0},  {7, 0, large, 0},  {8, 0, large, 0},  {9, 0, large, 0},
        {10, 0, large, 0}, {10, 1, large, 0}, {11, 0, large, 0}, {2, 0, large, ButtonRecord::Up},
        {3, 0, large, 0}};
    QImage image;
    for (const Step& s : steps) {
        if (s.look) {
            kept.SetButtonState(2, static_cast<uint8_t>(s.look));
            whole.SetButtonState(2, static_cast<uint8_t>(s.look));
        }
        if (image.size() != s.size) image = QImage(s.size, QImage::Format_ARGB32_Premultiplied);
        kept.DrawFrame(image, s.frame, s.rest);
        QImage expected(s.size, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        QPainter p(&expected);
        whole.DrawInto(p, QRectF(QPointF(0, 0), QSizeF(s.size)), s.frame, s.rest);
        p.end();
        EXPECT_EQ(image, expected) << "frame " << s.frame << " rest " << s.rest << " at "
                                   << s.size.width() << " x " << s.size.height();
    }
}
