/*
 * Draws the window buttons, scroll arrows, push button, drop, round icons, menu card and speech
 * bubble as images, and saves each under its path through the title directory. Two templates take
 * a glyph callable. WindowButton paints a 28 x 28 gradient square and sets a white pen and brush
 * before calling it. Icon paints a shadowed disc in a 64-unit space scaled to the requested size,
 * so each glyph function draws in those fixed coordinates whatever the output size. PinButton is
 * public because the page bands draw it too.
 */
#include "Controls.h"

#include "Paint.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

namespace {

// A rounded square window button with a white glyph drawn by `glyph` in a 28 x 28 box.
template <typename Glyph> QImage WindowButton(QColor face, Glyph glyph) {
    QImage image = paint::Blank(28, 28);
    QPainter painter;
    paint::Begin(painter, image);
    // Lighter at the top, fading to the face colour at the bottom.
    QLinearGradient gradient(0, 0, 0, 28);
    gradient.setColorAt(0, face.lighter(130));
    gradient.setColorAt(1, face);
    painter.setBrush(gradient);
    painter.setPen(QPen(QColor(255, 255, 255, 160), 1));
    painter.drawRoundedRect(QRectF(1, 1, 26, 26), 6, 6);
    // Pen and brush are set here, so a glyph only adds geometry; the pin's head gets its white
    // fill from this brush.
    painter.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    glyph(painter);
    return image;
}

// The tall arrow bars at the two ends of the scrolling strip.
QImage StripArrow(bool left, int height) {
    QImage image = paint::Blank(28, height);
    QPainter painter;
    paint::Begin(painter, image);
    QLinearGradient gradient(0, 0, 28, 0);
    // The darker colour lands on the outer edge: the left edge for the left bar, the right edge
    // for the right one.
    gradient.setColorAt(left ? 0 : 1, QColor(20, 60, 95, 235));
    gradient.setColorAt(left ? 1 : 0, QColor(30, 80, 120, 225));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRect(QRectF(0, 0, 28, height));
    painter.setBrush(Qt::white);
    // d mirrors the arrows: for the right bar the tip is at x 22 and the base at 8, and for the
    // left bar the tip is at 6 and the base at 20.
    const double d = left ? -1 : 1;
    for (int i = 0; i < 2; ++i) {
        // Two arrows 30 pixels apart around the middle; with the height of 300 used below, their
        // centres are at y 135 and 165.
        const double y = height / 2.0 + (i - 0.5) * 30;
        QPolygonF arrow;
        arrow << QPointF(14 + 8 * d, y) << QPointF(14 - 6 * d, y - 11)
              << QPointF(14 - 6 * d, y + 11);
        painter.drawPolygon(arrow);
    }
    return image;
}

QImage Button(int width, int height, QColor face) {
    // The image is filled opaque, so the rounded corners show this ground colour rather than
    // transparency.
    QImage image = paint::Blank(width, height, QColor(236, 232, 218));
    QPainter painter;
    paint::Begin(painter, image);
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, face.lighter(125));
    gradient.setColorAt(0.5, face);
    gradient.setColorAt(1, face.darker(115));
    painter.setBrush(gradient);
    painter.setPen(QPen(face.darker(150), 1.5));
    // The corner radius is height / 2.5, which is 13.6 for the 34-pixel button; the highlight line
    // below starts and ends that far in, so it stays on the straight top edge.
    painter.drawRoundedRect(QRectF(1, 1, width - 2, height - 2), height / 2.5, height / 2.5);
    painter.setPen(QPen(QColor(255, 255, 255, 110), 1.5));
    painter.drawLine(QPointF(height / 2.5, 3.5), QPointF(width - height / 2.5, 3.5));
    return image;
}

QImage Drop(int width, int height, bool shine) {
    QImage image = paint::Blank(width, height);
    QPainter painter;
    paint::Begin(painter, image);
    // The drop is defined in an 80 x 100 unit space; the 14 x 18 bullet scales it by 0.175 and
    // 0.18, so its shape stretches slightly.
    painter.scale(width / 80.0, height / 100.0);
    QPainterPath drop;
    drop.moveTo(40, 4);
    drop.cubicTo(52, 30, 74, 48, 74, 66);
    drop.cubicTo(74, 86, 58, 97, 40, 97);
    drop.cubicTo(22, 97, 6, 86, 6, 66);
    drop.cubicTo(6, 48, 28, 30, 40, 4);
    // The gradient centre lies left of the shape's middle, so that side reads lighter.
    QRadialGradient gradient(QPointF(30, 56), 56);
    gradient.setColorAt(0, QColor(170, 225, 250));
    gradient.setColorAt(1, QColor(25, 110, 190));
    painter.setBrush(gradient);
    painter.setPen(QPen(QColor(20, 80, 140), 2));
    painter.drawPath(drop);
    // The highlights suit only the large drop, so the tiny bullet leaves them out.
    if (shine) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 200));
        painter.drawEllipse(QRectF(20, 52, 12, 20));
        painter.drawEllipse(QRectF(24, 78, 6, 6));
    }
    return image;
}

template <typename Glyph> QImage Icon(int size, QColor disc, Glyph glyph) {
    QImage image = paint::Blank(size, size);
    QPainter painter;
    paint::Begin(painter, image);
    // All icon geometry, glyphs included, is in 64-unit coordinates; Icon(36) scales it by 0.5625
    // and RoundArrow's 56 by 0.875.
    painter.scale(size / 64.0, size / 64.0);
    painter.setPen(Qt::NoPen);
    // The shadow is a slightly larger ellipse shifted down and right, drawn first so the disc
    // covers most of it.
    painter.setBrush(QColor(0, 0, 0, 50));
    painter.drawEllipse(QRectF(4, 6, 58, 58));
    QRadialGradient gradient(QPointF(24, 20), 50);
    gradient.setColorAt(0, disc.lighter(150));
    gradient.setColorAt(1, disc);
    painter.setBrush(gradient);
    painter.setPen(QPen(Qt::white, 2.5));
    painter.drawEllipse(QRectF(3, 3, 56, 56));
    glyph(painter);
    return image;
}

QImage RoundArrow(bool left) {
    return Icon(56, QColor(35, 100, 150), [left](QPainter& painter) {
        const double d = left ? -1 : 1;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        // The tip is at x 43 for the right arrow and 19 for the left, with a base 28 units high on
        // the opposite side.
        painter.drawPolygon(QPolygonF(
            {QPointF(31 + 12 * d, 31), QPointF(31 - 8 * d, 17), QPointF(31 - 8 * d, 45)}));
    });
}

void Thermometer(QPainter& painter) {
    painter.setPen(QPen(Qt::white, 3));
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.drawRoundedRect(QRectF(26, 12, 10, 32), 5, 5);
    painter.setBrush(QColor(90, 170, 250));
    painter.drawEllipse(QRectF(22, 38, 18, 18));
    painter.setPen(Qt::NoPen);
    // The mercury column is drawn without a pen from y 30 down into the bulb, so it covers the
    // tube's outline where the two meet.
    painter.drawRect(QRectF(28.5, 30, 5, 12));
    painter.setPen(QPen(Qt::white, 2));
    // Four scale ticks right of the tube, 6 units apart from y 16.
    for (int i = 0; i < 4; ++i)
        painter.drawLine(QPointF(38, 16 + i * 6), QPointF(43, 16 + i * 6));
}

void Oxygen(QPainter& painter) {
    painter.setPen(QPen(Qt::white, 2.5));
    painter.setBrush(QColor(255, 255, 255, 50));
    painter.drawEllipse(QRectF(12, 22, 20, 20));
    painter.drawEllipse(QRectF(34, 14, 14, 14));
    painter.drawEllipse(QRectF(36, 36, 10, 10));
    // Each letter is centred in its circle, with the smaller font for the smaller circle; the
    // third circle stays empty.
    painter.setFont(paint::Font(11, true));
    painter.drawText(QRectF(12, 22, 20, 20), Qt::AlignCenter, "O");
    painter.setFont(paint::Font(8, true));
    painter.drawText(QRectF(34, 14, 14, 14), Qt::AlignCenter, "O");
}

void Current(QPainter& painter) {
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        QPainterPath wave;
        // Three rows at y 22, 31 and 40, each an S-shaped wave of two quadratic curves followed by
        // a straight tail and an arrowhead at x 48.
        const double y = 22 + i * 9;
        wave.moveTo(12, y);
        wave.quadTo(19, y - 6, 26, y);
        wave.quadTo(33, y + 6, 40, y);
        painter.drawPath(wave);
        painter.drawLine(QPointF(40, y), QPointF(48, y));
        painter.drawLine(QPointF(48, y), QPointF(44, y - 4));
        painter.drawLine(QPointF(48, y), QPointF(44, y + 4));
    }
}

void Document(QPainter& painter) {
    // Unlike the other glyphs, this one draws dark lines on white, because its disc in
    // WriteControls is nearly white and white strokes would not show.
    painter.setPen(QPen(QColor(120, 40, 30), 1.5));
    painter.setBrush(Qt::white);
    QPolygonF sheet;
    // The top edge stops at x 38 and a diagonal to (46, 20) cuts off the top-right corner.
    sheet << QPointF(18, 12) << QPointF(38, 12) << QPointF(46, 20) << QPointF(46, 52)
          << QPointF(18, 52);
    painter.drawPolygon(sheet);
    painter.setPen(QPen(QColor(170, 170, 170), 2));
    for (int i = 0; i < 4; ++i)
        painter.drawLine(QPointF(23, 26 + i * 6), QPointF(41, 26 + i * 6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 45, 35));
    // The red label starts at x 14, left of the sheet's edge at 18, so it sticks out past the
    // sheet's lower left side.
    painter.drawRoundedRect(QRectF(14, 40, 26, 11), 2, 2);
    painter.setPen(Qt::white);
    painter.setFont(paint::Font(8.5, true));
    painter.drawText(QRectF(14, 40, 26, 11), Qt::AlignCenter, "PDF");
}

void Download(QPainter& painter) {
    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(31, 14), QPointF(31, 38));
    painter.drawLine(QPointF(31, 38), QPointF(22, 29));
    painter.drawLine(QPointF(31, 38), QPointF(40, 29));
    // Three strokes form an open tray below the arrow tip.
    painter.drawLine(QPointF(16, 40), QPointF(16, 47));
    painter.drawLine(QPointF(16, 47), QPointF(46, 47));
    painter.drawLine(QPointF(46, 47), QPointF(46, 40));
}

void Globe(QPainter& painter) {
    painter.setPen(QPen(Qt::white, 2.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(14, 14, 34, 34));
    painter.drawEllipse(QRectF(23, 14, 16, 34));
    painter.drawLine(QPointF(31, 14), QPointF(31, 48));
    painter.drawLine(QPointF(14, 31), QPointF(48, 31));
    // Qt arc angles are in sixteenths of a degree: this arc starts at 200 degrees and spans 140,
    // the lower part of its ellipse near the globe's top, and the next arc takes the upper part
    // from 20 degrees near the bottom.
    painter.drawArc(QRectF(16, 8, 30, 16), 200 * 16, 140 * 16);
    painter.drawArc(QRectF(16, 38, 30, 16), 20 * 16, 140 * 16);
}

void Info(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // A dot above a rounded bar, both centred on x 32.
    painter.drawEllipse(QRectF(28, 14, 8, 8));
    painter.drawRoundedRect(QRectF(28, 26, 8, 24), 3, 3);
}

// The face colour shared by the pin and minimise buttons.
const QColor kWindowButton(25, 70, 110);

} // namespace

QImage PinButton() {
    return WindowButton(kWindowButton, [](QPainter& p) {
        // A pin: the window stays on top.
        p.drawEllipse(QRectF(10, 6, 8, 8));
        // The shaft runs from the bottom of the head at y 14 down to 22, and the crossbar lies at
        // y 14.
        p.drawLine(QPointF(14, 14), QPointF(14, 22));
        p.drawLine(QPointF(9, 14), QPointF(19, 14));
    });
}

void WriteControls(const TitleDir& title) {
    const QColor face = kWindowButton;
    title.Save(PinButton(), "obr/ovladani/navrchu.png");
    title.Save(WindowButton(face, [](QPainter& p) { p.drawLine(QPointF(8, 19), QPointF(20, 19)); }),
               "obr/ovladani/minimalizovat.png");
    // The close button gets a red face instead of the shared one.
    title.Save(WindowButton(QColor(180, 45, 40),
                            [](QPainter& p) {
                                p.drawLine(QPointF(9, 9), QPointF(19, 19));
                                p.drawLine(QPointF(19, 9), QPointF(9, 19));
                            }),
               "obr/ovladani/zavrit.png");

    QImage cross = paint::Blank(24, 24);
    {
        // The painter lives in this block, so it is destroyed and painting ends before the image
        // is saved.
        QPainter painter;
        paint::Begin(painter, cross);
        painter.setBrush(QColor(190, 60, 50));
        painter.setPen(QPen(Qt::white, 1.5));
        painter.drawEllipse(QRectF(1, 1, 22, 22));
        painter.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(8, 8), QPointF(16, 16));
        painter.drawLine(QPointF(16, 8), QPointF(8, 16));
    }
    title.Save(cross, "obr/ovladani/krizek.png");

    title.Save(RoundArrow(true), "obr/ovladani/sipka_vlevo.png");
    title.Save(RoundArrow(false), "obr/ovladani/sipka_vpravo.png");
    // The strip arrow bars are 300 pixels tall.
    title.Save(StripArrow(true, 300), "obr/ovladani/pruh_vlevo.png");
    title.Save(StripArrow(false, 300), "obr/ovladani/pruh_vpravo.png");
    title.Save(Button(118, 34, QColor(60, 130, 180)), "obr/ovladani/tlacitko.bmp");
    title.Save(Drop(80, 100, true), "obr/ovladani/kapka.png");
    // The same drop shape, shrunk and without highlights, serves as a list bullet.
    title.Save(Drop(14, 18, false), "obr/ovladani/odrazka.gif");
    title.Save(Icon(36, QColor(230, 140, 30), Info), "obr/ovladani/info.png");

    title.Save(Icon(64, QColor(40, 120, 200), Thermometer), "obr/ikony/teplomer.png");
    title.Save(Icon(64, QColor(30, 160, 170), Oxygen), "obr/ikony/kyslik.png");
    title.Save(Icon(64, QColor(60, 110, 190), Current), "obr/ikony/proud.png");
    title.Save(Icon(64, QColor(235, 235, 230), Document), "obr/ikony/pdf.png");
    title.Save(Icon(64, QColor(60, 150, 80), Download), "obr/ikony/ulozit.png");
    title.Save(Icon(64, QColor(40, 110, 190), Globe), "obr/ikony/web.png");

    // The translucent card that carries the menu of the title page.
    QImage card = paint::Blank(360, 530);
    {
        QPainter painter;
        paint::Begin(painter, card);
        // The card is inset 4 pixels from the top and left of the 360 x 530 image, leaving 6
        // pixels at the right and bottom.
        paint::Card(painter, QRectF(4, 4, 350, 520), QColor(255, 253, 245, 215));
    }
    title.Save(card, "obr/ovladani/menu.png");

    // The kingfisher's speech bubble on the title page; its tail points left at the bird.
    QImage bubble = paint::Blank(240, 80);
    {
        QPainter painter;
        paint::Begin(painter, bubble);
        QPainterPath shape;
        // The body starts at x 14 and the tail spans x 2 to 20, so the two overlap.
        shape.addRoundedRect(QRectF(14, 2, 224, 74), 16, 16);
        QPainterPath tail;
        tail.addPolygon(QPolygonF({QPointF(2, 44), QPointF(20, 30), QPointF(20, 52)}));
        painter.setPen(QPen(QColor(29, 78, 117), 2));
        painter.setBrush(QColor(255, 255, 255, 240));
        // Uniting the paths makes one outline, so no stroke is drawn where the tail joins the
        // body.
        painter.drawPath(shape.united(tail));
    }
    title.Save(bubble, "obr/uvod/bublina.png");
}
