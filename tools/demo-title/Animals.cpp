/*
 * Paints stylised animal pictures with QPainter into a box the caller gives. Every drawing
 * function first makes a Frame, which saves the painter, scales the drawing's own fixed coordinate
 * frame uniformly to fit the box, centres it, and restores the painter when the function returns,
 * so the caller's painter state is unchanged afterwards. Inside the frame, shapes are painted back
 * to front, each one covering what came before it. The shared helpers supply the outline pen,
 * eyes, polygons and whiskers. Trout, Dragonfly and Dipper take a phase that feeds a sine or
 * cosine of phase times 2π, so their motion repeats with a period of 1 in phase.
 */
#include "Animals.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace animals {

namespace {

// Maps the drawing's own frame (width x height) into the box, keeping proportions.
class Frame {
  public:
    // Example: a 160 x 64 drawing in a box at (0, 0) sized 320 x 200 gets scale min(2, 3.125) = 2,
    // so it fills 320 x 128 and is translated by (160 - 160, 100 - 64) = (0, 36), leaving equal
    // 36-unit margins above and below.
    Frame(QPainter& painter, const QRectF& box, double width, double height) : painter_(painter) {
        painter_.save();
        // Taking the smaller ratio keeps the proportions and guarantees the whole drawing fits;
        // the other axis gets empty margins.
        const double scale = std::min(box.width() / width, box.height() / height);
        painter_.translate(box.center().x() - width * scale / 2,
                           box.center().y() - height * scale / 2);
        painter_.scale(scale, scale);
        // Shapes drawn before any setPen therefore have no outline, such as the Dipper's stone.
        painter_.setPen(Qt::NoPen);
    }
    // The restore also undoes transforms and pens set later by the drawing, such as the Dipper's
    // bobbing translate.
    ~Frame() { painter_.restore(); }
    // A copy would call restore a second time against a single save.
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

  private:
    QPainter& painter_;
};

// The alpha of 170 keeps outlines partly transparent, so they soften against the fills.
const QColor kOutline(40, 30, 25, 170);

QPen Outline(double width = 1.2) {
    return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap);
}

void Eye(QPainter& painter, QPointF centre, double radius, QColor iris = Qt::black) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(iris);
    painter.drawEllipse(centre + QPointF(radius * 0.2, 0), radius * 0.6, radius * 0.6);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre + QPointF(radius * 0.35, -radius * 0.3), radius * 0.2, radius * 0.2);
}

QPolygonF Poly(std::initializer_list<QPointF> points) {
    return QPolygonF(points);
}

// Three pairs of strokes from one point: for length 14 the long ones end 14 units forward at
// heights -4.2, 0 and +4.2, the short ones 2.8 units back at heights -3.5, +1.4 and +6.3. The pen
// is switched off again at the end.
void Whiskers(QPainter& painter, QPointF at, double length) {
    painter.setPen(QPen(QColor(240, 240, 230, 200), 0.8));
    for (int i = -1; i <= 1; ++i) {
        painter.drawLine(at, at + QPointF(length, i * length * 0.3));
        painter.drawLine(at, at + QPointF(-length * 0.2, i * length * 0.35 + length * 0.1));
    }
    painter.setPen(Qt::NoPen);
}

} // namespace

// The tail is painted before the body so the body hides the tail's base between x 30 and 34.
void Trout(QPainter& painter, const QRectF& box, double phase) {
    Frame frame(painter, box, 160, 64);
    // Swing runs from -7 to +7: 0 at phase 0 and 0.5, +7 at phase 0.25.
    const double swing = 7 * std::sin(phase * 2 * M_PI);
    // Tail fin, bent by the swimming stroke.
    painter.setBrush(QColor(120, 115, 70));
    painter.setPen(Outline());
    QPainterPath tail;
    tail.moveTo(34, 30);
    // The tips take the full swing and the control points only half or 0.6 of it, so the fin bends
    // more towards its end.
    tail.quadTo(18, 22 + swing * 0.5, 4, 10 + swing);
    tail.quadTo(12, 32 + swing * 0.6, 4, 54 + swing);
    tail.quadTo(18, 42 + swing * 0.5, 34, 36);
    tail.closeSubpath();
    painter.drawPath(tail);

    QPainterPath body;
    body.moveTo(156, 34);
    body.cubicTo(146, 14, 96, 8, 62, 17);
    body.cubicTo(48, 21, 38, 26, 30, 29);
    body.lineTo(30, 37);
    body.cubicTo(50, 46, 84, 54, 118, 50);
    body.cubicTo(138, 48, 150, 42, 156, 34);
    // The vertical gradient spans the body's height from y 10 to 54, shading from a dark back to a
    // pale belly.
    QLinearGradient skin(0, 10, 0, 54);
    skin.setColorAt(0, QColor(88, 100, 58));
    skin.setColorAt(0.45, QColor(186, 168, 104));
    skin.setColorAt(0.75, QColor(230, 214, 170));
    skin.setColorAt(1, QColor(245, 240, 225));
    painter.setBrush(skin);
    painter.drawPath(body);

    // Fins.
    painter.setBrush(QColor(150, 140, 90));
    painter.drawPolygon(Poly({{80, 14}, {90, 1}, {106, 4}, {108, 12}}));
    painter.drawPolygon(Poly({{52, 20}, {56, 12}, {62, 18}}));
    painter.drawPolygon(Poly({{118, 44}, {110, 58}, {126, 48}}));
    painter.drawPolygon(Poly({{86, 50}, {80, 60}, {94, 52}}));
    painter.drawPolygon(Poly({{56, 44}, {50, 54}, {66, 47}}));

    // A faint rosy band along the side, then the spots.
    painter.setPen(Qt::NoPen);
    // The band and the spots are painted with no pen, so they have no outline.
    painter.setBrush(QColor(215, 120, 120, 70));
    QPainterPath band;
    band.moveTo(40, 32);
    band.cubicTo(70, 28, 110, 28, 140, 33);
    band.cubicTo(110, 38, 70, 39, 40, 34);
    painter.drawPath(band);
    const QPointF dark[] = {{70, 22}, {84, 19}, {98, 18}, {112, 20}, {124, 22}, {62, 27}, {90, 26}};
    painter.setBrush(QColor(50, 45, 30));
    for (const QPointF& p : dark)
        painter.drawEllipse(p, 1.8, 1.8);
    const QPointF red[] = {{76, 33}, {96, 36}, {112, 31}, {60, 35}, {128, 34}};
    // Each red spot is a pale disc of radius 3.2 under a red one of 2.1, leaving a 1.1-unit light
    // ring.
    for (const QPointF& p : red) {
        painter.setBrush(QColor(245, 240, 230));
        painter.drawEllipse(p, 3.2, 3.2);
        painter.setBrush(QColor(200, 40, 40));
        painter.drawEllipse(p, 2.1, 2.1);
    }
    // Head: gill cover, eye and mouth.
    painter.setPen(QPen(QColor(90, 80, 50), 1.2));
    painter.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree: the arc starts at 60° and sweeps 240°
    // counter-clockwise, leaving the gap on the right, towards the mouth.
    painter.drawArc(QRectF(118, 18, 20, 30), 60 * 16, 240 * 16);
    painter.drawLine(QPointF(156, 34), QPointF(146, 37));
    // The eye comes last so it sits over the gill cover and the body.
    Eye(painter, QPointF(141, 27), 4.2);
}

void Crayfish(QPainter& painter, const QRectF& box) {
    // The crayfish is symmetric about y 55; the side loop draws each mirrored part with side -1
    // above that line and +1 below it.
    Frame frame(painter, box, 180, 110);
    const QColor shell(118, 88, 58);
    const QColor dark = shell.darker(130);
    painter.setPen(QPen(dark, 2.2, Qt::SolidLine, Qt::RoundCap));
    // Legs and antennae behind the body.
    for (int side : {-1, 1}) {
        for (int i = 0; i < 4; ++i) {
            // Four legs per side, at x 78, 89, 100 and 111, each bending outward away from the
            // body.
            const double x = 78 + i * 11;
            QPainterPath leg;
            leg.moveTo(x, 55 + side * 12);
            leg.quadTo(x - 4, 55 + side * 30, x - 12, 55 + side * 36);
            // With no brush the leg paths are only stroked; filled, their open curves would close
            // into wedges.
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(leg);
        }
        QPainterPath antenna;
        antenna.moveTo(136, 55 + side * 4);
        antenna.cubicTo(150, 55 + side * 30, 165, 55 + side * 40, 178, 55 + side * 52);
        painter.setPen(QPen(dark, 1.3));
        painter.drawPath(antenna);
        painter.setPen(QPen(dark, 2.2, Qt::SolidLine, Qt::RoundCap));
        // Arm and claw.
        painter.setPen(Outline(1.4));
        painter.setBrush(shell);
        QPainterPath arm;
        arm.moveTo(118, 55 + side * 10);
        arm.quadTo(132, 55 + side * 28, 146, 55 + side * 30);
        arm.lineTo(148, 55 + side * 24);
        arm.quadTo(134, 55 + side * 20, 124, 55 + side * 6);
        arm.closeSubpath();
        painter.drawPath(arm);
        // Save and restore keep the claw's translate and rotate from carrying over to the next
        // side or to the tail.
        painter.save();
        painter.translate(146, 55 + side * 29);
        // The rotation angle flips sign with the side, so the two claws tilt in mirror image.
        painter.rotate(side * -18);
        painter.drawEllipse(QRectF(0, -8, 28, 16));
        painter.setBrush(QColor(170, 70, 50));
        // The ternaries swap which half of the claw is red and which is light between the two
        // sides, keeping the pincers mirrored.
        painter.drawEllipse(QRectF(18, side > 0 ? 0 : -10, 18, 10));
        painter.setBrush(shell.lighter(110));
        painter.drawEllipse(QRectF(18, side > 0 ? -10 : 0, 16, 9));
        painter.restore();
    }
    // Tail fan and segments.
    painter.setPen(Outline(1.2));
    painter.setBrush(shell.lighter(108));
    // Five fan plates are rotated around (20, 55) to 140°, 160°, 180°, 200° and 220°, so they
    // spread out to the left of the tail.
    for (int i = -2; i <= 2; ++i) {
        painter.save();
        painter.translate(20, 55);
        painter.rotate(180 + i * 20);
        painter.drawEllipse(QRectF(0, -5, 18, 10));
        painter.restore();
    }
    // Segments grow 2.5 units taller towards the head, from 18 to 28, and overlap by 3 since they
    // step 11 but are 14 wide.
    for (int i = 0; i < 5; ++i) {
        const double x = 18 + i * 11;
        const double h = 18 + i * 2.5;
        // Odd segments take the plain shell colour and even ones a lighter shade, so neighbours
        // stand apart.
        painter.setBrush(i % 2 ? shell : shell.lighter(112));
        painter.drawRoundedRect(QRectF(x, 55 - h / 2, 14, h), 5, 5);
    }
    // Carapace with its rostrum.
    QRadialGradient gradient(QPointF(96, 48), 40);
    gradient.setColorAt(0, shell.lighter(135));
    gradient.setColorAt(1, shell.darker(110));
    painter.setBrush(gradient);
    QPainterPath carapace;
    carapace.moveTo(70, 55);
    carapace.cubicTo(70, 36, 110, 34, 126, 44);
    carapace.lineTo(142, 55);
    carapace.lineTo(126, 66);
    carapace.cubicTo(110, 76, 70, 74, 70, 55);
    painter.drawPath(carapace);
    painter.setPen(QPen(dark, 1));
    // A single stroke across the carapace marks its groove.
    painter.drawLine(QPointF(100, 44), QPointF(100, 66));
    // The two eyes sit at y 49 and 61, symmetric about the body's axis at 55.
    Eye(painter, QPointF(130, 49), 2.6);
    Eye(painter, QPointF(130, 61), 2.6);
}

void Otter(QPainter& painter, const QRectF& box) {
    // Tail and legs come first, so the body painted over them hides the tops of the legs.
    Frame frame(painter, box, 210, 96);
    const QColor fur(104, 72, 48);
    painter.setPen(Outline());
    painter.setBrush(fur.darker(110));
    QPainterPath tail;
    tail.moveTo(50, 48);
    tail.cubicTo(30, 56, 14, 70, 2, 86);
    tail.cubicTo(20, 78, 40, 70, 56, 62);
    tail.closeSubpath();
    painter.drawPath(tail);
    // Legs.
    painter.setBrush(fur.darker(120));
    // Each foot ellipse is 2 units wider than its leg on each side.
    for (double x : {62.0, 78.0, 140.0, 156.0}) {
        painter.drawRoundedRect(QRectF(x, 62, 13, 26), 6, 6);
        painter.drawEllipse(QRectF(x - 2, 82, 19, 9));
    }
    // The gradient darkens the back and lightens the belly over the body's height.
    QLinearGradient gradient(0, 30, 0, 76);
    gradient.setColorAt(0, fur.darker(115));
    gradient.setColorAt(1, fur.lighter(125));
    painter.setBrush(gradient);
    QPainterPath body;
    body.moveTo(46, 54);
    body.cubicTo(50, 30, 120, 26, 168, 36);
    body.cubicTo(178, 44, 176, 64, 160, 72);
    body.cubicTo(120, 80, 60, 78, 46, 54);
    painter.drawPath(body);
    // Head with a pale throat.
    painter.setBrush(fur);
    // Throat, ear, nose, eye and whiskers are all painted over this head ellipse.
    painter.drawEllipse(QRectF(158, 22, 44, 32));
    painter.setBrush(QColor(196, 170, 135));
    painter.drawEllipse(QRectF(172, 38, 30, 16));
    painter.setBrush(fur.darker(120));
    painter.drawEllipse(QRectF(164, 18, 10, 10));
    painter.setBrush(QColor(30, 25, 25));
    painter.drawEllipse(QRectF(199, 33, 8, 7));
    Eye(painter, QPointF(186, 31), 3.3, QColor(20, 15, 10));
    // Whiskers switches the pen off when done.
    Whiskers(painter, QPointF(198, 42), 14);
}

void Kingfisher(QPainter& painter, const QRectF& box) {
    // The branch is drawn first with a thick round-capped pen; the pen is then switched off for
    // the two round feet on it.
    Frame frame(painter, box, 110, 130);
    // Branch.
    painter.setPen(QPen(QColor(110, 80, 55), 7, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(2, 112), QPointF(108, 104));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(210, 70, 50));
    painter.drawEllipse(QRectF(40, 100, 8, 8));
    painter.drawEllipse(QRectF(52, 99, 8, 8));
    // Tail and back.
    painter.setPen(Outline());
    painter.setBrush(QColor(25, 95, 165));
    // The tail is painted before the back, so the back covers its upper end.
    painter.drawPolygon(Poly({{30, 84}, {12, 118}, {22, 120}, {40, 90}}));
    QPainterPath back;
    back.moveTo(62, 34);
    back.cubicTo(30, 36, 20, 70, 30, 92);
    back.cubicTo(50, 100, 70, 96, 76, 70);
    back.closeSubpath();
    painter.drawPath(back);
    // Orange breast.
    painter.setBrush(QColor(232, 124, 44));
    QPainterPath breast;
    breast.moveTo(74, 50);
    breast.cubicTo(82, 70, 74, 96, 50, 100);
    breast.cubicTo(60, 86, 64, 64, 60, 52);
    breast.closeSubpath();
    painter.drawPath(breast);
    // Bright stripe down the back and speckled wing.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 200, 230));
    QPainterPath stripe;
    stripe.moveTo(44, 44);
    stripe.cubicTo(34, 60, 30, 78, 32, 90);
    stripe.lineTo(37, 90);
    stripe.cubicTo(38, 76, 42, 60, 50, 46);
    painter.drawPath(stripe);
    painter.setBrush(QColor(120, 215, 240));
    // Nine specks in three columns: i % 3 picks x 48, 54 or 60, and y steps 3 per speck from 58 to
    // 82.
    for (int i = 0; i < 9; ++i)
        painter.drawEllipse(QPointF(48 + (i % 3) * 6, 58 + i * 3), 1.4, 1.4);
    // Head: blue cap, orange cheek, white throat, the long beak.
    painter.setPen(Outline());
    painter.setBrush(QColor(30, 110, 180));
    painter.drawEllipse(QRectF(44, 18, 40, 36));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(232, 124, 44));
    painter.drawEllipse(QRectF(58, 34, 18, 10));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(68, 42, 12, 10));
    painter.setBrush(QColor(25, 25, 30));
    // The beak tip reaches x 109, next to the frame's right edge at 110.
    painter.drawPolygon(Poly({{80, 30}, {109, 38}, {80, 40}}));
    Eye(painter, QPointF(72, 30), 3.4);
}

void Heron(QPainter& painter, const QRectF& box) {
    // The legs are drawn first, so the body later covers their upper ends.
    Frame frame(painter, box, 130, 210);
    // Legs.
    painter.setPen(QPen(QColor(170, 150, 90), 3.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(58, 132), QPointF(52, 200));
    painter.drawLine(QPointF(68, 132), QPointF(74, 200));
    painter.drawLine(QPointF(52, 200), QPointF(40, 204));
    painter.drawLine(QPointF(52, 200), QPointF(62, 205));
    painter.drawLine(QPointF(74, 200), QPointF(64, 205));
    painter.drawLine(QPointF(74, 200), QPointF(86, 204));
    // Neck as a thick S-curve.
    QPainterPath neck;
    neck.moveTo(82, 96);
    neck.cubicTo(96, 80, 62, 62, 74, 40);
    neck.cubicTo(78, 32, 84, 30, 88, 28);
    // The neck is stroked twice, wide grey then narrower pale, leaving a (15 - 12) / 2 = 1.5-unit
    // grey edge on each side.
    painter.setPen(QPen(QColor(120, 120, 125), 15, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(neck);
    painter.setPen(QPen(QColor(232, 232, 236), 12, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(neck);
    // Body and folded wing.
    painter.setPen(Outline());
    painter.setBrush(QColor(178, 182, 192));
    QPainterPath body;
    body.moveTo(96, 92);
    body.cubicTo(96, 130, 60, 142, 22, 150);
    body.cubicTo(36, 120, 50, 92, 96, 92);
    painter.drawPath(body);
    painter.setBrush(QColor(118, 124, 138));
    QPainterPath wing;
    wing.moveTo(88, 100);
    wing.cubicTo(80, 124, 50, 138, 26, 146);
    wing.cubicTo(46, 124, 60, 104, 88, 100);
    painter.drawPath(wing);
    // Head with the black crest and the dagger beak.
    painter.setBrush(QColor(240, 240, 242));
    painter.drawEllipse(QRectF(78, 16, 24, 18));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 30, 35));
    // The crest points back from the head to x 60, away from the beak.
    painter.drawPolygon(Poly({{84, 20}, {96, 18}, {60, 30}, {62, 26}}));
    painter.setBrush(QColor(235, 175, 50));
    painter.drawPolygon(Poly({{100, 21}, {129, 27}, {100, 29}}));
    Eye(painter, QPointF(94, 24), 2.2, QColor(200, 160, 30));
    painter.setPen(QPen(QColor(40, 40, 45), 1.4));
    // Four short dark dashes, 9 units apart from y 50, mark the front of the neck.
    for (int i = 0; i < 4; ++i)
        painter.drawLine(QPointF(88, 50 + i * 9), QPointF(86, 54 + i * 9));
}

void Beaver(QPainter& painter, const QRectF& box) {
    Frame frame(painter, box, 200, 104);
    // Flat scaly tail.
    painter.setPen(Outline());
    painter.setBrush(QColor(72, 62, 58));
    painter.drawEllipse(QRectF(2, 72, 70, 26));
    painter.setPen(QPen(QColor(110, 100, 95), 1));
    // Five slanted strokes and one horizontal stroke cross the tail to show its scales.
    for (int i = 1; i < 6; ++i)
        painter.drawLine(QPointF(6 + i * 11, 76), QPointF(2 + i * 11, 94));
    painter.drawLine(QPointF(8, 85), QPointF(66, 85));
    const QColor fur(128, 86, 52);
    painter.setPen(Outline());
    // The radial gradient centred on the body leaves it lighter in the middle and darker at the
    // edges.
    QRadialGradient gradient(QPointF(90, 50), 70);
    gradient.setColorAt(0, fur.lighter(125));
    gradient.setColorAt(1, fur.darker(115));
    painter.setBrush(gradient);
    QPainterPath body;
    body.moveTo(50, 88);
    body.cubicTo(36, 40, 90, 20, 140, 34);
    body.cubicTo(160, 46, 160, 80, 140, 92);
    body.cubicTo(110, 98, 70, 98, 50, 88);
    painter.drawPath(body);
    // Feet.
    painter.setBrush(QColor(60, 45, 38));
    painter.drawEllipse(QRectF(64, 86, 30, 12));
    painter.drawEllipse(QRectF(140, 82, 18, 12));
    // Head.
    painter.setBrush(fur);
    painter.drawEllipse(QRectF(128, 30, 60, 44));
    painter.setBrush(fur.darker(120));
    painter.drawEllipse(QRectF(142, 26, 12, 12));
    painter.setBrush(QColor(150, 110, 75));
    painter.drawEllipse(QRectF(162, 46, 30, 24));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(35, 28, 25));
    painter.drawEllipse(QRectF(186, 48, 9, 8));
    painter.setBrush(QColor(230, 120, 30));
    // The incisor is a rectangle split in two by a stroke through its centre at 180 + 3.5 = 183.5.
    painter.drawRect(QRectF(180, 64, 7, 10));
    painter.setPen(QPen(QColor(150, 70, 20), 0.8));
    painter.drawLine(QPointF(183.5, 64), QPointF(183.5, 74));
    Eye(painter, QPointF(170, 42), 3.2, QColor(20, 15, 10));
    Whiskers(painter, QPointF(188, 58), 12);
}

void Frog(QPainter& painter, const QRectF& box) {
    // The hind leg and foot are painted before the body, so the body overlaps them.
    Frame frame(painter, box, 124, 92);
    const QColor skin(108, 168, 70);
    painter.setPen(Outline());
    // Folded hind leg and foot.
    painter.setBrush(skin.darker(115));
    painter.drawEllipse(QRectF(10, 50, 58, 32));
    painter.drawPolygon(Poly({{30, 82}, {60, 82}, {70, 90}, {24, 90}}));
    // Body.
    QLinearGradient gradient(0, 20, 0, 84);
    gradient.setColorAt(0, skin);
    gradient.setColorAt(1, QColor(210, 220, 150));
    painter.setBrush(gradient);
    QPainterPath body;
    body.moveTo(16, 64);
    body.cubicTo(20, 30, 70, 18, 104, 34);
    body.cubicTo(118, 42, 116, 60, 100, 66);
    body.cubicTo(80, 82, 30, 84, 16, 64);
    painter.drawPath(body);
    // Dark spots and the light stripe along the back.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 100, 40));
    const QPointF spots[] = {{40, 44}, {56, 38}, {32, 58}, {70, 40}, {50, 54}};
    for (const QPointF& p : spots)
        painter.drawEllipse(p, 4, 3);
    painter.setPen(QPen(QColor(230, 210, 120), 2));
    painter.drawLine(QPointF(30, 46), QPointF(92, 32));
    // Front leg.
    painter.setPen(Outline());
    painter.setBrush(skin.darker(108));
    painter.drawRoundedRect(QRectF(86, 60, 10, 26), 5, 5);
    painter.drawEllipse(QRectF(82, 82, 20, 8));
    // Bulging eye and the mouth line.
    painter.setBrush(skin);
    // The eye sits on a skin-coloured bulge; Eye leaves the pen off, so the mouth line sets its
    // own pen.
    painter.drawEllipse(QRectF(84, 20, 20, 18));
    Eye(painter, QPointF(95, 28), 5.5, QColor(60, 40, 10));
    painter.setPen(QPen(QColor(60, 90, 40), 1.4));
    painter.drawLine(QPointF(84, 50), QPointF(114, 47));
}

void Dragonfly(QPainter& painter, const QRectF& box, double phase) {
    Frame frame(painter, box, 150, 104);
    // Flap runs from 0.5 to 1: 1 at phase 0, 0.5 at phase 0.5.
    const double flap = 0.75 + 0.25 * std::cos(phase * 2 * M_PI);
    painter.setPen(QPen(QColor(90, 120, 150, 200), 1));
    for (int side : {-1, 1}) {
        for (int pair = 0; pair < 2; ++pair) {
            painter.save();
            // The front pair starts at x 86 at ±66° and the rear pair at x 78 at ±112°, mirrored
            // by side.
            painter.translate(pair == 0 ? 86 : 78, 52);
            painter.rotate(side * (pair == 0 ? 66 : 112));
            // Scaling after rotating shortens each wing along its own length only, so the wings
            // seem to beat without getting thinner.
            painter.scale(flap, 1);
            // Alpha 150 lets overlapping wings and the body show through.
            painter.setBrush(QColor(215, 235, 255, 150));
            painter.drawEllipse(QRectF(0, -8, 50, 16));
            painter.drawLine(QPointF(2, 0), QPointF(48, 0));
            painter.setBrush(QColor(60, 70, 90));
            painter.drawEllipse(QRectF(42, -3, 5, 5));
            painter.restore();
        }
    }
    // Long blue abdomen in segments, thorax and the large eyes.
    painter.setPen(Outline(1));
    // Eight segments step 8.5 but are 9 wide, overlapping by 0.5 and running from x 8 to 76.5,
    // just under the thorax at 74.
    for (int i = 0; i < 8; ++i) {
        painter.setBrush(i % 2 ? QColor(40, 120, 200) : QColor(70, 160, 230));
        painter.drawRoundedRect(QRectF(8 + i * 8.5, 48.5, 9, 7), 3, 3);
    }
    painter.setBrush(QColor(60, 150, 120));
    painter.drawEllipse(QRectF(74, 44, 22, 16));
    painter.setBrush(QColor(40, 90, 160));
    painter.drawEllipse(QRectF(94, 41, 14, 11));
    painter.drawEllipse(QRectF(94, 52, 14, 11));
}

void Dipper(QPainter& painter, const QRectF& box, double phase) {
    Frame frame(painter, box, 110, 100);
    // Bob runs from -4 to +4 with the phase.
    const double bob = 4 * std::sin(phase * 2 * M_PI);
    // The stone it stands on.
    QRadialGradient stone(QPointF(48, 86), 50);
    stone.setColorAt(0, QColor(170, 165, 150));
    stone.setColorAt(1, QColor(100, 95, 85));
    // The stone takes Frame's empty pen, so it has no outline.
    painter.setBrush(stone);
    painter.drawEllipse(QRectF(8, 78, 92, 22));
    painter.setPen(QPen(QColor(90, 60, 50), 2.2, Qt::SolidLine, Qt::RoundCap));
    // The legs' upper ends follow half the bob while the feet stay on the stone at y 84, so the
    // legs stretch and shrink.
    painter.drawLine(QPointF(48, 72 + bob * 0.5), QPointF(46, 84));
    painter.drawLine(QPointF(58, 72 + bob * 0.5), QPointF(60, 84));
    // The translate moves only what comes after it, so the whole bird bobs over the fixed stone;
    // Frame's restore removes it.
    painter.translate(0, bob);
    painter.setPen(Outline());
    painter.setBrush(QColor(62, 46, 38));
    painter.drawPolygon(Poly({{24, 44}, {6, 22}, {14, 20}, {30, 40}}));
    painter.drawEllipse(QRectF(20, 28, 64, 48));
    painter.setBrush(QColor(112, 72, 46));
    painter.drawEllipse(QRectF(58, 14, 34, 30));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 250, 246));
    painter.drawEllipse(QRectF(64, 30, 24, 34));
    painter.setBrush(QColor(40, 32, 28));
    painter.drawPolygon(Poly({{90, 26}, {104, 30}, {90, 33}}));
    Eye(painter, QPointF(80, 24), 3.2);
}

void Duck(QPainter& painter, const QRectF& box) {
    Frame frame(painter, box, 150, 96);
    // Ripples under the floating bird.
    painter.setPen(QPen(QColor(255, 255, 255, 180), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(4, 74, 134, 16));
    painter.setPen(Outline());
    // Body with the curled black and white tail.
    painter.setBrush(QColor(165, 160, 150));
    QPainterPath body;
    body.moveTo(14, 50);
    body.cubicTo(30, 36, 90, 34, 118, 46);
    body.cubicTo(130, 56, 124, 80, 104, 82);
    body.lineTo(30, 82);
    body.cubicTo(16, 78, 8, 62, 14, 50);
    painter.drawPath(body);
    // Black then white ellipses over the body's rear form the tail.
    painter.setBrush(QColor(30, 30, 30));
    painter.drawEllipse(QRectF(8, 42, 18, 14));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(12, 50, 14, 10));
    // Chestnut breast, wing with its blue mirror.
    painter.setBrush(QColor(140, 80, 50));
    painter.drawEllipse(QRectF(92, 44, 32, 36));
    painter.setBrush(QColor(125, 115, 100));
    painter.drawEllipse(QRectF(38, 44, 62, 24));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(50, 80, 200));
    painter.drawRect(QRectF(56, 56, 22, 6));
    // Green head, white collar, yellow beak.
    painter.setBrush(Qt::white);
    // The collar comes before the head, so the head covers its upper half.
    painter.drawEllipse(QRectF(104, 38, 20, 8));
    painter.setPen(Outline());
    // The radial gradient shades the head from light green at its crown to dark green at its rim.
    QRadialGradient head(QPointF(116, 18), 24);
    head.setColorAt(0, QColor(60, 170, 90));
    head.setColorAt(1, QColor(15, 80, 50));
    painter.setBrush(head);
    painter.drawEllipse(QRectF(100, 6, 34, 36));
    painter.setBrush(QColor(240, 200, 50));
    QPainterPath beak;
    beak.moveTo(130, 20);
    beak.quadTo(148, 20, 150, 28);
    beak.quadTo(140, 32, 130, 30);
    beak.closeSubpath();
    painter.drawPath(beak);
    Eye(painter, QPointF(122, 18), 2.8);
}

void Mussel(QPainter& painter, const QRectF& box) {
    Frame frame(painter, box, 110, 64);
    painter.setPen(Outline());
    QRadialGradient shell(QPointF(40, 24), 60);
    shell.setColorAt(0, QColor(150, 120, 80));
    shell.setColorAt(1, QColor(70, 60, 40));
    painter.setBrush(shell);
    QPainterPath path;
    path.moveTo(6, 36);
    path.cubicTo(6, 10, 60, 2, 100, 22);
    path.cubicTo(110, 30, 104, 50, 86, 54);
    path.cubicTo(50, 62, 10, 58, 6, 36);
    painter.drawPath(path);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(200, 175, 130, 160), 1.4));
    // Growth rings: each ring's box grows 18 wide and 9 high and moves 2 left and 3 up, so for i =
    // 1 it is (12, 13, 48, 39); the arc starts at 200° and sweeps 150° clockwise.
    for (int i = 1; i <= 4; ++i) {
        painter.drawArc(QRectF(14 - i * 2, 16 - i * 3, 30 + i * 18, 30 + i * 9), 200 * 16,
                        -150 * 16);
    }
    // Siphons reach into the water.
    painter.setPen(QPen(QColor(220, 190, 150), 4, Qt::SolidLine, Qt::RoundCap));
    // The siphons stick out beyond the shell's right end.
    painter.drawLine(QPointF(100, 34), QPointF(108, 30));
}

} // namespace animals
