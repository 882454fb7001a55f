#include "ui/TLabel.h"

#include "ui/Cp1250.h"
#include "ui/TWinControl.h"

#include <QFontMetrics>
#include <QJsonObject>
#include <QPainter>

TLabel::TLabel() {
    Width = 65;
    Height = 17;
    Font.OnChange = [this] { AdjustBounds(); };
}

void TLabel::SetCaption(const std::string& text) {
    if (text == caption_) return;
    caption_ = text;
    AdjustBounds();
}

void TLabel::SetAlignment(TAlignment a) {
    alignment_ = a;
}

void TLabel::SetLayout(TTextLayout l) {
    layout_ = l;
}

void TLabel::SetWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    AdjustBounds();
}

void TLabel::SetAutoSize(bool on) {
    if (on == autoSize_) return;
    autoSize_ = on;
    AdjustBounds();
}

int LabelTextFlags(TAlignment a, TTextLayout l, bool wordWrap, bool showAccel) {
    int flags = 0;
    switch (a) {
    case TAlignment::taLeftJustify:
        flags |= Qt::AlignLeft;
        break;
    case TAlignment::taRightJustify:
        flags |= Qt::AlignRight;
        break;
    case TAlignment::taCenter:
        flags |= Qt::AlignHCenter;
        break;
    }
    switch (l) {
    case TTextLayout::tlTop:
        flags |= Qt::AlignTop;
        break;
    case TTextLayout::tlCenter:
        flags |= Qt::AlignVCenter;
        break;
    case TTextLayout::tlBottom:
        flags |= Qt::AlignBottom;
        break;
    }
    if (wordWrap) flags |= Qt::TextWordWrap;
    flags |= showAccel ? Qt::TextShowMnemonic : 0;
    flags |= Qt::TextExpandTabs;
    return flags;
}

void TLabel::AdjustBounds() {
    if (!autoSize_) return;
    // An empty caption (or a lone accelerator mark) measures as one blank, as the classic label
    // does.
    std::string text = caption_;
    if (text.empty() || (ShowAccelChar && text == "&")) text += ' ';
    const QFontMetrics m(Font.ToQFont());
    const int flags =
        LabelTextFlags(TAlignment::taLeftJustify, TTextLayout::tlTop, wordWrap_, ShowAccelChar);
    const QRect box =
        wordWrap_ ? QRect(0, 0, std::max(1, Width), 100000) : QRect(0, 0, 100000, 100000);
    const QRect r = m.boundingRect(box, flags, Cp1250ToQString(text));
    const int newWidth = wordWrap_ ? Width : r.width();
    if (alignment_ == TAlignment::taRightJustify) Left += Width - newWidth;
    Width = newWidth;
    Height = r.height();
}

TColor TLabel::EffectiveColor() const {
    if (ParentColor && Parent()) return Parent()->Color;
    return Color;
}

void TLabel::Paint(QPainter& painter) {
    if (!Transparent) painter.fillRect(ClientRect(), ToQColor(EffectiveColor()));
    DrawText(painter);
}

void TLabel::DrawText(QPainter& painter) {
    painter.setFont(Font.ToQFont());
    painter.setPen(ToQColor(Enabled ? Font.Color() : clGray));
    painter.drawText(ClientRect(), LabelTextFlags(alignment_, layout_, wordWrap_, ShowAccelChar),
                     Cp1250ToQString(caption_));
}

void TLabel::Describe(QJsonObject& out) const {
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
