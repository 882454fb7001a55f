/*
 * Works out, per font, how far glyph ink reaches from the pen, and turns a painter's clip into the
 * rectangle where a pen must lie for its ink to reach the clip.
 */
#include "ui/GlyphInk.h"

#include "ui/Cp1250.h"

#include <QPainter>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

QRectF GlyphInkReach(const QRawFont& font) {
    // A small cache searched linearly; when it holds 32 fonts, the oldest one added is dropped.
    static std::vector<std::pair<QRawFont, QRectF>> reaches;
    for (const auto& [known, reach] : reaches) {
        if (known == font) return reach;
    }
    std::string all(255, ' ');
    for (int c = 1; c < 256; ++c)
        all[c - 1] = static_cast<char>(c);
    QRectF reach;
    for (quint32 glyph : font.glyphIndexesForString(Cp1250ToQString(all)))
        reach |= font.boundingRect(glyph);
    constexpr std::size_t kFonts = 32;
    if (reaches.size() == kFonts) reaches.erase(reaches.begin());
    reaches.emplace_back(font, reach);
    return reach;
}

TextCull::TextCull(const QPainter& painter, const QRawFont& font) {
    const QTransform& t = painter.worldTransform();
    if (!font.isValid() || !painter.hasClipping() || t.type() > QTransform::TxScale ||
        t.m11() <= 0 || t.m22() <= 0)
        return;
    const QRectF clip = painter.clipBoundingRect();
    // Widened by two pixels and two device pixels for the hinting and smoothing of a glyph drawn
    // at the painter's scale.
    const qreal margin = 2.0 + 2.0 / std::min(t.m11(), t.m22());
    const QRectF reach = GlyphInkReach(font).adjusted(-margin, -margin, margin, margin);
    // A pen at x reaches the clip when x plus reach.left is below clip.right and x plus
    // reach.right is above clip.left. That bounds x between clip.left minus reach.right and
    // clip.right minus reach.left, and the same holds vertically.
    pens_ = QRectF(QPointF(clip.left() - reach.right(), clip.top() - reach.bottom()),
                   QPointF(clip.right() - reach.left(), clip.bottom() - reach.top()));
}
