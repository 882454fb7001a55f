#include "ui/TCanvas.h"

#include "ui/Cp1250.h"
#include "ui/TPicture.h"

#include <QPainter>
#include <cstdlib>
#include <optional>

void TCanvas::FillBand(int left, int top, int right, int bottom, const QColor& c) {
    const QRect r =
        QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(target_->rect());
    if (r.isEmpty()) return;
    QPainter p(target_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(r, c);
}

void TCanvas::FillRect(const TRect& r) {
    if (!target_ || target_->isNull()) return;
    FillBand(r.Left, r.Top, r.Right, r.Bottom, ToQColor(Brush.Color));
}

void TCanvas::Rectangle(const TRect& r) {
    if (!target_ || target_->isNull()) return;
    if (Brush.Style == TBrushStyle::bsSolid)
        FillBand(r.Left, r.Top, r.Right, r.Bottom, ToQColor(Brush.Color));
    const int w = std::max(1, Pen.Width);
    // The outline runs through the last pixels inside the exclusive bounds; each edge is a band
    // of w pixels centred on it, an even width reaching one pixel further up and left.
    const int x0 = r.Left, y0 = r.Top, x1 = r.Right - 1, y1 = r.Bottom - 1;
    const int before = w / 2, after = w - before;
    const QColor c = ToQColor(Pen.Color);
    FillBand(x0 - before, y0 - before, x1 + after, y0 + after, c); // top
    FillBand(x0 - before, y1 - before, x1 + after, y1 + after, c); // bottom
    FillBand(x0 - before, y0 - before, x0 + after, y1 + after, c); // left
    FillBand(x1 - before, y0 - before, x1 + after, y1 + after, c); // right
}

void TCanvas::MoveTo(int x, int y) {
    penPos_ = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y) {
    if (target_ && !target_->isNull()) {
        const QColor c = ToQColor(Pen.Color);
        const int w = std::max(1, Pen.Width);
        // Bresenham, end point excluded; a wide pen stamps a square centred on each point.
        int x0 = penPos_.x(), y0 = penPos_.y();
        const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
        const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
        int err = dx + dy;
        const int before = w / 2, after = w - before;
        // One painter for the whole line: a wide line is drawn while the pointer moves.
        std::optional<QPainter> painter;
        if (w > 1 && (x0 == x) != (y0 == y)) {
            // A straight wide line is one band: the stamps of its points (end excluded) side by
            // side. The relation grid draws 80 such borders per search trial.
            const bool vertical = x0 == x;
            const int from = vertical ? y0 : x0, to = vertical ? y : x;
            const int first = to > from ? from : to + 1;
            const int last = to > from ? to - 1 : from;
            if (vertical)
                FillBand(x0 - before, first - before, x0 + after, last + after, c);
            else
                FillBand(first - before, y0 - before, last + after, y0 + after, c);
            x0 = x;
            y0 = y;
        } else if (w > 1) {
            painter.emplace(target_);
            painter->setCompositionMode(QPainter::CompositionMode_Source);
        }
        while (!(x0 == x && y0 == y)) {
            if (w == 1) {
                if (target_->rect().contains(x0, y0)) target_->setPixelColor(x0, y0, c);
            } else {
                const QRect stamp =
                    QRect(x0 - before, y0 - before, w, w).intersected(target_->rect());
                if (!stamp.isEmpty()) painter->fillRect(stamp, c);
            }
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
    penPos_ = QPoint(x, y);
}

TColor TCanvas::Pixel(int x, int y) const {
    if (!target_ || !target_->rect().contains(x, y)) return kInvalidColor;
    return FromQRgb(target_->pixel(x, y));
}

void TCanvas::SetPixel(int x, int y, TColor c) {
    if (target_ && target_->rect().contains(x, y)) target_->setPixelColor(x, y, ToQColor(c));
}

void TCanvas::Draw(int x, int y, const TPicture& picture) {
    DrawImage(x, y, picture.Rendered(0));
}

void TCanvas::DrawImage(int x, int y, const QImage& image) {
    if (!target_ || target_->isNull() || image.isNull()) return;
    QPainter p(target_);
    p.drawImage(x, y, image);
}

void TCanvas::CopyRect(const TRect& dest, const QImage& source, const TRect& src) {
    if (!target_ || target_->isNull() || source.isNull()) return;
    if (dest.Width() <= 0 || dest.Height() <= 0 || src.Width() <= 0 || src.Height() <= 0) return;
    QPainter p(target_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect s = src.ToQRect();
    const QRect d = dest.ToQRect();
    if (s.size() == d.size()) {
        // Only the part of the source rectangle that lies inside the source is copied.
        const QRect inside = s.intersected(source.rect());
        if (inside.isEmpty()) return;
        p.drawImage(d.topLeft() + (inside.topLeft() - s.topLeft()), source, inside);
    } else {
        p.drawImage(d, source, s);
    }
}

void TCanvas::TextOut(int x, int y, const std::string& textCp1250) {
    if (!target_ || target_->isNull()) return;
    QPainter p(target_);
    const QFont f = Font.ToQFont();
    p.setFont(f);
    p.setPen(ToQColor(Font.Color()));
    if (Brush.Style == TBrushStyle::bsSolid) {
        p.fillRect(QRect(x, y, TextWidth(textCp1250), TextHeight(textCp1250)),
                   ToQColor(Brush.Color));
    }
    p.drawText(QPoint(x, y + QFontMetrics(f).ascent()), Cp1250ToQString(textCp1250));
}

int TCanvas::TextWidth(const std::string& textCp1250) const {
    return QFontMetrics(Font.ToQFont()).horizontalAdvance(Cp1250ToQString(textCp1250));
}

int TCanvas::TextHeight(const std::string&) const {
    return QFontMetrics(Font.ToQFont()).height();
}
