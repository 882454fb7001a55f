#pragma once
// Small movies written by the tests, and their frames drawn into pictures.
#include "movie/MovieReader.h"
#include "movie/MovieRenderer.h"
#include "swf-writer/SwfBuilder.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

// The frame drawn onto a transparent picture of the given size (the stage's by default).
inline QImage RenderFrame(const QByteArray& file, int frame, int64_t rest = 0,
                          QSize size = QSize()) {
    const auto movie =
        movie::ReadMovie(std::string_view(file.constData(), static_cast<size_t>(file.size())));
    EXPECT_TRUE(movie);
    if (!movie) return {};
    if (!size.isValid()) size = QSize(movie->Stage.Width() / 20, movie->Stage.Height() / 20);
    QImage out(size, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    QPainter p(&out);
    movie::MovieRenderer(movie).DrawInto(p, QRectF(QPointF(0, 0), size), frame, rest);
    return out;
}

inline QByteArray JpegOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

// A rectangle's path in pixels, and a square's.
inline QPainterPath RectPath(const QRectF& r) {
    QPainterPath p;
    p.addRect(r);
    return p;
}
inline QPainterPath Square(double x, double y, double size) {
    return RectPath(QRectF(x, y, size, size));
}

// Colours compared channel by channel within a tolerance (antialiasing, JPEG).
inline ::testing::AssertionResult Near(QColor actual, QColor expected, int tolerance = 8) {
    const int d = std::max(
        {std::abs(actual.red() - expected.red()), std::abs(actual.green() - expected.green()),
         std::abs(actual.blue() - expected.blue()), std::abs(actual.alpha() - expected.alpha())});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.name(QColor::HexArgb).toStdString() << " is not "
                                         << expected.name(QColor::HexArgb).toStdString();
}
