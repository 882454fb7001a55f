#include "controls/TJstLabel.h"

#include "ui/PaintKey.h"

#include <QPainter>
#include <algorithm>

namespace {
// The draw flags that double as glyph-output options.
constexpr unsigned kOutputOptionMask = 0xC86;
constexpr char kLineHeightSample[] = "Wg";
} // namespace

TJstLabel::TJstLabel() {
    // In this order, as the classic control: the virtual AdjustBounds already dispatches here and
    // AutoSize is still on, so a new label is one line of its font high.
    SetWordWrap(true);
    SetAutoSize(false);
}

std::unique_ptr<TextMeasurer> TJstLabel::MakeMeasurer() const {
    return std::make_unique<FontTextMeasurer>(Font.ToQFont());
}

unsigned TJstLabel::DrawTextFlags() const {
    unsigned flags = kDrawTextExpandTabs;
    if (wordWrap_) flags |= kDrawTextWordBreak;
    if (alignment_ == TAlignment::taRightJustify) flags |= kDrawTextRight;
    if (alignment_ == TAlignment::taCenter) flags |= kDrawTextCenter;
    return flags;
}

void TJstLabel::AdjustBounds() {
    if (!autoSize_) return;
    const std::unique_ptr<TextMeasurer> measurer = MakeMeasurer();
    const auto lines = BreakLines(caption_, Width, *measurer);
    Height = measurer->TextHeight(kLineHeightSample) * static_cast<int>(lines.size());
}

void TJstLabel::DrawText(QPainter& painter) {
    const QFont font = Font.ToQFont();
    PainterTextOutput output(painter, font, EffectiveColor());
    PaintCaption(PaintMeasurer(), output);
}

const TextMeasurer& TJstLabel::PaintMeasurer() const {
    const TFontStyles style = Font.Style();
    const std::uint64_t font = PaintKeyBuilder()
                                   .Add(Font.Name())
                                   .Add(Font.Height())
                                   .Add(style.Bold)
                                   .Add(style.Italic)
                                   .Add(style.Underline)
                                   .Add(style.StrikeOut)
                                   .Key();
    if (!paintMeasurer_ || font != paintMeasurerFont_) {
        paintMeasurer_ = MakeMeasurer();
        paintMeasurerFont_ = font;
    }
    return *paintMeasurer_;
}

void TJstLabel::PaintCaption(const TextMeasurer& measurer, TextOutput& output) const {
    const TRect r = Rect(0, 0, Width, Height);
    const unsigned flags = DrawTextFlags();
    // The measuring pass draws as well and reports no extent, so the layout shifts the text by
    // nothing.
    if (layout_ != TTextLayout::tlTop) DoDrawText(r, flags | kDrawTextCalcRect, measurer, output);
    DoDrawText(r, flags, measurer, output);
}

void TJstLabel::DoDrawText(const TRect& r, unsigned flags, const TextMeasurer& measurer,
                           TextOutput& output) const {
    const unsigned options = flags & kOutputOptionMask;
    const long long h = measurer.TextHeight(kLineHeightSample);
    // A line whose band starts at or below r's bottom gets an empty band at the bottom, where
    // nothing of it shows: breaking stops before it, so a long text in a small label stays cheap.
    const long long bottom = r.Bottom;
    const std::size_t shown =
        h <= 0 || bottom <= 0 ? 1 : static_cast<std::size_t>((bottom + h - 1) / h);
    const std::vector<TLineObj>& lines = BrokenLines(r.Right - r.Left, measurer, shown);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const long long top = h * static_cast<long long>(i);
        const TRect band = Rect(r.Left, static_cast<int>(std::min<long long>(r.Bottom, top)),
                                r.Right, static_cast<int>(std::min<long long>(r.Bottom, top + h)));
        DrawLine(band, lines[i], options, measurer, output);
    }
}

const std::vector<TLineObj>& TJstLabel::BrokenLines(int width, const TextMeasurer& measurer,
                                                    std::size_t shown) const {
    // Paints break the caption again only when it, the width or the font changed: a drag over
    // the label repaints it at every move.
    const bool paint = &measurer == paintMeasurer_.get();
    if (!paint || broken_.font != paintMeasurerFont_ || broken_.width != width ||
        broken_.shown != shown || broken_.caption != caption_) {
        broken_ = {BreakLines(caption_, width, measurer, shown), caption_, width, shown,
                   paint ? paintMeasurerFont_ : 0};
        // Lines broken by another measurer are not those of a paint.
        if (!paint) broken_.shown = 0;
    }
    return broken_.lines;
}

void TJstLabel::DrawLine(const TRect& r, const TLineObj& line, unsigned options,
                         const TextMeasurer& measurer, TextOutput& output) const {
    const std::string& s = line.LineText;
    std::vector<int> advances;
    if (!s.empty()) {
        const std::vector<int> e = measurer.PrefixWidths(s);
        const std::int64_t maxExtent = std::int64_t{r.Right} - r.Left + 1;
        std::size_t fit = 0;
        while (fit < e.size() && e[fit] <= maxExtent)
            ++fit;
        // When not even the first character fits, nothing is drawn.
        advances.resize(fit);
        if (fit > 0) advances[0] = e[0];
        int gap = 0;
        for (std::size_t i = fit; i-- > 1;) {
            advances[i] = e[i] - e[i - 1];
            if (s[i] == ' ') advances[i] += GapExtra(line, gap++);
        }
    }
    const std::string_view shown(s.data(), advances.size());
    if (Enabled) {
        output.TextOut(r.Left, r.Top, options, r, shown, advances, Font.Color());
        return;
    }
    // The embossed copy one pixel down and right; edges at the end of the range wrap.
    const auto next = [](int v) { return static_cast<int>(std::int64_t{v} + 1); };
    const TRect shifted = Rect(next(r.Left), next(r.Top), next(r.Right), next(r.Bottom));
    output.TextOut(shifted.Left, shifted.Top, options, shifted, shown, advances, clBtnHighlight);
    output.TextOut(r.Left, r.Top, options, r, shown, advances, clBtnShadow);
}
