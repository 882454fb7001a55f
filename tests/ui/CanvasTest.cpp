// Drawing conventions of the canvas, checked pixel by pixel.
#include "ui/TCanvas.h"
#include "ui/TImage.h"

#include <gtest/gtest.h>

namespace {
// Fills the picture white, so any red pixel found later was drawn by the test itself.
QImage White(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}
// Reads through the canvas rather than the image, so a probe off the picture gets kInvalidColor
// and is never red.
bool IsRed(const TCanvas& c, int x, int y) {
    return c.Pixel(x, y) == clRed;
}
} // namespace

TEST(Canvas, FillRectExcludesRightAndBottom) {
    QImage img = White(10, 10);
    TCanvas c(&img);
    c.Brush.Color = clRed;
    // Rect(2, 2, 5, 4) fills columns 2 to 4 and rows 2 to 3, so (4, 3) is the last red pixel and
    // (5, 3) and (4, 4) stay white.
    c.FillRect(Rect(2, 2, 5, 4));
    EXPECT_TRUE(IsRed(c, 2, 2));
    EXPECT_TRUE(IsRed(c, 4, 3));
    EXPECT_FALSE(IsRed(c, 5, 3));
    EXPECT_FALSE(IsRed(c, 4, 4));
}

TEST(Canvas, WidePenIsCentredOnTheOutline) {
    struct Case {
        int width, right, bottom;
    } cases[] = {{3, 49, 29}, {2, 50, 30}, {1, 50, 30}};
    for (const Case& k : cases) {
        QImage img = White(50, 30);
        TCanvas c(&img);
        c.Pen.Color = clRed;
        c.Pen.Width = k.width;
        c.Brush.Style = TBrushStyle::bsClear;
        // Half the width rounded down puts the left and top outline inside the picture by that
        // much; with width 3, h is 1 and the pen covers columns 0 to 2.
        const int h = k.width / 2;
        // As the checks below require, the right edge lies one column inside the given right:
        // right 49 with width 3 puts it on 48 and covers 47 to 49, while width 2 uses right 50, an
        // edge on 49, and reaches one column further left to cover 48 and 49.
        c.Rectangle(Rect(h, h, k.right, k.bottom));
        // The frame fills exactly the outer k.width pixels of the picture.
        EXPECT_TRUE(IsRed(c, 0, 0)) << k.width;
        EXPECT_TRUE(IsRed(c, 49, 29)) << k.width;
        // Row 15 lies half way down, away from the top and bottom edges, so only the side edges
        // are probed.
        EXPECT_TRUE(IsRed(c, k.width - 1, 15)) << k.width;
        EXPECT_FALSE(IsRed(c, k.width, 15)) << k.width;
        EXPECT_TRUE(IsRed(c, 50 - k.width, 15)) << k.width;
        EXPECT_FALSE(IsRed(c, 49 - k.width, 15)) << k.width;
    }
}

TEST(Canvas, LineToLeavesItsEndPointAndOutsidePixelsAreInvalid) {
    QImage img = White(10, 10);
    TCanvas c(&img);
    c.Pen.Color = clRed;
    c.MoveTo(1, 1);
    c.LineTo(5, 1);
    EXPECT_TRUE(IsRed(c, 1, 1));
    EXPECT_TRUE(IsRed(c, 4, 1));
    // The line's end point (5, 1) is left unpainted, so 1 to 4 are red.
    EXPECT_FALSE(IsRed(c, 5, 1));
    EXPECT_EQ(c.Pixel(-1, 0), kInvalidColor);
    EXPECT_EQ(c.Pixel(10, 0), kInvalidColor);
    // Nothing is checked afterwards; the call only has to return without writing.
    c.SetPixel(100, 100, clRed); // ignored, no write outside
}

TEST(Canvas, StraightWideLinesCoverTheStampsOfTheirPoints) {
    // Each point but the end gets a square of the pen's width centred on it (an even width
    // reaching one pixel further up and left).
    struct Case {
        QPoint from, to;
        int width;
    } cases[] = {{{5, 3}, {5, 12}, 4}, {{5, 12}, {5, 3}, 4}, {{2, 8}, {14, 8}, 3},
                 {{14, 8}, {2, 8}, 2}, {{0, 0}, {0, 5}, 4},  {{3, 3}, {9, 7}, 3}};
    for (const Case& k : cases) {
        QImage img = White(20, 20);
        TCanvas c(&img);
        // The pen is given as colour, width and mode in that order.
        c.Pen = {clRed, k.width, TPenMode::pmCopy};
        c.MoveTo(k.from.x(), k.from.y());
        c.LineTo(k.to.x(), k.to.y());
        QImage expected = White(20, 20);
        TCanvas e(&expected);
        e.Brush.Color = clRed;
        // Stamps along the Bresenham points, one 1-pixel line at a time.
        QImage points = White(20, 20);
        TCanvas p(&points);
        p.Pen.Color = clRed;
        p.MoveTo(k.from.x(), k.from.y());
        p.LineTo(k.to.x(), k.to.y());
        // With width 4, before is 2 and after is 2, so FillRect, which leaves out its right and
        // bottom edges, covers x - 2 to x + 1; with width 3 it covers x - 1 to x + 1.
        const int before = k.width / 2, after = k.width - before;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (p.Pixel(x, y) == clRed)
                    e.FillRect(Rect(x - before, y - before, x + after, y + after));
        EXPECT_EQ(img, expected) << k.from.x() << "," << k.from.y() << " w" << k.width;
    }
}

TEST(Canvas, ImageCanvasStartsAsAWhiteBitmapOfTheControlSize) {
    TImage image;
    image.SetBounds(0, 0, 8, 6);
    // Asking for the canvas is what makes the picture a bitmap sized to the bounds, 8 by 6, with
    // (7, 5) as its last pixel.
    TCanvas& c = image.Canvas();
    EXPECT_EQ(image.Picture.Kind(), TPictureKind::Bitmap);
    EXPECT_EQ(image.Picture.Width(), 8);
    EXPECT_EQ(c.Pixel(7, 5), clWhite);
}
