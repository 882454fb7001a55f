// The kept frame of the window: after any change it equals a whole paint, and only the areas of
// what changed are painted again.
#include "controls/TJstLabel.h"
#include "support/FixtureFiles.h"
#include "ui/Clock.h"
#include "ui/Cp1250.h"
#include "ui/ScaledCopies.h"
#include "ui/TForm.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"
#include "ui/TPanel.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

std::shared_ptr<GifAnimation> TwoFrameGif(int w, int h, int firstMs, int secondMs) {
    auto gif = std::make_shared<GifAnimation>();
    gif->Width = w;
    gif->Height = h;
    gif->Frames = {Solid(w, h, Qt::red).convertToFormat(QImage::Format_ARGB32),
                   Solid(w, h, Qt::blue).convertToFormat(QImage::Format_ARGB32)};
    gif->DelaysMs = {firstMs, secondMs};
    return gif;
}

// Vertical stripes of changing colour, so that any sideways move changes the pixels.
QImage Stripes(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y)
            image.setPixel(x, y, qRgb(x * 37 % 256, x * 11 % 256, (x * 5 + y) % 256));
    }
    return image;
}

// A small window: a background picture, a label, a panel with a picture in it, a GIF.
struct Scene {
    Scene() {
        Clock::Instance().UseVirtual();
        form.SetBounds(0, 0, 300, 200);
        background.SetBounds(0, 0, 300, 200);
        background.Picture.SetBitmap(Quadrants(300, 200, QColor(200, 220, 240), Qt::darkGreen));
        background.SetParent(&form);
        label.Left = 20;
        label.Top = 150;
        label.Transparent = true;
        label.SetCaption("Popisek");
        label.SetParent(&form);
        panel.SetBounds(150, 20, 120, 100);
        panel.SetParent(&form);
        inPanel.SetBounds(10, 10, 40, 30);
        inPanel.Picture.SetBitmap(Solid(40, 30, Qt::yellow));
        inPanel.SetParent(&panel);
        moving.SetBounds(30, 30, 50, 40);
        moving.Picture.SetBitmap(Solid(50, 40, Qt::magenta));
        moving.SetParent(&form);
        gif.SetBounds(100, 140, 20, 20);
        gif.Picture.SetGif(TwoFrameGif(20, 20, 100, 50));
        gif.SetParent(&form);
        strip.SetBounds(-40, 180, 600, 20);
        strip.Picture.SetBitmap(Stripes(600, 20));
        strip.SetParent(&form);
    }
    TForm form;
    TImage background, inPanel, moving, gif, strip;
    TLabel label;
    TPanel panel;
};

bool Within(const QRegion& r, const QRegion& bound) {
    return (r - bound).isEmpty();
}

TEST(Repaint, ChangesRepaintTheirOwnAreasAndMatchAWholePaint) {
    Scene s;
    QImage frame;
    EXPECT_EQ(s.form.RenderChanges(frame), QRegion(0, 0, 300, 200));
    EXPECT_EQ(frame, s.form.RenderImage());
    EXPECT_TRUE(s.form.RenderChanges(frame).isEmpty());

    struct Step {
        const char* what;
        std::function<void()> change;
        QRect mustRepaint; // at least this
        QRect atMost;      // and nothing outside this
    } steps[] = {
        {"moved picture", [&] { s.moving.Left = 60; }, QRect(30, 30, 80, 40),
         QRect(30, 30, 80, 40)},
        {"picture drawn on", [&] { s.moving.Canvas().FillRect(Rect(0, 0, 5, 5)); },
         QRect(60, 30, 5, 5), QRect(60, 30, 50, 40)},
        {"picture drawn on in a part it names",
         [&] {
             s.moving.Canvas().FillRect(Rect(10, 10, 14, 13));
             s.moving.InvalidatePart(QRect(10, 10, 4, 3));
         },
         QRect(70, 40, 4, 3), QRect(70, 40, 4, 3)},
        {"caption", [&] { s.label.SetCaption("Delší popisek"); }, QRect(20, 150, 40, 10),
         QRect(20, 140, 150, 40)},
        {"font colour", [&] { s.label.Font.SetColor(clRed); }, QRect(20, 150, 40, 10),
         QRect(20, 140, 150, 40)},
        {"hidden picture in a panel", [&] { s.inPanel.Visible = false; }, QRect(160, 30, 40, 30),
         QRect(160, 30, 40, 30)},
        {"panel colour", [&] { s.panel.Color = clYellow; }, QRect(150, 20, 120, 100),
         QRect(150, 20, 120, 100)},
        {"brought to front under the label",
         [&] {
             s.moving.Top = 140;
             s.moving.Left = 10;
             s.moving.BringToFront();
         },
         QRect(10, 140, 50, 40), QRect(10, 30, 100, 150)},
        {"gif frame", [&] { Clock::Instance().Advance(100); }, QRect(100, 140, 20, 20),
         QRect(100, 140, 20, 20)},
        {"detached", [&] { s.moving.SetParent(nullptr); }, QRect(10, 140, 50, 40),
         QRect(10, 140, 50, 40)},
        // Wider than the window and already past its left edge: the part that shows covers the
        // same window area before and after, yet every pixel of it is different.
        {"strip scrolled past the window's edge", [&] { s.strip.Left -= 7; },
         QRect(0, 180, 300, 20), QRect(0, 180, 300, 20)},
        {"panel moved partly out of the window", [&] { s.panel.Left = 200; },
         QRect(150, 20, 150, 100), QRect(150, 20, 150, 100)},
    };
    for (const Step& step : steps) {
        step.change();
        const QRegion changed = s.form.RenderChanges(frame);
        EXPECT_TRUE(Within(QRegion(step.mustRepaint), changed)) << step.what;
        EXPECT_TRUE(Within(changed, QRegion(step.atMost))) << step.what;
        EXPECT_EQ(frame, s.form.RenderImage()) << step.what;
    }
}

TEST(Repaint, AtAScaleChangesRepaintToTheSamePixelsAsAWholePaint) {
    // At the scale of a 1920 x 1080 full screen the edges of client pixels fall inside frame
    // pixels: a partial repaint must still leave no seam where its area meets what stayed.
    Scene s;
    constexpr double kScale = 1080.0 / 768;
    auto wholePaint = [&] { return s.form.RenderImage(kScale); };
    QImage frame;
    EXPECT_EQ(s.form.RenderChanges(frame, kScale), QRegion(0, 0, 300, 200));
    EXPECT_EQ(frame.size(), QSize(422, 282));
    EXPECT_EQ(frame, wholePaint());
    const std::function<void()> changes[] = {
        [&] { s.moving.Left = 61; },
        [&] { s.moving.Top = 33; },
        [&] { s.label.SetCaption("Delší popisek"); },
        [&] { s.label.Left = 23; },
        [&] { s.moving.Canvas().FillRect(Rect(3, 3, 8, 8)); },
        [&] { s.panel.Color = clYellow; },
        [&] { s.strip.Left -= 3; },
        [&] { s.panel.Left = 211; },
        [&] {
            s.moving.SetBounds(141, 111, 50, 40);
            s.moving.BringToFront();
        },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        EXPECT_FALSE(s.form.RenderChanges(frame, kScale).isEmpty()) << i;
        EXPECT_EQ(frame, wholePaint()) << i;
    }
    // Back at 1:1 the frame is painted whole again at its own size.
    EXPECT_EQ(s.form.RenderChanges(frame), QRegion(0, 0, 300, 200));
    EXPECT_EQ(frame, s.form.RenderImage());
}

// A red control that counts its paints.
class CountingControl : public TControl {
  public:
    int paints = 0;
    void Paint(QPainter& painter) override {
        ++paints;
        painter.fillRect(ClientRect(), Qt::red);
    }
    std::optional<std::uint64_t> PaintKey() const override { return 0; }
    const char* KindName() const override { return "counting"; }
};

TEST(Repaint, APartialRepaintSkipsOnlyWhatOpaqueControlsCover) {
    // A control under another one, repainted alone: skipped only when the one above paints
    // every pixel of it opaque; whatever is skipped, the frame equals a whole paint.
    struct Cover {
        const char* what;
        std::function<void(TImage&, TPanel&)> make;
        bool hides;
    } covers[] = {
        {"opaque picture", [](TImage& i, TPanel&) { i.Picture.SetBitmap(Solid(80, 60, Qt::blue)); },
         true},
        {"panel", [](TImage&, TPanel& p) { p.SetBounds(10, 10, 80, 60); }, true},
        {"picture smaller than its control",
         [](TImage& i, TPanel&) { i.Picture.SetBitmap(Solid(80, 45, Qt::blue)); }, false},
        {"transparent picture",
         [](TImage& i, TPanel&) {
             i.Picture.SetBitmap(Solid(80, 60, Qt::blue));
             i.Transparent = true;
             i.TransparentColor = clBlue; // every pixel
         },
         false},
        {"picture with alpha",
         [](TImage& i, TPanel&) { i.Picture.SetPng(Solid(80, 60, QColor(0, 0, 255, 128))); },
         false},
    };
    for (double scale : {1.0, 2160.0 / 768}) {
        for (const Cover& cover : covers) {
            TForm form;
            form.SetBounds(0, 0, 200, 100);
            CountingControl under;
            under.SetBounds(20, 20, 40, 30);
            under.SetParent(&form);
            TImage image;
            image.SetBounds(10, 10, 80, 60);
            TPanel panel;
            panel.SetBounds(0, 0, 0, 0);
            cover.make(image, panel);
            image.SetParent(&form);
            panel.SetParent(&form);
            QImage frame;
            (void)form.RenderChanges(frame, scale);
            const int before = under.paints;
            under.Invalidate();
            EXPECT_FALSE(form.RenderChanges(frame, scale).isEmpty());
            EXPECT_EQ(under.paints - before, cover.hides ? 0 : 1) << cover.what << " " << scale;
            EXPECT_EQ(frame, form.RenderImage(scale)) << cover.what << " " << scale;
        }
    }
}

TEST(Repaint, AWholeScaledPaintLeavesOutOnlyWhatOpaquePicturesAboveCover) {
    // A crowded stack as a page of many pictures has it: each picture a little to the right of
    // and below the one before, some opaque, some with alpha, one wholly under another. Painted
    // whole at a scale, the pictures' hidden rows are left out, directly and from the copies
    // made when idle; the result is every picture painted whole, bottom to top.
    std::vector<QImage> pictures;
    for (int i = 0; i < 7; ++i) {
        QImage image(40, 30, i % 3 == 1 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y,
                               qRgba((x * 37 + i * 50) % 256, y * 29 % 256, (x + y) * 13 % 256,
                                     i % 3 == 1 ? (x * 9 + y * 5) % 256 : 255));
        }
        pictures.push_back(image);
    }
    const QPoint places[] = {{10, 10}, {13, 17}, {16, 24}, {60, 12}, {19, 31}, {62, 14}, {30, 5}};
    for (double scale : {1.5, 1080.0 / 768, 2160.0 / 768, 2.0}) {
        TForm form;
        form.SetBounds(0, 0, 120, 80);
        form.Color = clWhite;
        std::vector<std::unique_ptr<TImage>> images;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            images.push_back(std::make_unique<TImage>());
            TImage& image = *images.back();
            image.SetBounds(places[i].x(), places[i].y(), 40, 30);
            if (pictures[i].hasAlphaChannel())
                image.Picture.SetPng(pictures[i]);
            else
                image.Picture.SetBitmap(pictures[i]);
            image.SetParent(&form);
        }
        QImage expected(form.FrameSize(scale), QImage::Format_RGB32);
        {
            expected.fill(Qt::black);
            QPainter p(&expected);
            p.scale(scale, scale);
            p.fillRect(form.ClientRect(), Qt::white);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            for (std::size_t i = 0; i < pictures.size(); ++i)
                p.drawImage(places[i], pictures[i]);
        }
        ScaledCopies::Instance().Clear();
        EXPECT_EQ(form.RenderImage(scale), expected) << scale << " directly";
        ScaledCopies::Instance().MakeAllQueued();
        EXPECT_EQ(form.RenderImage(scale), expected) << scale << " from copies";
    }
}

TEST(Repaint, APictureDraggedOverTextsRepaintsTheirGlyphsAsAWholePaint) {
    // A partial repaint draws only the glyphs whose ink can reach the repainted pixels. Moved a
    // pixel at a time over a wrapped label and a justified one in a large italic font (glyphs
    // reach beyond their advance), the picture leaves thin strips that cut through glyphs.
    for (double scale : {1.0, 1.5, 2160.0 / 768}) {
        TForm form;
        form.SetBounds(0, 0, 260, 160);
        form.Color = clWhite;
        TLabel plain;
        TJstLabel justified;
        plain.Font.SetName("Tahoma");
        justified.Font.SetName("Tahoma");
        for (TLabel* label : {static_cast<TLabel*>(&plain), static_cast<TLabel*>(&justified)}) {
            label->Font.SetHeight(-22);
            label->Font.SetStyle({.Bold = true, .Italic = true});
            label->Transparent = true;
            label->SetAutoSize(false);
            label->SetWordWrap(true);
            label->SetParent(&form);
        }
        plain.SetBounds(5, 5, 240, 70);
        plain.SetCaption(Utf8ToCp1250("Wolf fjord ŘÍČNÁ, ťava y Ąj"));
        justified.SetBounds(5, 80, 240, 75);
        justified.SetCaption(
            Utf8ToCp1250("Řeka teče přes horní, střední a dolní tok až do lužního lesa."));
        TImage picture;
        picture.SetBounds(30, 20, 50, 40);
        picture.Picture.SetBitmap(Solid(50, 40, Qt::magenta));
        picture.SetParent(&form);
        QImage frame;
        (void)form.RenderChanges(frame, scale);
        for (int step = 1; step <= 12; ++step) {
            picture.Left = 30 + step * (step % 3 == 0 ? 9 : 1);
            picture.Top = 20 + step * 8;
            (void)form.RenderChanges(frame, scale);
            ASSERT_EQ(frame, form.RenderImage(scale)) << scale << " " << step;
        }
        // The justified label breaks its caption again when it changes.
        const QImage before = form.RenderImage(scale);
        justified.SetCaption(Utf8ToCp1250("Jiný text"));
        (void)form.RenderChanges(frame, scale);
        EXPECT_NE(frame, before) << scale;
        EXPECT_EQ(frame, form.RenderImage(scale)) << scale;
    }
}

TEST(Repaint, FreedControlsAndHintsRepaintWhereTheyWere) {
    Scene s;
    QImage frame;
    s.form.HintPause = 10;
    s.moving.Hint = "Nápověda";
    s.moving.ShowHint = true;
    (void)s.form.RenderChanges(frame);

    s.form.MouseMove(QPoint(40, 40), {});
    Clock::Instance().Advance(10);
    ASSERT_TRUE(s.form.HintVisible());
    EXPECT_FALSE(s.form.RenderChanges(frame).isEmpty());
    EXPECT_EQ(frame, s.form.RenderImage());

    {
        TImage temporary;
        temporary.SetBounds(200, 150, 30, 30);
        temporary.Picture.SetBitmap(Solid(30, 30, Qt::black));
        temporary.SetParent(&s.form);
        (void)s.form.RenderChanges(frame);
    }
    s.form.MouseLeftWindow();
    const QRegion changed = s.form.RenderChanges(frame);
    EXPECT_TRUE(Within(QRegion(200, 150, 30, 30), changed));
    EXPECT_EQ(frame, s.form.RenderImage());
}

TEST(Repaint, WakesOnlyForTheNextGifFrame) {
    Scene s;
    Clock& clock = Clock::Instance();
    EXPECT_EQ(s.form.NextChangeMs(), 100);
    clock.Advance(120);
    EXPECT_EQ(s.form.NextChangeMs(), 150);
    clock.Advance(40); // 160: the second cycle's first frame
    EXPECT_EQ(s.form.NextChangeMs(), 250);

    s.gif.Visible = false;
    EXPECT_EQ(s.form.NextChangeMs(), -1);
    s.gif.Visible = true;
    auto still = std::make_shared<GifAnimation>(*TwoFrameGif(20, 20, 100, 50));
    still->Frames.pop_back();
    still->DelaysMs.pop_back();
    s.gif.Picture.SetGif(still);
    EXPECT_EQ(s.form.NextChangeMs(), -1);
}

// Counts how often a label measures its text.
class CountingLabel : public TLabel {
  public:
    int measured = 0;

  protected:
    void AdjustBounds() override {
        ++measured;
        TLabel::AdjustBounds();
    }
};

TEST(LabelUpdate, MeasuresOnceAndEndsWhereSingleSettersEnd) {
    for (TAlignment alignment :
         {TAlignment::taLeftJustify, TAlignment::taRightJustify, TAlignment::taCenter}) {
        auto configure = [&](TLabel& label) {
            label.Left = 200;
            label.Font.SetName("Arial");
            label.SetAlignment(alignment);
            label.Font.SetHeight(-20);
            label.Font.SetStyle({true, false, false, false});
            label.SetCaption("Lužní les");
        };
        CountingLabel single, batched;
        configure(single);
        {
            const LabelUpdate update(batched);
            configure(batched);
        }
        EXPECT_EQ(batched.BoundsRect(), single.BoundsRect()) << static_cast<int>(alignment);
        EXPECT_LT(batched.measured, single.measured);
        EXPECT_LE(batched.measured, alignment == TAlignment::taLeftJustify ? 1 : 2);
    }
}

} // namespace
