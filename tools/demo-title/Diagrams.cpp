// The meander diagram of the middle course: where the river wears its bank away and where it
// lays sand down.
#include "Pages.h"
#include "Paint.h"

namespace {

// Draws the shaft with a round-capped 3-pixel pen, then a filled triangular head whose tip lies 4
// pixels past `to`.
void Arrow(QPainter& painter, QPointF from, QPointF to, QColor colour) {
    painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(from, to);
    // Unit vector along the arrow. For the white arrow from (60,56) to (110,52) the length is
    // about 50.16, so d is about (0.997, -0.080).
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    // Fill only, with the pen off, so the head keeps its sharp corners and is not swollen by the
    // 3-pixel round-joined outline.
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    // The base corners sit 8 pixels behind `to` and 6 pixels to each side along the normal n, so
    // every head is 12 pixels wide whatever the arrow's length.
    painter.drawPolygon(QPolygonF({to + d * 4, to - d * 8 + n * 6, to - d * 8 - n * 6}));
}

QImage Meander() {
    QImage image = paint::Blank(300, 200);
    QPainter painter;
    paint::Begin(painter, image);
    paint::Card(painter, QRectF(2, 2, 292, 192), QColor(255, 255, 255, 235));
    // Sand on the inner bank, then the river bending around it.
    painter.setPen(Qt::NoPen);
    // The sand is painted before the river, so the water covers it where the two overlap and the
    // bar seems to lie inside the bend.
    painter.setBrush(QColor(230, 205, 140));
    painter.drawEllipse(QRectF(66, 90, 120, 56));
    paint::River(painter,
                 {QPointF(10, 60), QPointF(90, 50), QPointF(170, 56), QPointF(226, 96),
                  QPointF(214, 150), QPointF(150, 172), QPointF(100, 174)},
                 26, 26);
    // The white arrow runs along the straight upper reach, while the two red ones point outward
    // from the outer bend near x 226, away from the water.
    Arrow(painter, QPointF(60, 56), QPointF(110, 52), QColor(255, 255, 255));
    Arrow(painter, QPointF(238, 80), QPointF(262, 104), QColor(200, 50, 40));
    Arrow(painter, QPointF(228, 140), QPointF(250, 150), QColor(200, 50, 40));
    // Kept in a constant so the bold face can be set again after the smaller caption font.
    const QFont font = paint::Font(12.5, true);
    painter.setFont(font);
    painter.setPen(QColor(170, 40, 30));
    painter.drawText(QRectF(186, 16, 104, 44), Qt::AlignRight | Qt::TextWordWrap,
                     QString::fromUtf8("nárazový břeh: voda ho odnáší"));
    painter.setPen(QColor(120, 90, 20));
    painter.drawText(QRectF(46, 100, 160, 20), Qt::AlignCenter, QString::fromUtf8("jesep"));
    painter.setFont(paint::Font(11));
    painter.drawText(QRectF(46, 118, 160, 16), Qt::AlignCenter,
                     QString::fromUtf8("tu se usazuje písek"));
    painter.setPen(QColor(30, 80, 130));
    painter.setFont(font);
    painter.drawText(QRectF(12, 22, 150, 20), Qt::AlignLeft, QString::fromUtf8("směr proudu →"));
    return image;
}

} // namespace

void WriteDiagrams(const TitleDir& title) {
    // Only the meander picture is written, to the middle-course image folder.
    title.Save(Meander(), "obr/stredni/meandr.png");
}
