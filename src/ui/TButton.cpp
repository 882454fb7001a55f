/*
 * Paints the button as a face-coloured fill, a raised edge and its centred caption with mnemonics
 * shown, and feeds the CP1250 caption into its paint key and JSON description.
 */
#include "ui/TButton.h"

#include "ui/Cp1250.h"
#include "ui/PaintKey.h"
#include "ui/TPanel.h"

#include <QJsonObject>
#include <QPainter>

TButton::TButton() {
    Width = 75;
    Height = 25;
}

void TButton::PaintBackground(QPainter& painter) {
    painter.fillRect(ClientRect(), ToQColor(clBtnFace));
    PaintRaisedEdge(painter, ClientRect());
    painter.setPen(Qt::black);
    painter.drawText(ClientRect(), Qt::AlignCenter | Qt::TextShowMnemonic,
                     Cp1250ToQString(Caption));
}

std::optional<std::uint64_t> TButton::PaintKey() const {
    return PaintKeyBuilder().Add(Caption).Key();
}

void TButton::Describe(QJsonObject& out) const {
    out["caption"] = QString::fromStdString(Cp1250ToUtf8(Caption));
}
