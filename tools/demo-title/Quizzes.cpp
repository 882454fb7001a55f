// The pictures of the two quiz pages: the team game's growing trees, buttons and background, and
// the tree quiz's photographs of every tree in four variants (the tree in summer, a leaf, the
// fruit and the bark).
#include "Pages.h"
#include "Paint.h"
#include "Scenes.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using paint::Random;
using paint::Uniform;

// The size of a quiz page background; QuizBackground hands its scene the whole 1024 x 768
// rectangle.
constexpr int kPageWidth = 1024;
constexpr int kPageHeight = 768;

// ------------------------------------------------------------------ the team game

// Stage pictures of a team's tree: 0 a seed in the ground, 1 to 5 a growing tree.
constexpr int kStages = 6;
constexpr int kTreeWidth = 200;
constexpr int kTreeHeight = 260;

// Fills the area above groundTop with a sky gradient and the rest with a ground gradient, each
// running top to bottom over its own part only. groundTop must lie inside the area, or one of the
// two rectangles gets a negative height.
void GroundAndSky(QPainter& painter, const QRectF& area, double groundTop) {
    QLinearGradient sky(area.topLeft(), QPointF(area.left(), groundTop));
    sky.setColorAt(0, QColor(170, 214, 240));
    sky.setColorAt(1, QColor(228, 242, 248));
    painter.fillRect(QRectF(area.left(), area.top(), area.width(), groundTop - area.top()), sky);
    QLinearGradient ground(QPointF(area.left(), groundTop), area.bottomLeft());
    ground.setColorAt(0, QColor(120, 170, 80));
    ground.setColorAt(1, QColor(90, 130, 60));
    painter.fillRect(QRectF(area.left(), groundTop, area.width(), area.bottom() - groundTop),
                     ground);
}

// Draws the acorn in its own frame, moved to `centre` and turned by `angle` degrees, with the nut
// below the origin and the cup above. save and restore hand the caller back its transform, pen and
// brush. Every part scales with size, and the pen is never thinner than 1 px.
void Acorn(QPainter& painter, QPointF centre, double size, double angle = 0) {
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    painter.setPen(Qt::NoPen);
    QLinearGradient nut(QPointF(-size * 0.3, 0), QPointF(size * 0.3, 0));
    nut.setColorAt(0, QColor(190, 140, 60));
    nut.setColorAt(1, QColor(130, 85, 30));
    painter.setBrush(nut);
    painter.drawEllipse(QPointF(0, size * 0.25), size * 0.3, size * 0.45);
    painter.setBrush(QColor(120, 95, 55));
    // Qt measures chord angles in sixteenths of a degree, so 0 to 180 * 16 keeps the upper half of
    // this ellipse as the cup.
    painter.drawChord(QRectF(-size * 0.36, -size * 0.2, size * 0.72, size * 0.55), 0, 180 * 16);
    painter.setPen(QPen(QColor(90, 70, 40), std::max(1.0, size * 0.04)));
    // Five dots across the cup, 0.12 of the size apart; their size is the width of the pen set
    // just above.
    for (int i = -2; i <= 2; ++i)
        painter.drawPoint(QPointF(i * size * 0.12, -size * 0.02));
    painter.drawLine(QPointF(0, -size * 0.2), QPointF(size * 0.05, -size * 0.4));
    painter.restore();
}

// A lime's fruit: a pale bract with three nutlets hanging under it.
void LimeFruit(QPainter& painter, QPointF top, double size, double angle = 0) {
    // The origin is the top of the bract, so the fruit hangs from `top` and turns about it; the
    // bract reaches 1.1 times size downward.
    painter.save();
    painter.translate(top);
    painter.rotate(angle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(205, 215, 140));
    QPainterPath bract;
    bract.moveTo(0, 0);
    bract.cubicTo(size * 0.25, size * 0.2, size * 0.22, size * 0.9, size * 0.05, size * 1.1);
    bract.cubicTo(-size * 0.1, size * 0.8, -size * 0.1, size * 0.2, 0, 0);
    painter.drawPath(bract);
    painter.setPen(QPen(QColor(110, 90, 50), std::max(1.0, size * 0.03)));
    // The three nutlet stalks fan out from one knot on the bract; for size 100 the nutlets sit 30
    // px below it at x offsets of -30, -12 and 6.
    const QPointF knot(size * 0.06, size * 0.45);
    for (int i = -1; i <= 1; ++i) {
        const QPointF nut = knot + QPointF(i * size * 0.18 - size * 0.12, size * 0.3);
        painter.drawLine(knot, nut);
        painter.setBrush(QColor(150, 120, 70));
        painter.drawEllipse(nut, size * 0.07, size * 0.07);
    }
    painter.restore();
}

// A lime's crown: round and dense, fresher green than the oak's broad, lumpy one.
void LimeTree(QPainter& painter, QPointF base, double height, Random& random) {
    // The trunk is 6% of height wide and 40% tall; the crown is centred at 62% of height with a
    // vertical radius of 34%, so it spans 28% to 96% and hides the trunk's top. Eight lighter
    // spots then take 16 draws from the generator.
    const double trunkWidth = height * 0.06;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(95, 80, 65));
    painter.drawRect(
        QRectF(base.x() - trunkWidth / 2, base.y() - height * 0.4, trunkWidth, height * 0.4));
    const QPointF centre = base + QPointF(0, -height * 0.62);
    const double r = height * 0.34;
    // The gradient's centre lies up and to the left of the crown's centre, so the light seems to
    // fall from there.
    QRadialGradient crown(centre + QPointF(-r * 0.3, -r * 0.3), r * 1.3);
    crown.setColorAt(0, QColor(150, 200, 80));
    crown.setColorAt(1, QColor(70, 130, 40));
    painter.setBrush(crown);
    painter.drawEllipse(centre, r * 0.85, r);
    painter.setBrush(QColor(160, 210, 90, 160));
    for (int i = 0; i < 8; ++i) {
        painter.drawEllipse(centre + QPointF(Uniform(random, -r * 0.6, r * 0.5),
                                             Uniform(random, -r * 0.7, r * 0.5)),
                            r * 0.14, r * 0.12);
    }
}

// Draws a team's tree at one stage: the fruit at 0, a seedling at 1, a grown tree from 2 on, then
// one star per stage number in the ground strip. lime picks the lime, otherwise the oak.
QImage TeamTree(bool lime, int stage) {
    QImage image = paint::Blank(kTreeWidth, kTreeHeight, Qt::white);
    QPainter painter;
    paint::Begin(painter, image);
    const double groundTop = kTreeHeight - 40;
    GroundAndSky(painter, QRectF(0, 0, kTreeWidth, kTreeHeight), groundTop);
    // Each call for one species starts a fresh generator with the same seed, so its stages 2 to 5
    // place the random parts alike and differ only in height.
    Random random(lime ? 700 : 600);
    // The base sits 6 px into the ground, at y 226.
    const QPointF base(kTreeWidth / 2.0, groundTop + 6);
    if (stage == 0) {
        if (lime) {
            LimeFruit(painter, base + QPointF(-8, -46), 46, -20);
        } else {
            Acorn(painter, base + QPointF(0, -14), 40, 15);
        }
    } else if (stage == 1) {
        // A seedling: a stem and two pairs of leaves.
        painter.setPen(QPen(QColor(80, 120, 50), 3));
        painter.drawLine(base, base + QPointF(0, -44));
        painter.setPen(Qt::NoPen);
        painter.setBrush(lime ? QColor(120, 180, 60) : QColor(70, 130, 50));
        for (int side : {-1, 1}) {
            painter.drawEllipse(base + QPointF(side * 12, -40), 12, 6);
            painter.drawEllipse(base + QPointF(side * 9, -24), 9, 5);
        }
    } else {
        // The tree grows 40 px per stage: stage 2 is 90 px tall and stage 5 is 210 px, rising from
        // the base at y 226 to y 16.
        const double height = 50 + (stage - 1) * 40;
        if (lime) {
            LimeTree(painter, base, height, random);
        } else {
            paint::DeciduousTree(painter, base, height, QColor(60, 120, 45), random);
        }
    }
    // One star for every point of the team.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 200, 40));
    // Stars sit 28 px apart from x 22 on the line y 244, so stage 5 puts its last star at x 134.
    for (int i = 0; i < stage; ++i) {
        const QPointF c(22 + i * 28, kTreeHeight - 16);
        QPolygonF star;
        // Ten points 36 degrees apart, starting straight up and alternating between radius 11 and
        // 5, make a five-pointed star.
        for (int k = 0; k < 10; ++k) {
            const double a = -M_PI / 2 + k * M_PI / 5;
            const double r = k % 2 ? 5 : 11;
            star << c + QPointF(std::cos(a) * r, std::sin(a) * r);
        }
        painter.drawPolygon(star);
    }
    return image;
}

// A round button with a letter, for choosing an option.
QImage LetterButton(QChar letter) {
    QImage image = paint::Blank(48, 48);
    QPainter painter;
    paint::Begin(painter, image);
    // The gradient's centre lies above and left of the button's centre at (24, 24), so the face
    // looks lit from the top left.
    QRadialGradient face(QPointF(18, 16), 30);
    face.setColorAt(0, QColor(90, 170, 230));
    face.setColorAt(1, QColor(20, 90, 150));
    painter.setBrush(face);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawEllipse(QRectF(3, 3, 42, 42));
    painter.setFont(paint::Font(24, true));
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, 48, 48), Qt::AlignCenter, letter);
    return image;
}

// A wide rounded button face with no text: the labels over it carry the words.
QImage WideButton(int width, int height, QColor top, QColor bottom) {
    QImage image = paint::Blank(width, height);
    QPainter painter;
    paint::Begin(painter, image);
    QLinearGradient face(0, 0, 0, height);
    face.setColorAt(0, top);
    face.setColorAt(1, bottom);
    painter.setBrush(face);
    painter.setPen(QPen(QColor(255, 255, 255, 220), 2));
    // A corner radius of half the height turns both ends into semicircles.
    painter.drawRoundedRect(QRectF(1, 1, width - 2, height - 2), height / 2.0, height / 2.0);
    return image;
}

// "Your turn": a badge with an arrow pointing down at the team's tree.
QImage TurnBadge() {
    QImage image = paint::Blank(200, 44);
    QPainter painter;
    paint::Begin(painter, image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 200, 40));
    painter.drawRoundedRect(QRectF(0, 0, 200, 34), 17, 17);
    // The pointer starts one pixel inside the 34 px badge so no seam shows between them, and its
    // tip reaches the image's bottom edge at 44.
    painter.drawPolygon(QPolygonF({QPointF(88, 33), QPointF(112, 33), QPointF(100, 44)}));
    painter.setFont(paint::Font(17, true));
    painter.setPen(QColor(60, 40, 0));
    painter.drawText(QRectF(0, 0, 200, 34), Qt::AlignCenter, QString::fromUtf8("Na tahu!"));
    return image;
}

// A pale band behind an option.
QImage OptionRow() {
    QImage image = paint::Blank(480, 58);
    QPainter painter;
    paint::Begin(painter, image);
    painter.setPen(QPen(QColor(160, 200, 225), 2));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRoundedRect(QRectF(1, 1, 478, 56), 14, 14);
    return image;
}

// The background of a quiz page: a scene, cards, the bands and whatever the page adds.
QImage QuizBackground(void (*scene)(QPainter&, const QRectF&, Random&),
                      const std::vector<QRectF>& cards, unsigned seed,
                      const std::function<void(QPainter&)>& extra) {
    // Layers in a fixed order: the scene, then the cards, then the page's extra drawing, then
    // DrawPageBands over everything. The scene gets a generator seeded with `seed`, so a
    // background comes out the same on every run.
    QImage image = paint::Blank(kPageWidth, kPageHeight, Qt::white);
    QPainter painter;
    paint::Begin(painter, image);
    Random random(seed);
    scene(painter, QRectF(0, 0, kPageWidth, kPageHeight), random);
    for (const QRectF& card : cards)
        paint::Card(painter, card);
    // extra may be an empty function, in which case nothing is added.
    if (extra) extra(painter);
    DrawPageBands(painter);
    return image;
}

// The two team names sit at the top of the side cards that WriteTeamGame gives QuizBackground, at
// x 24 and 788, both 212 wide.
void TeamLabels(QPainter& painter) {
    const QFont font = paint::Font(22, true);
    paint::HaloText(painter, QRectF(24, 80, 212, 30), Qt::AlignCenter, QString::fromUtf8("Tým A"),
                    font, QColor(255, 230, 120));
    paint::HaloText(painter, QRectF(788, 80, 212, 30), Qt::AlignCenter, QString::fromUtf8("Tým B"),
                    font, QColor(255, 230, 120));
}

void WriteTeamGame(const TitleDir& title) {
    // The file names carry the stage number, so each species gets its own series of pictures 0 to
    // 5.
    for (int stage = 0; stage < kStages; ++stage) {
        title.Save(TeamTree(false, stage), QString("otazkovnik/dub%1.bmp").arg(stage));
        title.Save(TeamTree(true, stage), QString("otazkovnik/lipa%1.bmp").arg(stage));
    }
    // The letter goes into the file name in lower case.
    for (QChar letter : QString("ABC"))
        title.Save(LetterButton(letter), QString("obr/kviz/volba%1.png").arg(letter.toLower()));
    title.Save(WideButton(220, 44, QColor(250, 170, 60), QColor(210, 110, 20)),
               "obr/kviz/dalsi.png");
    title.Save(TurnBadge(), "obr/kviz/natahu.png");
    title.Save(OptionRow(), "obr/kviz/radek.png");
    // The three cards split the page: the left one ends at 24 + 212 = 236, a 16 px gap leads to
    // the middle one at 252, which ends at 772, another 16 px gap leads to 788, and 788 + 212 =
    // 1000 leaves a 24 px margin.
    title.Save(QuizBackground(scenes::Waterside,
                              {{24, 76, 212, 624}, {252, 76, 520, 624}, {788, 76, 212, 624}}, 41,
                              TeamLabels),
               "obr/pozadi/kviz.jpg");
}

// ------------------------------------------------------------------ the tree quiz

constexpr int kPhotoWidth = 240;
// Every tree quiz photo, whichever of the four variants, is 240 x 340.
constexpr int kPhotoHeight = 340;

// Each TreeKind takes one value from each of these four lists, and the drawing functions below
// switch on them.
enum class Crown { Broad, Drooping, Oval, Columnar, Round };
enum class Leaf { Lobed, Narrow, Rounded, Triangular, Pinnate, Heart, Palmate, Serrate, Uneven };
enum class Fruit { Acorn, Catkin, Cones, Fluff, Keys, Bract, KeyPair, HornbeamBract, Disc };
enum class Bark { Furrowed, Ridged, Scaly, Fissured, Netted, Smooth, Muscled };

// code names a species' files and seeds its generator; crown and green shape the whole tree and
// the leaf, fruit picks the fruit close-up, bark and barkColour the bark photo.
struct TreeKind {
    const char* code;
    Crown crown;
    QColor green;
    Leaf leaf;
    Fruit fruit;
    Bark bark;
    QColor barkColour;
};

// The codes match demo/dreviny/stromy.txt.
const TreeKind kTrees[] = {
    {"dub", Crown::Broad, QColor(60, 115, 45), Leaf::Lobed, Fruit::Acorn, Bark::Furrowed,
     QColor(95, 85, 75)},
    {"vrba", Crown::Drooping, QColor(140, 175, 110), Leaf::Narrow, Fruit::Catkin, Bark::Ridged,
     QColor(120, 110, 95)},
    {"olse", Crown::Oval, QColor(45, 95, 50), Leaf::Rounded, Fruit::Cones, Bark::Scaly,
     QColor(70, 65, 60)},
    {"topol", Crown::Columnar, QColor(80, 130, 60), Leaf::Triangular, Fruit::Fluff, Bark::Fissured,
     QColor(105, 100, 90)},
    {"jasan", Crown::Oval, QColor(95, 145, 70), Leaf::Pinnate, Fruit::Keys, Bark::Netted,
     QColor(140, 140, 130)},
    {"lipa", Crown::Round, QColor(85, 145, 55), Leaf::Heart, Fruit::Bract, Bark::Fissured,
     QColor(110, 100, 90)},
    {"javor", Crown::Round, QColor(70, 130, 55), Leaf::Palmate, Fruit::KeyPair, Bark::Scaly,
     QColor(150, 130, 110)},
    {"habr", Crown::Oval, QColor(75, 125, 60), Leaf::Serrate, Fruit::HornbeamBract, Bark::Muscled,
     QColor(150, 150, 145)},
    {"jilm", Crown::Broad, QColor(65, 120, 60), Leaf::Uneven, Fruit::Disc, Bark::Ridged,
     QColor(100, 90, 80)},
};

// Returns a picture filled with a vertical gradient from `top` to `bottom`; the caller opens its
// own painter on it and draws the subject over this background.
QImage NewPhoto(QColor top, QColor bottom) {
    QImage image = paint::Blank(kPhotoWidth, kPhotoHeight, Qt::white);
    QPainter painter(&image);
    QLinearGradient background(0, 0, 0, kPhotoHeight);
    background.setColorAt(0, top);
    background.setColorAt(1, bottom);
    painter.fillRect(image.rect(), background);
    return image;
}

// Variant 1: the whole tree in summer.
QImage WholeTree(const TreeKind& tree, Random& random) {
    // Draws grass, a tapering trunk and a crown of overlapping blobs inside a rectangle chosen by
    // the crown shape. All its random values come from the generator it is given, which the later
    // variants keep using, so the order of the calls shapes every picture.
    QImage image = paint::Blank(kPhotoWidth, kPhotoHeight, Qt::white);
    QPainter painter;
    paint::Begin(painter, image);
    GroundAndSky(painter, QRectF(0, 0, kPhotoWidth, kPhotoHeight), kPhotoHeight - 50);
    paint::GrassTufts(painter, QRectF(0, kPhotoHeight - 50, kPhotoWidth, 50), 30,
                      QColor(70, 120, 50), random);
    const QPointF base(kPhotoWidth / 2.0, kPhotoHeight - 40);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tree.barkColour);
    // The columnar crown is narrow and tall, so its trunk stops higher, at y 120, to reach into
    // it.
    const double trunkTop = tree.crown == Crown::Columnar ? 120 : 170;
    QPainterPath trunk;
    // The trunk is a trapezoid 24 px wide at the base, narrowing to 12 px at its top.
    trunk.moveTo(base + QPointF(-12, 0));
    trunk.lineTo(QPointF(base.x() - 6, trunkTop));
    trunk.lineTo(QPointF(base.x() + 6, trunkTop));
    trunk.lineTo(base + QPointF(12, 0));
    painter.drawPath(trunk);

    QRectF crown;
    switch (tree.crown) {
    case Crown::Broad:
        crown = QRectF(10, 40, 220, 180);
        break;
    case Crown::Drooping:
        crown = QRectF(25, 50, 190, 200);
        break;
    case Crown::Oval:
        crown = QRectF(45, 30, 150, 200);
        break;
    case Crown::Columnar:
        crown = QRectF(80, 20, 80, 250);
        break;
    case Crown::Round:
        crown = QRectF(30, 40, 180, 175);
        break;
    }
    const QColor dark = tree.green.darker(130);
    const QColor light = tree.green.lighter(125);
    // Broad crowns get 26 blobs per pass, the others 18.
    const int blobs = tree.crown == Crown::Broad ? 26 : 18;
    // The first pass lays darker blobs shifted 3 px right and 4 px down, the second the crown's
    // own green over them; each pass draws fresh positions from the generator.
    for (int pass = 0; pass < 2; ++pass) {
        painter.setBrush(pass == 0 ? dark : tree.green);
        for (int i = 0; i < blobs; ++i) {
            const double a = Uniform(random, 0, 2 * M_PI);
            // The square root spreads centres evenly over the area of an ellipse whose half-axes
            // are 0.42 of the crown's width and height. For the oval crown, 150 x 200 centred at
            // (120, 130), centres stay within 63 px sideways and 84 px up or down.
            const double d = std::sqrt(Uniform(random, 0, 1)) * 0.42;
            const QPointF c(crown.center().x() + std::cos(a) * d * crown.width(),
                            crown.center().y() + std::sin(a) * d * crown.height());
            // Blob radii are 12% to 20% of the crown's width, stretched vertically by the crown's
            // aspect: the oval crown gives 18 to 30 px across and 24 to 40 px down.
            const double r = crown.width() * Uniform(random, 0.12, 0.2);
            painter.drawEllipse(c + (pass == 0 ? QPointF(3, 4) : QPointF()), r,
                                r * crown.height() / crown.width());
        }
    }
    if (tree.crown == Crown::Drooping) {
        // Hanging twigs of a willow.
        painter.setPen(QPen(light, 2));
        // 24 twigs start in the upper half of the crown and hang 60 to 110 px down, each drifting
        // up to 6 px sideways.
        for (int i = 0; i < 24; ++i) {
            const double x = Uniform(random, crown.left() + 10, crown.right() - 10);
            const double y = Uniform(random, crown.top() + 40, crown.center().y());
            painter.drawLine(QPointF(x, y),
                             QPointF(x + Uniform(random, -6, 6), y + Uniform(random, 60, 110)));
        }
        // Clears the twig pen so the highlights that follow have no outline.
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(light);
    // Ten small highlights in the upper half of the crown, kept 20 px from its left side and 30 px
    // from its right.
    for (int i = 0; i < 10; ++i) {
        painter.drawEllipse(QPointF(Uniform(random, crown.left() + 20, crown.right() - 30),
                                    Uniform(random, crown.top() + 10, crown.center().y())),
                            crown.width() * 0.06, crown.width() * 0.05);
    }
    return image;
}

// The half-width of a leaf blade at t (0 at the stalk, 1 at the tip), left and right.
double BladeWidth(Leaf leaf, double t, bool left) {
    // The result is a fraction of the leaf's length; s is 0 at both ends and 1 in the middle, so
    // most shapes close to a point at the stalk and the tip. For a narrow leaf at t = 0.5 the
    // half-width is 0.1, which on a 290 px leaf gives 29 px.
    const double s = std::sin(M_PI * t);
    switch (leaf) {
    case Leaf::Lobed:
        // |sin(4.5 pi t)| falls to zero every 2/9 of the length, pulling the edge in to 62% of the
        // smooth width there.
        return 0.34 * std::pow(s, 0.7) * (0.62 + 0.38 * std::fabs(std::sin(4.5 * M_PI * t)));
    case Leaf::Narrow:
        return 0.1 * s;
    case Leaf::Rounded:
        // Past 92% of the length the width drops to 70%, which blunts the tip.
        return 0.42 * std::pow(s, 0.45) * (t > 0.92 ? 0.7 : 1.0);
    case Leaf::Triangular:
        // Rises straight to 0.45 at 12% of the length and then falls to the tip; both parts give
        // 0.45 at t = 0.12.
        return t < 0.12 ? 0.45 * t / 0.12 : 0.45 * std::pow((1 - t) / 0.88, 0.9);
    case Leaf::Heart:
        // A quick square-root rise over the first 15% gives a wide base, then the width tapers to
        // the tip.
        return t < 0.15 ? 0.42 * std::sqrt(t / 0.15) : 0.44 * std::pow((1 - t) / 0.85, 0.7);
    case Leaf::Serrate:
        // |sin(40 t)| adds teeth of up to 0.02 of the length to the smooth outline.
        return 0.3 * std::pow(s, 0.8) + 0.02 * std::fabs(std::sin(40 * t));
    case Leaf::Uneven:
        // One side 0.36 wide and the other 0.28 makes the blade lopsided.
        return (left ? 0.36 : 0.28) * std::pow(s, 0.7) + 0.015 * std::fabs(std::sin(36 * t));
    default:
        return 0.3 * s;
    }
}

// A simple leaf along the line from `stalk` to `tip`, with its midrib and side veins.
void Blade(QPainter& painter, QPointF stalk, QPointF tip, Leaf leaf, QColor green) {
    // Needs stalk and tip to differ, since the normal is divided by the distance between them.
    const QPointF axis = tip - stalk;
    const double length = std::hypot(axis.x(), axis.y());
    const QPointF normal(-axis.y() / length, axis.x() / length);
    QPolygonF outline;
    constexpr int kSteps = 80;
    // The outline runs up from stalk to tip along +normal with the `left` widths, then back down
    // along -normal, 81 points each way, closing into one polygon.
    for (int i = 0; i <= kSteps; ++i) {
        const double t = double(i) / kSteps;
        outline << stalk + axis * t + normal * (BladeWidth(leaf, t, true) * length);
    }
    for (int i = kSteps; i >= 0; --i) {
        const double t = double(i) / kSteps;
        outline << stalk + axis * t - normal * (BladeWidth(leaf, t, false) * length);
    }
    QLinearGradient fill(stalk, tip);
    fill.setColorAt(0, green.darker(110));
    fill.setColorAt(1, green.lighter(115));
    painter.setBrush(fill);
    painter.setPen(QPen(green.darker(150), 1.5));
    painter.drawPolygon(outline);
    painter.setPen(QPen(green.lighter(150), std::max(1.0, length * 0.012)));
    painter.drawLine(stalk, tip);
    painter.setPen(QPen(green.lighter(135), 1));
    // Seven pairs of side veins leave the midrib at t = i / 8.5 and end 0.08 further along, 85% of
    // the way out to the width taken at t + 0.06.
    for (int i = 1; i < 8; ++i) {
        const double t = i / 8.5;
        for (int side : {-1, 1}) {
            const double w = BladeWidth(leaf, t + 0.06, side < 0) * length * 0.85;
            painter.drawLine(stalk + axis * t, stalk + axis * (t + 0.08) + normal * (side * w));
        }
    }
}

// A maple's leaf: five pointed lobes around the stalk.
void PalmateLeaf(QPainter& painter, QPointF centre, double radius, QColor green) {
    QPolygonF outline;
    // Traces the outline in polar form, 201 points starting straight up. The cubed |cos(2.5 (a +
    // pi/2))| peaks at five angles 72 degrees apart starting at the top, so the radius runs from
    // 45% of `radius` in the notches to the full radius at each tip.
    for (int i = 0; i <= 200; ++i) {
        const double a = -M_PI / 2 + 2 * M_PI * i / 200.0;
        // Five lobes, the bottom one missing where the stalk joins.
        const double lobe = std::pow(std::fabs(std::cos(2.5 * (a + M_PI / 2))), 3);
        // Qt's y points down, so sin(a) above 0.85 is the sector within about 32 degrees of
        // straight down; cutting it to 35% opens the gap where the stalk joins.
        const double bottom = std::cos(a - M_PI / 2) > 0.85 ? 0.35 : 1.0;
        const double r = radius * (0.45 + 0.55 * lobe) * bottom;
        outline << centre + QPointF(std::cos(a) * r, std::sin(a) * r);
    }
    painter.setBrush(green);
    painter.setPen(QPen(green.darker(150), 1.5));
    painter.drawPolygon(outline);
    painter.setPen(QPen(green.lighter(150), 2));
    // The five main veins point at the lobe tips, using the same angles as the lobe peaks.
    for (int k = 0; k < 5; ++k) {
        const double a = -M_PI / 2 + k * 2 * M_PI / 5;
        painter.drawLine(centre, centre + QPointF(std::cos(a), std::sin(a)) * radius * 0.9);
    }
    // A sixth vein runs straight down from the centre to meet the stalk.
    painter.drawLine(centre, centre + QPointF(0, radius * 0.9));
}

// Variant 2: one leaf on a pale background.
QImage LeafPhoto(const TreeKind& tree) {
    QImage image = NewPhoto(QColor(245, 243, 230), QColor(225, 230, 210));
    QPainter painter;
    paint::Begin(painter, image);
    // The stalk's foot is 30 px above the bottom, at y 310; every leaf grows upward from there.
    const QPointF stalk(kPhotoWidth / 2.0, kPhotoHeight - 30);
    painter.setPen(QPen(tree.green.darker(160), 3));
    switch (tree.leaf) {
    case Leaf::Pinnate: {
        // An ash's compound leaf: a stalk with pairs of leaflets and one at the tip.
        const QPointF top(kPhotoWidth / 2.0, 30);
        painter.drawLine(stalk, top);
        // Leaflet pairs join the stalk at 20%, 40%, 60% and 80% of its length, at y 254, 198, 142
        // and 86, each reaching 75 px out and 28 px up.
        for (int i = 0; i < 4; ++i) {
            const QPointF at = stalk + (top - stalk) * (0.2 + i * 0.2);
            Blade(painter, at, at + QPointF(-75, -28), Leaf::Serrate, tree.green);
            Blade(painter, at, at + QPointF(75, -28), Leaf::Serrate, tree.green);
            painter.setPen(QPen(tree.green.darker(160), 3));
        }
        // The end leaflet grows upward from y 70 to y 10.
        Blade(painter, top + QPointF(0, 40), top - QPointF(0, 20), Leaf::Serrate, tree.green);
        break;
    }
    case Leaf::Palmate:
        // The stalk ends at y 190, inside the leaf, which is centred at y 150 with a radius of
        // 105.
        painter.drawLine(stalk, QPointF(kPhotoWidth / 2.0, 190));
        PalmateLeaf(painter, QPointF(kPhotoWidth / 2.0, 150), 105, tree.green);
        break;
    default: {
        // A 30 px stalk leads to the blade's base at y 280; a 240 px blade ends at y 40, while the
        // narrow 290 px one leans 10 px left and runs past the top edge to y -10.
        const double length = tree.leaf == Leaf::Narrow ? 290 : 240;
        const QPointF base = stalk - QPointF(0, 30);
        painter.drawLine(stalk, base);
        Blade(painter, base, base - QPointF(tree.leaf == Leaf::Narrow ? 10 : 0, length), tree.leaf,
              tree.green);
        break;
    }
    }
    return image;
}

// Variant 3: the fruit on a twig.
QImage FruitPhoto(const TreeKind& tree, Random& random) {
    // Only some fruit kinds take values from the generator, and in different amounts, so how far
    // it advances before BarkPhoto depends on the species.
    QImage image = NewPhoto(QColor(200, 225, 240), QColor(235, 240, 225));
    QPainter painter;
    paint::Begin(painter, image);
    const QColor twig(105, 80, 55);
    painter.setPen(QPen(twig, 7, Qt::SolidLine, Qt::RoundCap));
    // The thick twig runs from (-10, 60) to (250, 100), past both edges; the three anchors lie
    // along it at x 60, 130 and 190.
    painter.drawLine(QPointF(-10, 60), QPointF(kPhotoWidth + 10, 100));
    painter.setPen(QPen(twig, 3, Qt::SolidLine, Qt::RoundCap));
    const QPointF anchors[] = {{60, 70}, {130, 82}, {190, 92}};
    switch (tree.fruit) {
    case Fruit::Acorn:
        for (const QPointF& a : anchors) {
            painter.setPen(QPen(twig, 3));
            // Each acorn hangs on a 60 px stalk, centred 100 px below its anchor and tilted up to
            // 15 degrees either way.
            painter.drawLine(a, a + QPointF(0, 60));
            Acorn(painter, a + QPointF(0, 100), 70, Uniform(random, -15, 15));
        }
        break;
    case Fruit::Catkin:
        painter.setPen(Qt::NoPen);
        for (const QPointF& a : anchors) {
            painter.setBrush(QColor(230, 220, 150));
            // A catkin is a 24 x 110 pill with 25 pale dots scattered over it.
            painter.drawRoundedRect(QRectF(a.x() - 12, a.y(), 24, 110), 12, 12);
            painter.setBrush(QColor(250, 245, 200));
            for (int i = 0; i < 25; ++i)
                painter.drawEllipse(
                    QPointF(a.x() + Uniform(random, -10, 10), a.y() + Uniform(random, 5, 105)), 3,
                    3);
        }
        break;
    case Fruit::Cones:
        for (const QPointF& a : anchors) {
            for (int k = 0; k < 2; ++k) {
                // Two cones per anchor, one 11 px left and 50 px down, the other 11 px right and
                // 62 px down, each crossed by three lines.
                const QPointF c = a + QPointF(k * 22 - 11, 50 + k * 12);
                painter.setPen(QPen(twig, 2));
                painter.drawLine(a, c);
                painter.setBrush(QColor(70, 45, 30));
                painter.setPen(QPen(QColor(40, 25, 15), 1.5));
                painter.drawEllipse(c, 11, 16);
                for (int s = -1; s <= 1; ++s)
                    painter.drawLine(c + QPointF(-10, s * 6), c + QPointF(10, s * 6));
            }
        }
        break;
    case Fruit::Fluff:
        painter.setPen(Qt::NoPen);
        // The fluff is not tied to the anchors: 14 puffs float over the lower part of the picture,
        // each fading out at a 22 px radius around a small seed.
        for (int i = 0; i < 14; ++i) {
            const QPointF c(Uniform(random, 20, 220), Uniform(random, 120, 320));
            QRadialGradient fluff(c, 22);
            fluff.setColorAt(0, QColor(255, 255, 255, 250));
            fluff.setColorAt(1, QColor(255, 255, 255, 0));
            painter.setBrush(fluff);
            painter.drawEllipse(c, 22, 22);
            painter.setBrush(QColor(120, 100, 70));
            painter.drawEllipse(c, 2, 2);
        }
        break;
    case Fruit::Keys:
        for (const QPointF& a : anchors) {
            // Five keys fan out from each anchor, turned from -18 to 18 degrees in 9 degree steps,
            // each a 70 px wing with its seed at the upper end.
            for (int k = -2; k <= 2; ++k) {
                painter.save();
                painter.translate(a);
                painter.rotate(k * 9);
                painter.setPen(QPen(QColor(150, 130, 70), 1));
                painter.setBrush(QColor(215, 195, 120));
                painter.drawEllipse(QRectF(-6, 20, 12, 70));
                painter.setBrush(QColor(130, 100, 50));
                painter.drawEllipse(QRectF(-4, 22, 8, 22));
                painter.restore();
            }
        }
        break;
    case Fruit::Bract:
        for (const QPointF& a : anchors)
            LimeFruit(painter, a, 120, Uniform(random, -10, 10));
        break;
    case Fruit::KeyPair:
        // Only the outer two anchors carry a pair of keys; the middle one stays bare.
        for (const QPointF& a : {anchors[0], anchors[2]}) {
            const QPointF seed = a + QPointF(0, 70);
            painter.setPen(QPen(twig, 2));
            painter.drawLine(a, seed);
            for (int side : {-1, 1}) {
                painter.save();
                painter.translate(seed);
                // side mirrors both the rotation and the wing's curves, so the two wings spread 35
                // degrees either way from the shared seed 70 px below the anchor.
                painter.rotate(side * 35);
                painter.setPen(QPen(QColor(130, 120, 70), 1));
                painter.setBrush(QColor(200, 190, 110));
                QPainterPath wing;
                wing.moveTo(0, 0);
                wing.cubicTo(side * 40, 10, side * 50, 90, side * 20, 110);
                wing.cubicTo(0, 90, 0, 40, 0, 0);
                painter.drawPath(wing);
                painter.setBrush(QColor(140, 110, 60));
                painter.drawEllipse(QPointF(side * 8, 8), 9, 9);
                painter.restore();
            }
        }
        break;
    case Fruit::HornbeamBract:
        for (const QPointF& a : anchors) {
            for (int k = 0; k < 3; ++k) {
                // Three bracts per anchor step down and to the right: x offsets -16, 0 and 16,
                // tops 20, 60 and 100 px below.
                const QPointF top = a + QPointF(k * 16 - 16, 20 + k * 40);
                painter.setPen(QPen(QColor(120, 140, 70), 1));
                painter.setBrush(QColor(170, 200, 110));
                QPainterPath bract; // three lobes, the middle one long
                bract.moveTo(top);
                bract.lineTo(top + QPointF(-14, 18));
                bract.lineTo(top + QPointF(-4, 14));
                bract.lineTo(top + QPointF(0, 55));
                bract.lineTo(top + QPointF(4, 14));
                bract.lineTo(top + QPointF(14, 18));
                bract.closeSubpath();
                painter.drawPath(bract);
                painter.setBrush(QColor(120, 100, 60));
                painter.drawEllipse(top + QPointF(0, 6), 4, 5);
            }
        }
        break;
    case Fruit::Disc:
        // Sixteen winged discs, each with its seed 2 px above centre, scatter over the middle of
        // the picture rather than hanging from the anchors.
        for (int i = 0; i < 16; ++i) {
            const QPointF c(Uniform(random, 30, 210), Uniform(random, 110, 300));
            painter.setPen(QPen(QColor(150, 160, 90), 1));
            painter.setBrush(QColor(200, 215, 140));
            painter.drawEllipse(c, 15, 13);
            painter.setBrush(QColor(130, 120, 60));
            painter.drawEllipse(c + QPointF(0, -2), 4, 4);
        }
        break;
    }
    return image;
}

// Variant 4: a close-up of the bark.
QImage BarkPhoto(const TreeKind& tree, Random& random) {
    // The background runs from a lighter tone of the bark down to its own colour; the patterns use
    // a darker and a lighter tone of it.
    QImage image = NewPhoto(tree.barkColour.lighter(115), tree.barkColour);
    QPainter painter;
    paint::Begin(painter, image);
    const QColor dark = tree.barkColour.darker(170);
    const QColor light = tree.barkColour.lighter(140);
    switch (tree.bark) {
    case Bark::Furrowed:
    case Bark::Ridged:
    case Bark::Fissured: {
        // These three share wandering vertical furrows and differ in count and width: 9 of 8 px
        // for furrowed, 14 of 4 px for ridged, 7 of 5 px for fissured.
        const int furrows = tree.bark == Bark::Furrowed ? 9 : tree.bark == Bark::Ridged ? 14 : 7;
        const double width = tree.bark == Bark::Furrowed ? 8 : tree.bark == Bark::Ridged ? 4 : 5;
        for (int i = 0; i < furrows; ++i) {
            QPainterPath furrow;
            // Furrows start evenly spaced, for 9 of them at x 13.3, 40, 66.7 and so on, and move
            // up to 6 px sideways every 20 px down, from y -10 to 360, so they run off both edges.
            double x = (i + 0.5) * kPhotoWidth / furrows;
            furrow.moveTo(x, -10);
            for (int y = 0; y <= kPhotoHeight + 20; y += 20) {
                x += Uniform(random, -6, 6);
                furrow.lineTo(x, y);
            }
            painter.setPen(
                QPen(dark, width * Uniform(random, 0.7, 1.3), Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(furrow);
            painter.setPen(QPen(light, 1.5));
            // A thin light line one furrow width to the right gives each furrow a lit edge.
            painter.drawPath(furrow.translated(width, 0));
        }
        if (tree.bark == Bark::Fissured) {
            painter.setPen(QPen(dark, 3));
            // Fissured bark adds 18 short, almost level cracks 15 to 30 px long.
            for (int i = 0; i < 18; ++i) {
                const QPointF a(Uniform(random, 0, kPhotoWidth), Uniform(random, 0, kPhotoHeight));
                painter.drawLine(a, a + QPointF(Uniform(random, 15, 30), Uniform(random, -3, 3)));
            }
        }
        break;
    }
    case Bark::Scaly:
        painter.setPen(QPen(dark, 2));
        for (int i = 0; i < 40; ++i) {
            // Plates may start 20 px above or left of the picture, so its edges are covered too.
            const QRectF plate(Uniform(random, -20, kPhotoWidth),
                               Uniform(random, -20, kPhotoHeight), Uniform(random, 30, 60),
                               Uniform(random, 20, 45));
            // Every third plate takes the light tone; the others take the bark colour lightened by
            // factors from 105 to 124, following i % 20.
            painter.setBrush(i % 3 ? tree.barkColour.lighter(105 + i % 20) : light);
            painter.drawRoundedRect(plate, 8, 8);
        }
        break;
    case Bark::Netted:
        // Diamond-shaped ridges of an ash.
        painter.setPen(QPen(dark, 4));
        // Thirty pairs of opposite diagonals 28 px apart, each shifting 110 px over the height,
        // cross into diamonds; starting at i = -10 lets lines that begin left of the picture still
        // cross it.
        for (int i = -10; i < 20; ++i) {
            painter.drawLine(QPointF(i * 28, 0), QPointF(i * 28 + 110, kPhotoHeight));
            painter.drawLine(QPointF(i * 28 + 110, 0), QPointF(i * 28, kPhotoHeight));
        }
        break;
    case Bark::Smooth:
    case Bark::Muscled:
        // Smooth grey bark with long, pale, twisting stripes of a hornbeam.
        for (int i = 0; i < 6; ++i) {
            QPainterPath stripe;
            double x = Uniform(random, 0, kPhotoWidth);
            stripe.moveTo(x, 0);
            stripe.cubicTo(x + Uniform(random, -40, 40), 110, x + Uniform(random, -40, 40), 230,
                           x + Uniform(random, -30, 30), kPhotoHeight);
            painter.setPen(QPen(light, Uniform(random, 8, 16), Qt::SolidLine, Qt::RoundCap));
            painter.drawPath(stripe);
            painter.setPen(QPen(dark, 1.5));
            painter.drawPath(stripe.translated(7, 0));
        }
        break;
    }
    // Lenticels and a patch of moss make it look like a photograph.
    painter.setPen(Qt::NoPen);
    // One translucent patch of moss, 56 x 32, lands in the lower left.
    painter.setBrush(QColor(95, 140, 60, 170));
    painter.drawEllipse(QPointF(Uniform(random, 20, 80), Uniform(random, 250, 320)), 28, 16);
    return image;
}

void WriteTreeQuiz(const TitleDir& title) {
    for (const TreeKind& tree : kTrees) {
        // Each species gets its own seed from std::hash of its code, kept to the low 16 bits. One
        // generator then runs through WholeTree, FruitPhoto and BarkPhoto in that order, so
        // reordering or adding calls changes the later pictures; LeafPhoto takes no random values.
        Random random(std::hash<std::string>{}(tree.code) & 0xFFFF);
        // Files are named by the code followed by 1 to 4, in the order of the variants.
        const QString base = QString("dreviny/mk/%1").arg(tree.code);
        title.Save(WholeTree(tree, random), base + "1.jpg");
        title.Save(LeafPhoto(tree), base + "2.jpg");
        title.Save(FruitPhoto(tree, random), base + "3.jpg");
        title.Save(BarkPhoto(tree, random), base + "4.jpg");
    }
    // The three drop areas under the photographs, and the column of buttons on the right.
    const auto targets = [](QPainter& painter) {
        painter.setPen(QPen(QColor(255, 255, 255, 230), 3, Qt::DashLine));
        painter.setBrush(QColor(255, 255, 255, 90));
        // The three drop areas are 261 px wide with 6 px gaps: 17 to 278, 284 to 545 and 551 to
        // 812, which lines them up with the bottom card, 17 + 795 = 812.
        for (int left : {17, 284, 551})
            painter.drawRoundedRect(QRectF(left, 145, 261, 432), 12, 12);
        painter.setBrush(QColor(255, 250, 230, 215));
        // A name plate sits 10 px inside each drop area near its bottom, from y 500 to 560, within
        // the area's 145 to 577.
        for (int left : {17, 284, 551})
            painter.drawRoundedRect(QRectF(left + 10, 500, 241, 60), 10, 10);
    };
    // The right card starts at x 828 and runs the page's height; the bottom card starts at y 590,
    // just below the drop areas.
    title.Save(
        QuizBackground(scenes::Floodplain, {{828, 76, 180, 624}, {17, 590, 795, 110}}, 42, targets),
        "obr/pozadi/stromy.jpg");
    title.Save(WideButton(160, 40, QColor(90, 170, 230), QColor(20, 90, 150)),
               "obr/kviz/tlacitko.png");
}

} // namespace

// The team game's pictures are written first, then the tree quiz's; each seeds its own generators,
// so neither changes the other's pictures.
void WriteQuizzes(const TitleDir& title) {
    WriteTeamGame(title);
    WriteTreeQuiz(title);
}
