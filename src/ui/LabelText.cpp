/*
 * Lays out a label's text once in a QTextLayout. Accelerator marks are stripped and their
 * characters underlined, every line ending becomes a line separator, and lines wrap at the label's
 * width or not at all. Shared reuses layouts through a hash. Draw places the lines one cell apart,
 * aligns each line by its own width, and on a clipped painter skips lines whose ink cannot reach
 * the clip.
 */
#include "ui/LabelText.h"

#include "ui/CellMetrics.h"
#include "ui/GlyphInk.h"

#include <QHash>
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
        // A trailing '&' has no next character, so it stays as text.
        if (showAccel && c == '&' && i + 1 < text.size()) {
            ++i;
            c = text[i];
            // "&&" keeps one '&' with no underline; "&File" gives "File" with index 0 underlined,
            // the index counting in the stripped text.
            if (c != '&') out.underlined.push_back(static_cast<int>(out.text.size()));
        }
        // CR LF, CR and LF all end a line.
        if (c == '\r') {
            // CR LF is consumed as one ending, so it gives one line separator, not two.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            c = QChar::LineSeparator;
        } else if (c == '\n') {
            c = QChar::LineSeparator;
        }
        out.text.append(c);
    }
    return out;
}

} // namespace

LabelTextLayout::LabelTextLayout(const QString& text, const QFont& font, int width,
                                 const LabelTextOptions& options)
    : text_(text), font_(font), width_(width), options_(options), cell_(CellMetricsOf(font)) {
    const PlainText plain = StripAccelerators(text, options.ShowAccelChar);
    layout_ = std::make_unique<QTextLayout>(plain.text, font);
    QTextOption option;
    option.setWrapMode(options.WordWrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout_->setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    for (int pos : plain.underlined) {
        QTextLayout::FormatRange range;
        range.start = pos;
        range.length = 1;
        range.format.setFontUnderline(true);
        formats << range;
    }
    layout_->setFormats(formats);
    underlined_ = !formats.isEmpty();
    layout_->beginLayout();
    for (;;) {
        QTextLine line = layout_->createLine();
        if (!line.isValid()) break;
        // Unwrapped lines get a width that no text reaches, so only line separators break them; a
        // wrapped width is at least 1.
        line.setLineWidth(options.WordWrap ? std::max(1, width) : 1e6);
        line.setPosition(QPointF(0, 0));
        widest_ = std::max(widest_, static_cast<int>(std::ceil(line.naturalTextWidth())));
        ++lines_;
    }
    layout_->endLayout();
    lines_ = std::max(1, lines_);
}

LabelTextLayout::~LabelTextLayout() = default;

std::shared_ptr<const LabelTextLayout> LabelTextLayout::Shared(const QString& text,
                                                               const QFont& font, int width,
                                                               const LabelTextOptions& options) {
    constexpr qsizetype kKept = 2048;
    static QHash<size_t, std::shared_ptr<const LabelTextLayout>> layouts;
    // A digest of what Matches compares (the width only for wrapped text); Matches settles a
    // collision, and the newer layout then takes the slot.
    const size_t key = qHashMulti(0, text, font, options.WordWrap ? width : -1, options.WordWrap,
                                  options.ShowAccelChar);
    if (auto it = layouts.constFind(key);
        it != layouts.constEnd() && (*it)->Matches(text, font, width, options))
        return *it;
    // When the cache is full, all of it is emptied rather than one entry evicted; layouts still
    // held by labels live on through their shared pointers.
    if (layouts.size() >= kKept) layouts.clear();
    auto layout = std::make_shared<const LabelTextLayout>(text, font, width, options);
    layouts.insert(key, layout);
    return layout;
}

bool LabelTextLayout::Matches(const QString& text, const QFont& font, int width,
                              const LabelTextOptions& options) const {
    // The width matters only to wrapped text; alignment and layout only to drawing.
    return text == text_ && font == font_ && (!options.WordWrap || width == width_) &&
           options.WordWrap == options_.WordWrap && options.ShowAccelChar == options_.ShowAccelChar;
}

QSize LabelTextLayout::Size() const {
    // The height is the line count times the cell height, not the laid-out line heights: 3 lines
    // with a 16-pixel cell give 48.
    return QSize(widest_, lines_ * cell_.CellHeight());
}

void LabelTextLayout::Draw(QPainter& painter, const QRect& rect, const QColor& color,
                           const LabelTextOptions& options) const {
    // Vertical placement uses the same total: with a rect height of 100 and a total of 48,
    // tlCenter starts at top+26 and tlBottom at top+52.
    const int total = lines_ * cell_.CellHeight();
    int top = rect.top();
    if (options.Layout == TTextLayout::tlCenter)
        top += (rect.height() - total) / 2;
    else if (options.Layout == TTextLayout::tlBottom)
        top += rect.height() - total;
    painter.setPen(color);
    // Lines whose glyphs can leave no ink in the clip are left out (a partial repaint over part
    // of a label). Underlines and lines with characters from another font are always drawn.
    const bool decorated =
        underlined_ || font_.underline() || font_.strikeOut() || font_.overline();
    // The per-line check runs once, at the first clipped paint of an undecorated layout;
    // lineInFont_ stays filled after that.
    if (!decorated && lineInFont_.empty() && painter.hasClipping()) {
        rawFont_ = QRawFont::fromFont(font_);
        for (int i = 0; i < layout_->lineCount(); ++i) {
            const QTextLine line = layout_->lineAt(i);
            bool inFont = rawFont_.isValid();
            for (int k = line.textStart(); inFont && k < line.textStart() + line.textLength(); ++k)
                inFont = layout_->text().at(k) == QChar::LineSeparator ||
                         rawFont_.supportsCharacter(layout_->text().at(k));
            lineInFont_.push_back(inFont);
        }
    }
    const TextCull cull =
        decorated || lineInFont_.empty() ? TextCull() : TextCull(painter, rawFont_);
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        const int w = static_cast<int>(std::ceil(line.naturalTextWidth()));
        int x = rect.left();
        if (options.Alignment == TAlignment::taRightJustify)
            x = rect.right() + 1 - w;
        else if (options.Alignment == TAlignment::taCenter)
            x = rect.left() + (rect.width() - w) / 2;
        // Baseline one cell ascent below the top of the line's cell.
        const double y = top + i * cell_.CellHeight() + cell_.Ascent - line.ascent();
        // Only lines that were checked and found in the font may be skipped; the test uses the
        // pens from x to the line's right end on its baseline.
        if (lineInFont_.size() > static_cast<std::size_t>(i) && lineInFont_[i] &&
            !cull.Shows(x, x + line.naturalTextWidth(), y + line.ascent()))
            continue;
        line.draw(&painter, QPointF(x, y));
    }
}
