#include "controls/TextOutput.h"

#include "ui/CellMetrics.h"
#include "ui/Cp1250.h"
#include "ui/PaintClip.h"

#include <QFontMetrics>
#include <QPainter>

PainterTextOutput::PainterTextOutput(QPainter& painter, const QFont& font, TColor background)
    : painter_(painter), font_(font), background_(background), ascent_(CellMetricsOf(font).Ascent) {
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
    for (qsizetype i = 0; i < chars.size() && i < static_cast<qsizetype>(advances.size()); ++i) {
        painter_.drawText(QPoint(x, baseline), QString(chars.at(i)));
        x += advances[i];
    }
    painter_.restore();
}
