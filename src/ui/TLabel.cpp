/*
 * Sizes and paints a text label. Setters that change what the text measures call RequestAdjust,
 * which runs AdjustBounds at once or, while BeginUpdate calls are open, only marks a pending
 * measure that the outermost EndUpdate runs. AdjustBounds and DrawText both lay out the text
 * through TextLayout, which keeps one shared layout and rebuilds it only when the text, font,
 * width or options no longer match. PaintKey combines the caption, font, colours and text options
 * into one key.
 */
#include "ui/TLabel.h"

#include "ui/Cp1250.h"
#include "ui/LabelText.h"
#include "ui/PaintKey.h"
#include "ui/TWinControl.h"

#include <QJsonObject>
#include <QPainter>

TLabel::TLabel() {
    Width = 65;
    Height = 17;
    // A font change re-measures, so an auto-sized label follows a new font size.
    Font.OnChange = [this] { RequestAdjust(); };
}

void TLabel::RequestAdjust() {
    if (updating_ > 0)
        adjustPending_ = true;
    else
        AdjustBounds();
}

void TLabel::AdjustPendingNow() {
    if (!adjustPending_) return;
    // The flag is cleared before measuring, so a later call with nothing new pending does not
    // measure again.
    adjustPending_ = false;
    AdjustBounds();
}

void TLabel::EndUpdate() {
    // Only the call that brings the count back to zero measures; an unmatched EndUpdate does
    // nothing, since the count never goes below zero.
    if (updating_ > 0 && --updating_ == 0) AdjustPendingNow();
}

void TLabel::SetCaption(const std::string& text) {
    if (text == caption_) return;
    caption_ = text;
    RequestAdjust();
}

void TLabel::SetAlignment(TAlignment a) {
    // A right-aligned label keeps its right edge from here on: size it for what came before.
    if (a != alignment_) AdjustPendingNow();
    alignment_ = a;
}

void TLabel::SetLayout(TTextLayout l) {
    // Layout only places the text vertically inside the bounds, so nothing is measured.
    layout_ = l;
}

void TLabel::SetWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    RequestAdjust();
}

void TLabel::SetAutoSize(bool on) {
    if (on == autoSize_) return;
    // Pending changes are measured under the old setting. Turning AutoSize off still resizes once
    // for them; turning it on only drops them, because AdjustBounds returns early, and
    // RequestAdjust then measures.
    AdjustPendingNow();
    autoSize_ = on;
    RequestAdjust();
}

void TLabel::SetAutoSizeOffForBounds() {
    // A right-aligned label keeps its pending measure, because only that measure moves Left.
    if (alignment_ != TAlignment::taRightJustify) adjustPending_ = false;
    SetAutoSize(false);
}

void TLabel::AdjustBounds() {
    if (!autoSize_) return;
    // An empty caption (or a lone accelerator mark) measures as one blank, as the classic label
    // does.
    std::string text = caption_;
    // For example, a caption of "&" would measure as an empty accelerator, so a blank is appended
    // to give the label a height.
    if (text.empty() || (ShowAccelChar && text == "&")) text += ' ';
    const QSize size = TextLayout(Cp1250ToQString(text)).Size();
    // With WordWrap the layout wraps at the current Width, so only the height follows the text.
    const int newWidth = wordWrap_ ? Width : size.width();
    if (alignment_ == TAlignment::taRightJustify)
        Left = static_cast<int>(Left + (std::int64_t{Width} - newWidth));
    Width = newWidth;
    Height = size.height();
}

LabelTextOptions TLabel::TextOptions() const {
    LabelTextOptions o;
    o.Alignment = alignment_;
    o.Layout = layout_;
    o.WordWrap = wordWrap_;
    o.ShowAccelChar = ShowAccelChar;
    return o;
}

TColor TLabel::EffectiveColor() const {
    // Without a parent, the label falls back to its own Color even when ParentColor is set.
    if (ParentColor && Parent()) return Parent()->Color;
    return Color;
}

void TLabel::Paint(QPainter& painter) {
    // A transparent label leaves whatever was painted beneath it.
    if (!Transparent) painter.fillRect(ClientRect(), ToQColor(EffectiveColor()));
    DrawText(painter);
}

void TLabel::DrawText(QPainter& painter) {
    // A disabled label draws its text in grey instead of the font colour.
    TextLayout(Cp1250ToQString(caption_))
        .Draw(painter, ClientRect(), ToQColor(Enabled ? Font.Color() : clGray), TextOptions());
}

const LabelTextLayout& TLabel::TextLayout(const QString& text) const {
    const QFont font = Font.ToQFont();
    const LabelTextOptions options = TextOptions();
    // The layout is kept while text, font, Width and options match, so painting and measuring the
    // same caption share one layout.
    if (!textLayout_ || !textLayout_->Matches(text, font, Width, options)) {
        textLayout_ = LabelTextLayout::Shared(text, font, Width, options);
    }
    return *textLayout_;
}

std::optional<std::uint64_t> TLabel::PaintKey() const {
    PaintKeyBuilder key;
    key.Add(caption_).Add(Font.Name()).Add(Font.Height()).Add(Font.Color());
    const TFontStyles style = Font.Style();
    key.Add(style.Bold).Add(style.Italic).Add(style.Underline).Add(style.StrikeOut);
    key.Add(Transparent).Add(EffectiveColor()).Add(alignment_).Add(layout_).Add(wordWrap_);
    return key.Add(ShowAccelChar).Add(Enabled).Key();
}

void TLabel::Describe(QJsonObject& out) const {
    // These tables are indexed by each enum's declaration order, so new enum values need entries
    // here.
    static const char* alignments[] = {"left", "right", "center"};
    static const char* layouts[] = {"top", "center", "bottom"};
    out["caption"] = QString::fromStdString(Cp1250ToUtf8(caption_));
    QJsonObject font;
    font["name"] = QString::fromStdString(Cp1250ToUtf8(Font.Name()));
    font["height"] = Font.Height();
    font["color"] = ToQColor(Font.Color()).name();
    font["bold"] = Font.Style().Bold;
    font["italic"] = Font.Style().Italic;
    font["underline"] = Font.Style().Underline;
    font["strikeout"] = Font.Style().StrikeOut;
    out["font"] = font;
    out["alignment"] = alignments[static_cast<int>(alignment_)];
    out["layout"] = layouts[static_cast<int>(layout_)];
    out["wordWrap"] = wordWrap_;
    out["autoSize"] = autoSize_;
    out["transparent"] = Transparent;
    out["color"] = ToQColor(EffectiveColor()).name();
}
