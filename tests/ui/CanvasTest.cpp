// Drawing conventions of the canvas, checked pixel by pixel.
#include "ui/TCanvas.h"
#include "ui/TImage.h"

#include <gtest/gtest.h>

namespace {
QImage White(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}
bool IsRed(const TCanvas& c, int x, int y) {
    return c.Pixel(x, y) == clRed;
}
} // namespace

TEST(Canvas, FillRectExcludesRightAndBottom) {
    QImage img = White(10, 10);
    TCanvas c(&img);
    c.Brush.Color = clRed;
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
        const int h = k.width / 2;
        c.Rectangle(Rect(h, h, k.right, k.bottom));
        // The frame fills exactly the outer k.width pixels of the picture.
        EXPECT_TRUE(IsRed(c, 0, 0)) << k.width;
        EXPECT_TRUE(IsRed(c, 49, 29)) << k.width;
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
    EXPECT_FALSE(IsRed(c, 5, 1));
    EXPECT_EQ(c.Pixel(-1, 0), kInvalidColor);
    EXPECT_EQ(c.Pixel(10, 0), kInvalidColor);
    c.SetPixel(100, 100, clRed); // ignored, no write outside
}

TEST(Canvas, ImageCanvasStartsAsAWhiteBitmapOfTheControlSize) {
    TImage image;
    image.SetBounds(0, 0, 8, 6);
    TCanvas& c = image.Canvas();
    EXPECT_EQ(image.Picture.Kind(), TPictureKind::Bitmap);
    EXPECT_EQ(image.Picture.Width(), 8);
    EXPECT_EQ(c.Pixel(7, 5), clWhite);
}
