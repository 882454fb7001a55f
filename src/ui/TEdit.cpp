/*
 * Paints the edit as a filled box with a shadow-coloured frame and its text inset three pixels;
 * the repaint digest covers only colour and text.
 */
#include "ui/TEdit.h"

#include "ui/Cp1250.h"
#include "ui/PaintKey.h"

#include <QJsonObject>
#include <QPainter>

TEdit::TEdit() {
    Width = 121;
    Height = 21;
    Color = clWhite;
}

void TEdit::PaintBackground(QPainter& painter) {
    painter.fillRect(ClientRect(), ToQColor(Color));
    painter.setPen(ToQColor(clBtnShadow));
    // Shrinking by one keeps the outline's right and bottom lines inside the client rectangle.
    painter.drawRect(ClientRect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawText(ClientRect().adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     Cp1250ToQString(Text));
}

std::optional<std::uint64_t> TEdit::PaintKey() const {
    return PaintKeyBuilder().Add(Color).Add(Text).Key();
}

void TEdit::Describe(QJsonObject& out) const {
    out["caption"] = QString::fromStdString(Cp1250ToUtf8(Text));
}
