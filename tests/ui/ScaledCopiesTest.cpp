// Scaled copies of pictures: the pixels a scaled window shows, whole or repainted in parts, are
// those of painting the picture directly and whole; copies stay within their bound.
#include "ui/ScaledCopies.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Colour and alpha changing from pixel to pixel, so any misplaced sample shows.
QImage Pattern(bool alpha) {
    QImage image(37, 23, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           qRgba(x * 37 % 256, y * 29 % 256, (x + y) * 13 % 256,
                                 alpha ? (x * 9 + y * 5) % 256 : 255));
    }
    return image;
}

// The picture at a page place painted into a frame at a scale, clipped to a frame rectangle.
QImage Paint(const QImage& picture, double scale, QPoint place, const QRect& clip, bool copy) {
    QImage frame(120, 90, QImage::Format_RGB32);
    frame.fill(qRgb(20, 200, 40));
    QPainter p(&frame);
    p.setClipRect(clip);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(place);
    if (copy)
        ScaledCopies::Instance().Draw(p, picture, true);
    else
        p.drawImage(0, 0, picture);
    return frame;
}

TEST(ScaledCopies, PaintTheSamePixelsAsAWholeDirectPaintInAnyRepaint) {
    const QRect all(0, 0, 120, 90);
    for (bool alpha : {false, true}) {
        const QImage picture = Pattern(alpha);
        for (double scale : {1.5, 1080.0 / 768, 2160.0 / 768, 2.0, 0.75}) {
            for (QPoint place : {QPoint(3, 2), QPoint(7, 5), QPoint(10, 1)}) {
                SCOPED_TRACE(testing::Message() << "alpha " << alpha << ", scale " << scale
                                                << ", place " << place.x() << "," << place.y());
                const QImage direct = Paint(picture, scale, place, all, false);
                // Painted directly, then from the copy the second paint makes.
                ScaledCopies::Instance().Clear();
                EXPECT_EQ(Paint(picture, scale, place, all, true), direct);
                EXPECT_EQ(Paint(picture, scale, place, all, true), direct);
                EXPECT_EQ(ScaledCopies::Instance().Count(), 1u);
                ScaledCopies::Instance().Clear();
                // A repaint of a band through the picture, over the whole paint.
                const QRect band(0, 17, 120, 11);
                QImage parts = direct;
                QPainter(&parts).drawImage(band.topLeft(),
                                           Paint(picture, scale, place, band, true).copy(band));
                EXPECT_EQ(parts, direct);
            }
        }
    }
}

TEST(ScaledCopies, KeepWithinTheirBound) {
    ScaledCopies& copies = ScaledCopies::Instance();
    const std::size_t limit = copies.LimitBytes();
    copies.Clear();
    const QImage picture = Pattern(false);
    const QRect all(0, 0, 120, 90);
    // Shown whole, the first paint is direct and the second makes the copy; a paint that shows
    // part of the picture makes it at once.
    (void)Paint(picture, 1.5, QPoint(3, 2), all, true);
    EXPECT_EQ(copies.Count(), 0u);
    (void)Paint(picture, 1.5, QPoint(3, 2), all, true);
    (void)Paint(picture, 1.5, QPoint(3, 2), all, true);
    EXPECT_EQ(copies.Count(), 1u); // made once, found again
    (void)Paint(picture, 1.5, QPoint(4, 2), QRect(0, 0, 120, 10), true);
    EXPECT_EQ(copies.Count(), 2u);
    copies.Clear();
    (void)Paint(picture, 1.5, QPoint(3, 2), all, true);
    (void)Paint(picture, 1.5, QPoint(3, 2), all, true);
    const std::size_t one = copies.Bytes();
    copies.SetLimitBytes(one * 2);
    for (int x = 0; x < 6; ++x) { // six places, six fractions of a pixel at 1.4
        for (int paint = 0; paint < 2; ++paint)
            (void)Paint(picture, 1.4, QPoint(x, 2), all, true);
    }
    EXPECT_LE(copies.Bytes(), one * 2);
    EXPECT_GE(copies.Count(), 1u);
    // Kept nothing, the picture still shows.
    copies.SetLimitBytes(0);
    EXPECT_EQ(copies.Count(), 0u);
    EXPECT_EQ(Paint(picture, 1.5, QPoint(3, 2), all, true),
              Paint(picture, 1.5, QPoint(3, 2), all, false));
    EXPECT_EQ(copies.Count(), 0u);
    copies.SetLimitBytes(limit);
}

} // namespace
