/*
 * Paints a panel. The client area is filled with Color, a raised edge is drawn when BevelOuter
 * asks for one, and the caption is centred in black. PaintKey covers exactly those three fields.
 */
#include "ui/TPanel.h"

#include "ui/Cp1250.h"
#include "ui/PaintKey.h"

#include <QJsonObject>
#include <QPainter>

TPanel::TPanel() {
    Width = 185;
    Height = 41;
}

// Drawn inside the rectangle's own pixels.
void PaintRaisedEdge(QPainter& painter, const QRect& r) {
    painter.setPen(ToQColor(clBtnHighlight));
    // The highlight lines stop one pixel short of the far corners, so the shadow lines drawn after
    // them own the bottom-left and top-right corners.
    painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    painter.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    painter.setPen(ToQColor(clBtnShadow));
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

void TPanel::PaintBackground(QPainter& painter) {
    painter.fillRect(ClientRect(), ToQColor(Color));
    if (BevelOuter == TBevelCut::bvRaised) PaintRaisedEdge(painter, ClientRect());
    if (!Caption.empty()) {
        painter.setPen(Qt::black);
        painter.drawText(ClientRect(), Qt::AlignCenter, Cp1250ToQString(Caption));
    }
}

std::optional<std::uint64_t> TPanel::PaintKey() const {
    return PaintKeyBuilder().Add(Color).Add(BevelOuter).Add(Caption).Key();
}

void TPanel::Describe(QJsonObject& out) const {
    out["caption"] = QString::fromStdString(Cp1250ToUtf8(Caption));
    out["color"] = ToQColor(Color).name();
}
