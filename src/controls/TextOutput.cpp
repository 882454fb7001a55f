#include "controls/TextOutput.h"

#include "ui/CellMetrics.h"
#include "ui/Cp1250.h"
#include "ui/GlyphInk.h"
#include "ui/PaintClip.h"

#include <QGlyphRun>
#include <QPainter>

namespace {
// Underline and strike-out are drawn by Qt's text drawing character by character, each under its
// own advance; a glyph run would draw them under the whole run instead.
bool CanDrawAsGlyphRun(const QFont& font) {
    return !font.underline() && !font.strikeOut() && !font.overline();
}

} // namespace

PainterTextOutput::PainterTextOutput(QPainter& painter, const QFont& font, TColor background)
    : painter_(painter), font_(font), background_(background), ascent_(CellMetricsOf(font).Ascent) {
    if (CanDrawAsGlyphRun(font)) rawFont_ = QRawFont::fromFont(font);
}

void PainterTextOutput::TextOut(int x, int y, unsigned options, const TRect& rect,
                                std::string_view text, std::span<const int> advances,
                                TColor color) {
    painter_.save();
    if (options & kTextOutClipped) IntersectClip(painter_, rect.ToQRect());
    if (options & kTextOutOpaque) painter_.fillRect(rect.ToQRect(), ToQColor(background_));
    painter_.setFont(font_);
    painter_.setPen(ToQColor(color));
    // Qt places text by its baseline; the classic call by the top of the character cell.
    const int baseline = y + ascent_;
    const QString chars = Cp1250ToQString(text);
    const qsizetype count = std::min(chars.size(), static_cast<qsizetype>(advances.size()));
    DrawCharacters(x, baseline, chars.first(count), advances);
    painter_.restore();
}

// One glyph run per line instead of one text drawing per character: the glyphs land on the same
// pixels without shaping every character again. A character the font lacks needs Qt's font
// fallback, which only text drawing does, so it alone is drawn that way.
void PainterTextOutput::DrawCharacters(int x, int baseline, const QString& chars,
                                       std::span<const int> advances) {
    QList<quint32> glyphs;
    if (rawFont_.isValid()) glyphs = rawFont_.glyphIndexesForString(chars);
    const bool glyphPerChar = glyphs.size() == chars.size();
    // A glyph whose ink lies wholly outside the clip (a partial repaint over part of a label)
    // is left out of the run. A line with a character drawn from another font is drawn whole.
    const TextCull cull =
        glyphPerChar && !glyphs.contains(0) ? TextCull(painter_, rawFont_) : TextCull();
    QList<quint32> runGlyphs;
    QList<QPointF> runPositions;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        if (glyphPerChar && glyphs[i] != 0) {
            if (cull.Shows(x, x, baseline)) {
                runGlyphs.append(glyphs[i]);
                runPositions.append(QPointF(x, baseline));
            }
        } else if (!chars.at(i).isSpace()) {
            painter_.drawText(QPoint(x, baseline), QString(chars.at(i)));
        }
        x += advances[i];
    }
    if (runGlyphs.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(rawFont_);
    run.setGlyphIndexes(runGlyphs);
    run.setPositions(runPositions);
    painter_.drawGlyphRun(QPointF(0, 0), run);
}
