// The food web of the river for the connecting game: the picture of the items (the surface and
// the clean canvas share it) and one overlay per correct connection, prop<eaten><eater>.
//
// The anchors and links must match demo/texty/potravnisit.txt, the picture's place the lines of
// the page "potravnisit" in defin1.htm.
#include "Animals.h"
#include "Pages.h"
#include "Paint.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 560;
// The circle of an item; the player takes 62 pixels around the anchor as the item.
constexpr double kCircle = 46;

using DrawItem = std::function<void(QPainter&, const QRectF&)>;

struct Item {
    QPointF anchor;
    const char* name;
    DrawItem draw;
    std::vector<int> eaten; // items this one eats (the links of the connection file)
};

void Algae(QPainter& painter, const QRectF& box) {
    paint::Random random(7);
    painter.setPen(QPen(QColor(40, 120, 60), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 9; ++i) {
        const double x = box.left() + box.width() * (0.1 + 0.8 * i / 8.0);
        QPainterPath stem(QPointF(x, box.bottom()));
        stem.cubicTo(QPointF(x + paint::Uniform(random, -12, 12), box.center().y()),
                     QPointF(x + paint::Uniform(random, -12, 12), box.center().y()),
                     QPointF(x + paint::Uniform(random, -6, 6),
                             box.top() + paint::Uniform(random, 0, box.height() * 0.4)));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(stem);
    }
}

std::vector<Item> Items() {
    return {
        {{350, 478}, "Řasy a rostliny", Algae, {}},
        {{120, 352}, "Rak říční", animals::Crayfish, {1}},
        {{580, 352}, "Vážka", [](QPainter& p, const QRectF& b) { animals::Dragonfly(p, b); }, {}},
        {{350, 352}, "Škeble", animals::Mussel, {1}},
        {{210, 214}, "Pstruh", [](QPainter& p, const QRectF& b) { animals::Trout(p, b); }, {2, 3}},
        {{490, 214}, "Skokan", animals::Frog, {3}},
        {{100, 78}, "Ledňáček", animals::Kingfisher, {5}},
        {{350, 78}, "Volavka", animals::Heron, {5, 6}},
        {{600, 78}, "Vydra", animals::Otter, {2, 5, 6}},
    };
}

QImage Web(const std::vector<Item>& items) {
    QImage image = paint::Blank(kWidth, kHeight, QColor(236, 246, 250));
    QPainter painter;
    paint::Begin(painter, image);
    // Water below, the bank and the sky above, so the levels of the web read as places.
    painter.fillRect(QRectF(0, 300, kWidth, kHeight - 300), QColor(205, 230, 242));
    painter.setPen(QPen(QColor(150, 195, 220), 2));
    painter.drawLine(QPointF(0, 300), QPointF(kWidth, 300));
    const QFont font = paint::Font(13, true);
    painter.setFont(font);
    for (const Item& item : items) {
        const QRectF circle(item.anchor - QPointF(kCircle, kCircle), QSizeF(2, 2) * kCircle);
        painter.setPen(QPen(QColor(29, 78, 117), 3));
        painter.setBrush(Qt::white);
        painter.drawEllipse(circle);
        item.draw(painter, circle.adjusted(14, 16, -14, -16));
        // The name under the circle, where the arrows of the overlays do not end.
        painter.setPen(QColor(29, 78, 117));
        painter.drawText(QRectF(circle.left() - 40, circle.bottom() + 1, circle.width() + 80, 18),
                         Qt::AlignCenter, QString::fromUtf8(item.name));
    }
    return image;
}

// An arrow from one circle to the other on white, which the player leaves out (the overlay's
// line has `transparent`). Drawn without smoothing, so no pixel is almost white.
QImage Overlay(QPointF from, QPointF to) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    const QPointF start = from + d * (kCircle + 4);
    const QPointF tip = to - d * (kCircle + 4);
    const QColor green(30, 150, 60);
    painter.setPen(QPen(green, 6, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(start, tip - d * 14);
    painter.setPen(Qt::NoPen);
    painter.setBrush(green);
    painter.drawPolygon(QPolygonF({tip, tip - d * 22 + n * 11, tip - d * 22 - n * 11}));
    return image;
}

} // namespace

void WriteFoodWeb(const TitleDir& title) {
    const std::vector<Item> items = Items();
    const QImage web = Web(items);
    title.Save(web, "obr/sit/sit.bmp");
    for (std::size_t eater = 1; eater <= items.size(); ++eater) {
        for (int eaten : items[eater - 1].eaten) {
            title.Save(Overlay(items[eaten - 1].anchor, items[eater - 1].anchor),
                       QString("obr/sit/prop%1%2.bmp").arg(eaten).arg(eater));
        }
    }
}
