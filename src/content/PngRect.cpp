/*
 * Makes blank ARGB32 PNGs and copies rectangles into them pixel by pixel, clamping the rectangle
 * to both images with 64-bit arithmetic.
 */
#include "content/PngRect.h"

#include "ui/PictureLimit.h"

#include <algorithm>
#include <cstdint>

void NewBlankPng(TPicture& picture, int width, int height) {
    RequirePictureSize(width, height);
    QImage image(std::max(0, width), std::max(0, height), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    picture.SetPng(image);
}

void CopyPngRect(const TPicture& source, TPicture& destination, int x, int y, int width,
                 int height) {
    const QImage& src = source.Image();
    QImage& dst = destination.Image();
    // Any other destination format, or a null picture on either side, leaves the destination
    // untouched.
    if (src.isNull() || dst.isNull() || dst.format() != QImage::Format_ARGB32) return;
    // RGB32 and ARGB32 sources are read as they are; others are converted once, so every row can
    // be read as 32-bit pixels.
    const QImage from =
        src.format() == QImage::Format_ARGB32 || src.format() == QImage::Format_RGB32
            ? src
            : src.convertToFormat(QImage::Format_ARGB32);
    const bool hasAlpha = from.format() == QImage::Format_ARGB32;

    // Destination rows and columns whose source pixel lies inside the source; 64-bit, as the
    // rectangle may be anything.
    using Wide = std::int64_t;
    const Wide rowBegin = std::max<Wide>(0, -Wide{y});
    const Wide rowEnd = std::min<Wide>({height, dst.height(), from.height() - Wide{y}});
    const Wide colBegin = std::max<Wide>(0, -Wide{x});
    // With x = -3, width 10 and both images 8 wide, destination columns 3 to 7 are written,
    // reading source columns 0 to 4.
    const Wide colEnd = std::min<Wide>({width, dst.width(), from.width() - Wide{x}});
    // Alpha stops one column short of the rectangle's width.
    const Wide alphaEnd = std::min<Wide>(colEnd, Wide{width} - 1);
    for (Wide i = rowBegin; i < rowEnd; ++i) {
        const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(int(y + i)));
        // Destination row i takes source row y + i; rowBegin keeps that source row at 0 or more.
        auto* out = reinterpret_cast<QRgb*>(dst.scanLine(int(i)));
        for (Wide j = colBegin; j < colEnd; ++j) {
            const QRgb s = in[x + j];
            const int alpha = j < alphaEnd ? (hasAlpha ? qAlpha(s) : 255) : qAlpha(out[j]);
            out[j] = qRgba(qRed(s), qGreen(s), qBlue(s), alpha);
        }
    }
}
