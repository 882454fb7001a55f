// The spring page fills a small stone well step by step (stud0 to stud9) and shows a badge
// when it is full; each level is its own picture.
#include "Pages.h"
#include "Paint.h"

#include <QLinearGradient>
#include <cmath>

namespace {

// The picture is 300 by 260 pixels; every level and the badge in WriteSpringWell are drawn fresh
// from these constants.
constexpr int kWidth = 300;
constexpr int kHeight = 260;
// Nine steps above empty give ten pictures, levels 0 through 9.
constexpr int kLevels = 9;
// The inner basin spans x 62 to 238 and y 118 to 230; water, stream end and scale marks are all
// measured from its bottom (230) and height (112).
const QRectF kInside(62, 118, 176, 112);

void Roof(QPainter& painter) {
    painter.setPen(QPen(QColor(70, 45, 25), 1.5));
    painter.setBrush(QColor(130, 85, 45));
    painter.drawRect(QRectF(52, 62, 9, 64));
    painter.drawRect(QRectF(239, 62, 9, 64));
    QPolygonF left, right;
    left << QPointF(24, 80) << QPointF(150, 14) << QPointF(150, 30) << QPointF(32, 92);
    right << QPointF(276, 80) << QPointF(150, 14) << QPointF(150, 30) << QPointF(268, 92);
    painter.setBrush(QColor(150, 100, 55));
    painter.drawPolygon(left);
    painter.setBrush(QColor(120, 78, 40));
    painter.drawPolygon(right);
    painter.setPen(QPen(QColor(90, 60, 30), 1));
    // Draws four plank lines across each slope, dividing it into fifths; i stops at 4 so the edges
    // are not redrawn. For i = 1, t = 0.2 and the left line runs from (124.8, 27.2) to (126.4,
    // 42.4).
    for (int i = 1; i < 5; ++i) {
        const double t = i / 5.0;
        painter.drawLine(QPointF(150 - 126 * t, 14 + 66 * t), QPointF(150 - 118 * t, 30 + 62 * t));
        painter.drawLine(QPointF(150 + 126 * t, 14 + 66 * t), QPointF(150 + 118 * t, 30 + 62 * t));
    }
}

void Stones(QPainter& painter) {
    const QColor greys[] = {QColor(150, 145, 135), QColor(125, 120, 112), QColor(165, 160, 150)};
    int k = 0;
    // k is shared by every call, so the 17 stones take the three greys in turn in drawing order.
    auto stone = [&](double x, double y, double w, double h) {
        paint::Stone(painter, QRectF(x, y, w, h), greys[k++ % 3]);
    };
    for (int i = 0; i < 5; ++i)
        stone(36, 112 + i * 25, 30, 27); // left wall
    for (int i = 0; i < 5; ++i)
        stone(234, 112 + i * 25, 30, 27); // right wall
    for (int i = 0; i < 7; ++i)
        stone(46 + i * 30, 228, 34, 26); // bottom
}

void Water(QPainter& painter, int level) {
    // Level 0 leaves the dark empty basin showing.
    if (level <= 0) return;
    // At level 3, top = 230 - 112 * 3 / 9 ≈ 192.7; at level 9 it reaches 118, the top of the
    // basin.
    const double top = kInside.bottom() - kInside.height() * level / kLevels;
    QLinearGradient gradient(0, top, 0, kInside.bottom());
    gradient.setColorAt(0, QColor(110, 190, 235, 230));
    gradient.setColorAt(1, QColor(30, 100, 170, 240));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRect(QRectF(kInside.left(), top, kInside.width(), kInside.bottom() - top));
    painter.setPen(QPen(QColor(230, 248, 255), 2.5));
    // A pale line one pixel under the surface, inset two pixels from each side, marks the water's
    // edge.
    painter.drawLine(QPointF(kInside.left() + 2, top + 1), QPointF(kInside.right() - 2, top + 1));
}

void Spout(QPainter& painter, int level) {
    // A wooden trough brings the water from the rock on the left.
    painter.setPen(QPen(QColor(80, 50, 25), 1));
    painter.setBrush(QColor(140, 95, 50));
    painter.drawRect(QRectF(0, 92, 104, 10));
    // Uses the same formula as Water so the stream always ends on the surface; at level 0 it falls
    // to the basin floor at 230.
    const double surface = kInside.bottom() - kInside.height() * level / kLevels;
    QPainterPath stream;
    stream.moveTo(104, 96);
    stream.cubicTo(114, 98, 118, 110, 118, surface);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(90, 170, 230, 220), 5, Qt::SolidLine, Qt::RoundCap));
    // The path is stroked twice, first wide and blue, then thin and white, so the stream gets a
    // highlight down its middle.
    painter.drawPath(stream);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
    painter.drawPath(stream);
}

void Scale(QPainter& painter, int level) {
    // Ten marks on the right post show how far the well has filled.
    for (int i = 0; i <= kLevels; ++i) {
        const double y = kInside.bottom() - kInside.height() * i / kLevels;
        painter.setPen(Qt::NoPen);
        // Mark i is filled when i <= level, so level 3 fills four marks (0 to 3). The level > 0
        // test keeps mark 0 empty on the empty well.
        painter.setBrush(i <= level && level > 0 ? QColor(40, 140, 220)
                                                 : QColor(255, 255, 255, 170));
        painter.drawEllipse(QPointF(282, y), 4.5, 4.5);
    }
}

QImage Level(int level) {
    QImage image = paint::Blank(kWidth, kHeight);
    QPainter painter;
    paint::Begin(painter, image);
    // Drawing order matters: the roof posts come first, water and stream over the dark basin, then
    // the stones, so the walls cover the water's side edges; the scale goes on top.
    Roof(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(50, 45, 40, 170)); // the dark inside of the empty well
    painter.drawRect(kInside);
    Water(painter, level);
    Spout(painter, level);
    Stones(painter);
    Scale(painter, level);
    return image;
}

QImage FullBadge() {
    QImage image = paint::Blank(280, 64);
    QPainter painter;
    paint::Begin(painter, image);
    QLinearGradient gradient(0, 0, 0, 64);
    gradient.setColorAt(0, QColor(90, 190, 110));
    gradient.setColorAt(1, QColor(30, 120, 60));
    painter.setBrush(gradient);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawRoundedRect(QRectF(8, 6, 264, 50), 25, 25);
    paint::HaloText(painter, QRectF(8, 6, 264, 50), Qt::AlignCenter,
                    QString::fromUtf8("Studánka je plná!"), paint::Font(22, true), Qt::white,
                    QColor(0, 60, 20, 160));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 240, 120));
    for (const QPointF& p : {QPointF(14, 10), QPointF(268, 52), QPointF(262, 10)}) {
        QPolygonF star;
        // Eight points alternate between radius 8 and 2.5 at 45-degree steps, giving a
        // four-pointed star.
        for (int i = 0; i < 8; ++i) {
            const double r = i % 2 ? 2.5 : 8;
            star << p + QPointF(r * std::cos(i * M_PI / 4), r * std::sin(i * M_PI / 4));
        }
        painter.drawPolygon(star);
    }
    return image;
}

} // namespace

// Writes stud0.png through stud9.png and then the badge, eleven pictures in all, each counted by
// TitleDir::Save.
void WriteSpringWell(const TitleDir& title) {
    for (int level = 0; level <= kLevels; ++level) {
        title.Save(Level(level), QString("obr/pramen/stud%1.png").arg(level));
    }
    title.Save(FullBadge(), "obr/pramen/plna.png");
}
