#pragma once
// Leaving out text that the clip hides: a partial repaint over part of a label draws only the
// glyphs whose ink can reach the repainted pixels. What is left out would leave no pixel, so the
// frame is the same.
#include <QRawFont>
#include <QRectF>

class QPainter;

// How far the ink of the font's glyphs reaches from a glyph's pen position on the baseline: the
// union of the bounding boxes of the glyphs of every code page 1250 character. Kept per font.
QRectF GlyphInkReach(const QRawFont& font);

class TextCull {
  public:
    // Culls nothing.
    TextCull() = default;
    // For the painter's clip and transform now. Culls nothing unless the painter clips and maps
    // by a translation or a scale.
    TextCull(const QPainter& painter, const QRawFont& font);
    // Whether glyphs of the font whose pens lie from left to right on the baseline (in the
    // painter's coordinates) may leave ink in the clip.
    bool Shows(qreal left, qreal right, qreal baseline) const {
        return pens_.isNull() || (right > pens_.left() && left < pens_.right() &&
                                  baseline > pens_.top() && baseline < pens_.bottom());
    }

  private:
    QRectF pens_; // where a glyph's pen must lie to reach the clip; null: anywhere
};
