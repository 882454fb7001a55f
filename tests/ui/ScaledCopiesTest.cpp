// Scaled copies of pictures: the pixels a scaled window shows, whole or repainted in parts, are
// those of painting the picture directly and whole; copies stay within their bound, and those
// left for later are made when the program is idle.
#include "ui/ScaledCopies.h"

#include <QCoreApplication>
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
                EXPECT_EQ(Paint(picture, scale, place, all, true), direct);
                // Painted whole the first time, from the copy made when idle the next.
                ScaledCopies::Instance().MakeAllQueued();
                EXPECT_EQ(Paint(picture, scale, place, all, true), direct);
                // Repaints of parts over the whole paint: a band through the picture, rows from
                // its left edge to its middle (painted directly), and rows that leave out its
                // left edge (from the copy, made at once).
                for (const QRect& part :
                     {QRect(0, 17, 120, 11), QRect(0, 12, 30, 20), QRect(18, 9, 40, 25)}) {
                    ScaledCopies::Instance().Clear();
                    QImage parts = direct;
                    QPainter(&parts).drawImage(part.topLeft(),
                                               Paint(picture, scale, place, part, true).copy(part));
                    EXPECT_EQ(parts, direct) << part.x() << "," << part.y();
                }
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
    (void)Paint(picture, 1.5, QPoint(3, 2), all, true);
    EXPECT_EQ(copies.Count(), 0u); // painted whole: the copy waits for idle time
    EXPECT_EQ(copies.QueuedCount(), 1u);
    (void)Paint(picture, 1.5, QPoint(3, 2), all, true);
    EXPECT_EQ(copies.Count(), 1u); // painted again before that: made then
    copies.MakeAllQueued();
    EXPECT_EQ(copies.Count(), 1u); // made once
    (void)Paint(picture, 1.5, QPoint(3, 2), all, true);
    EXPECT_EQ(copies.Count(), 1u); // found again
    EXPECT_EQ(copies.QueuedCount(), 0u);
    const std::size_t one = copies.Bytes();
    copies.SetLimitBytes(one * 2);
    for (int x = 0; x < 6; ++x) // six places, six fractions of a pixel at 1.4
        (void)Paint(picture, 1.4, QPoint(x, 2), all, true);
    copies.MakeAllQueued();
    EXPECT_LE(copies.Bytes(), one * 2);
    // Kept nothing, the picture still shows.
    copies.SetLimitBytes(0);
    EXPECT_EQ(copies.Count(), 0u);
    EXPECT_EQ(Paint(picture, 1.5, QPoint(3, 2), all, true),
              Paint(picture, 1.5, QPoint(3, 2), all, false));
    EXPECT_EQ(copies.Count(), 0u);
    EXPECT_EQ(copies.QueuedCount(), 0u); // nothing waits for a copy that cannot be kept
    copies.SetLimitBytes(limit);
}

TEST(ScaledCopies, ThoseLeftForLaterAreMadeInSlicesWhenTheEventLoopIsIdle) {
    ScaledCopies& copies = ScaledCopies::Instance();
    copies.Clear();
    const QImage picture = Pattern(true);
    const QRect all(0, 0, 120, 90);
    for (int x = 0; x < 3; ++x)
        (void)Paint(picture, 2160.0 / 768, QPoint(x, 1), all, true);
    EXPECT_EQ(copies.QueuedCount(), 3u);
    for (int i = 0; i < 100 && copies.QueuedCount() > 0; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(copies.QueuedCount(), 0u);
    EXPECT_EQ(copies.Count(), 3u);
    // A slice makes at least one copy, however short its time.
    for (int x = 0; x < 3; ++x) // three fractions of a pixel
        (void)Paint(picture, 1.4, QPoint(x, 1), all, true);
    EXPECT_TRUE(copies.MakeQueued(0.0));
    EXPECT_EQ(copies.QueuedCount(), 2u);
    copies.Clear();
}

} // namespace
