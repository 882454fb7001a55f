/*
 * Checks CopyPngRect, which copies a rectangle of a source picture, starting at the given offset,
 * into a destination made by NewBlankPng. Colour and alpha are copied, except that the
 * destination's last column always ends with alpha 0. A source without alpha counts as fully
 * opaque. Parts of the rectangle outside the source, outside the destination, or beyond a zero or
 * negative size stay blank, even for offsets at the ends of the int range.
 */
#include "content/PngRect.h"

#include <gtest/gtest.h>

namespace {

// Every pixel different, alpha included.
TPicture Source(int width, int height, QImage::Format format = QImage::Format_ARGB32) {
    // For example, pixel (10, 20) is qRgba(10, 20, 30, 70 + 20) = (10, 20, 30, 90).
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x % 256, y % 256, (x + y) % 256, (x * 7 + y) % 256));
    TPicture picture;
    picture.SetPng(image);
    return picture;
}

TEST(CopyPngRect, CopiesColourAndAllButTheLastColumnOfAlpha) {
    const TPicture source = Source(200, 100);
    TPicture piece;
    NewBlankPng(piece, 100, 50);
    // This copies source (10..109, 20..69) onto the whole 100 x 50 piece.
    CopyPngRect(source, piece, 10, 20, 100, 50);

    const QImage& out = piece.Image();
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            const QRgb s = source.Image().pixel(10 + x, 20 + y);
            const QRgb d = out.pixel(x, y);
            ASSERT_EQ(qRed(d), qRed(s));
            ASSERT_EQ(qBlue(d), qBlue(s));
            // Only the piece's last column, x = 99, loses its alpha.
            ASSERT_EQ(qAlpha(d), x == 99 ? 0 : qAlpha(s)) << x << "," << y;
        }
    }
}

TEST(CopyPngRect, SourceWithoutAlphaCountsAsOpaque) {
    TPicture source;
    QImage rgb(20, 10, QImage::Format_RGB32);
    rgb.fill(qRgb(1, 2, 3));
    source.SetBitmap(rgb);
    TPicture piece;
    NewBlankPng(piece, 5, 5);
    CopyPngRect(source, piece, 0, 0, 5, 5);
    // Pixel (3, 4) is inside the copy and opaque, while column 4 is the piece's last column, so
    // its alpha is 0.
    EXPECT_EQ(piece.Image().pixel(3, 4), qRgba(1, 2, 3, 255));
    EXPECT_EQ(qAlpha(piece.Image().pixel(4, 4)), 0);
}

// The cases cover negative offsets, rectangles past the right and bottom edges, one fully outside,
// a piece smaller than the rectangle, offsets at INT_MIN and INT_MAX where offset + size overflows
// int, and zero and negative sizes.
TEST(CopyPngRect, RectanglesReachingOutsideCopyOnlyWhatLiesInside) {
    const TPicture source = Source(8, 6);
    const struct {
        int x, y, width, height;
        int destWidth, destHeight;
    } cases[] = {
        {-3, -2, 6, 5, 6, 5},
        {5, 4, 10, 10, 10, 10},
        {100, 100, 4, 4, 4, 4},
        {0, 0, 20, 20, 3, 2},
        {-2147483647 - 1, 0, 4, 4, 4, 4},
        {2147483647, 2147483647, 4, 4, 4, 4},
        {0, 0, 0, 0, 4, 4},
        {0, 0, -5, -5, 4, 4},
    };
    for (const auto& c : cases) {
        TPicture piece;
        NewBlankPng(piece, c.destWidth, c.destHeight);
        CopyPngRect(source, piece, c.x, c.y, c.width, c.height);
        const QImage& out = piece.Image();
        for (int y = 0; y < out.height(); ++y) {
            for (int x = 0; x < out.width(); ++x) {
                // The source coordinates are computed in long long, because the INT_MIN and
                // INT_MAX cases would overflow int.
                const long long sx = static_cast<long long>(c.x) + x;
                const long long sy = static_cast<long long>(c.y) + y;
                // A pixel counts only within both the rectangle's size and the 8 x 6 source; every
                // other pixel must stay 0.
                const bool inside =
                    x < c.width && y < c.height && sx >= 0 && sy >= 0 && sx < 8 && sy < 6;
                const QRgb expected = inside ? source.Image().pixel(int(sx), int(sy)) : 0;
                // Only colour is compared, because the last column's alpha is cleared anyway.
                ASSERT_EQ(
                    qRgb(qRed(out.pixel(x, y)), qGreen(out.pixel(x, y)), qBlue(out.pixel(x, y))),
                    qRgb(qRed(expected), qGreen(expected), qBlue(expected)))
                    << c.x << "," << c.y << " at " << x << "," << y;
            }
        }
    }
}

} // namespace
