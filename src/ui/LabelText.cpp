#include "ui/LabelText.h"

#include "ui/CellMetrics.h"

#include <QPainter>
#include <QTextLayout>
#include <vector>

namespace {

// The text with its accelerator marks taken out, and where the underlined characters are.
struct PlainText {
    QString text;
    std::vector<int> underlined;
};

PlainText StripAccelerators(const QString& text, bool showAccel) {
    PlainText out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (showAccel && c == '&' && i + 1 < text.size()) {
            ++i;
            c = text[i];
            if (c != '&') out.underlined.push_back(static_cast<int>(out.text.size()));
        }
        // CR LF, CR and LF all end a line.
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            c = QChar::LineSeparator;
        } else if (c == '\n') {
            c = QChar::LineSeparator;
        }
        out.text.append(c);
    }
    return out;
}

struct LaidOut {
    std::unique_ptr<QTextLayout> layout;
    int lines = 0;
    int widest = 0;
    CellMetrics cell;
};

LaidOut Lay(const QString& text, const QFont& font, int width, const LabelTextOptions& o) {
    LaidOut r;
    const PlainText plain = StripAccelerators(text, o.ShowAccelChar);
    r.layout = std::make_unique<QTextLayout>(plain.text, font);
    QTextOption option;
    option.setWrapMode(o.WordWrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    r.layout->setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    for (int pos : plain.underlined) {
        QTextLayout::FormatRange range;
        range.start = pos;
        range.length = 1;
        range.format.setFontUnderline(true);
        formats << range;
    }
    r.layout->setFormats(formats);
    r.cell = CellMetricsOf(font);
    r.layout->beginLayout();
    for (;;) {
        QTextLine line = r.layout->createLine();
        if (!line.isValid()) break;
        line.setLineWidth(o.WordWrap ? std::max(1, width) : 1e6);
        r.widest = std::max(r.widest, static_cast<int>(std::ceil(line.naturalTextWidth())));
        ++r.lines;
    }
    r.layout->endLayout();
    r.lines = std::max(1, r.lines);
    return r;
}

} // namespace

QSize MeasureLabelText(const QString& text, const QFont& font, int width,
                       const LabelTextOptions& options) {
    const LaidOut r = Lay(text, font, width, options);
    return QSize(r.widest, r.lines * r.cell.CellHeight());
}

void DrawLabelText(QPainter& painter, const QRect& rect, const QString& text, const QFont& font,
                   const QColor& color, const LabelTextOptions& options) {
    LaidOut r = Lay(text, font, rect.width(), options);
    const int total = r.lines * r.cell.CellHeight();
    int top = rect.top();
    if (options.Layout == TTextLayout::tlCenter)
        top += (rect.height() - total) / 2;
    else if (options.Layout == TTextLayout::tlBottom)
        top += rect.height() - total;
    painter.setPen(color);
    for (int i = 0; i < r.layout->lineCount(); ++i) {
        QTextLine line = r.layout->lineAt(i);
        const int w = static_cast<int>(std::ceil(line.naturalTextWidth()));
        int x = rect.left();
        if (options.Alignment == TAlignment::taRightJustify)
            x = rect.right() + 1 - w;
        else if (options.Alignment == TAlignment::taCenter)
            x = rect.left() + (rect.width() - w) / 2;
        // Baseline one cell ascent below the top of the line's cell.
        const double y = top + i * r.cell.CellHeight() + r.cell.Ascent - line.ascent();
        line.setPosition(QPointF(0, 0));
        line.draw(&painter, QPointF(x, y));
    }
}
