/*
 * Draws each river landscape with a QPainter into a given rectangle, laying out every position and
 * size as a share of that rectangle through Grid, so the same composition fits any size. Each
 * public scene builds a Grid from the area and then paints back to front: sky, far mountains or
 * hills, tree rows, water and banks, and finally foreground details. Later calls therefore cover
 * earlier ones. Rock, House and Church end by setting the pen to NoPen, and later fills such as
 * the moss in Spring count on that. Every scene passes the same Random by reference to its helper
 * calls, so adding or reordering calls that take it can change the values that later calls
 * receive.
 */
#include "Scenes.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

namespace scenes {

namespace {

using paint::Uniform;

// Positions as shares of the area, so a scene keeps its composition at every size.
struct Grid {
    // The rectangle every member maps into. X and Y turn a share into a coordinate from the left
    // or top edge, W and H turn a share into a length, and S scales a share by min(width, 1.6 ×
    // height). For an 800×400 area, X(0.5) is 400 more than the left edge and S(0.1) is 0.1 ×
    // min(800, 640) = 64. On areas wider than 1.6:1, sizes follow the height; on narrower ones
    // they follow the width. Shares outside 0..1 are allowed and place things past the edges.
    QRectF area;
    double X(double share) const { return area.left() + share * area.width(); }
    double Y(double share) const { return area.top() + share * area.height(); }
    // Combines X and Y; for an 800×400 area at the origin, P(0.25, 0.5) is (200, 200).
    QPointF P(double x, double y) const { return {X(x), Y(y)}; }
    double W(double share) const { return share * area.width(); }
    double H(double share) const { return share * area.height(); }
    // A size that follows the smaller side, for trees and stones.
    double S(double share) const { return share * std::min(area.width(), area.height() * 1.6); }
};

// Shared palette: the sky pair goes to paint::Sky and the meadow pair to paint::Hills in several
// scenes, while Lowland, Flood, Journey, Waterside, BelowSurface and Panorama pick their own sky
// colours.
const QColor kSkyTop(95, 160, 225);
const QColor kSkyLow(205, 230, 245);
const QColor kMeadow(110, 170, 70);
const QColor kMeadowFar(150, 190, 110);
const QColor kForest(60, 120, 60);

// Places count clouds across 0.05..0.95 of the width but only in the 0.06..0.22 band near the top.
// Each is sized with S so it stays in proportion on wide and tall areas, and three values are
// drawn from random per cloud.
void Clouds(QPainter& painter, const Grid& g, paint::Random& random, int count) {
    for (int i = 0; i < count; ++i) {
        paint::Cloud(painter, g.P(Uniform(random, 0.05, 0.95), Uniform(random, 0.06, 0.22)),
                     g.S(Uniform(random, 0.06, 0.1)));
    }
}

// Spreads count trees between the shares fromX and toX, each standing at baseY. When conifers is
// false, the crown colour cycles through three greens by index.
void TreeRow(QPainter& painter, const Grid& g, double fromX, double toX, double baseY,
             double height, int count, paint::Random& random, bool conifers = false) {
    for (int i = 0; i < count; ++i) {
        // Each tree gets its own slot of width (toX − fromX) / count and lands 10% to 90% of the
        // way into it, so trees keep their order and never spill past the range. For 0..0.45 with
        // 7 trees, tree 0 lies between about 0.006 and 0.058.
        const double x = fromX + (toX - fromX) * (i + Uniform(random, 0.1, 0.9)) / count;
        // Height is a share passed through S and then varied by 0.8..1.15. A height of 0.12 on an
        // 800×500 area (S = 96) gives trees about 77 to 110 pixels tall.
        const double h = g.S(height) * Uniform(random, 0.8, 1.15);
        // The ±2 jitter is in pixels rather than a share, so it does not grow with the area.
        const QPointF base = g.P(x, baseY) + QPointF(0, Uniform(random, -2, 2));
        if (conifers) {
            paint::Conifer(painter, base, h, QColor(40, 95, 60));
        } else {
            const QColor crowns[] = {kForest, QColor(80, 140, 60), QColor(95, 150, 70)};
            paint::DeciduousTree(painter, base, h, crowns[i % 3], random);
        }
    }
}

// Fills the outline with a diagonal gradient over its bounding box, lighter at the top-left and
// darker at the bottom-right, edged with a darker 1.2-pixel pen. The pen is cleared afterwards so
// following fills draw without an outline.
void Rock(QPainter& painter, const QPolygonF& outline, QColor colour) {
    QLinearGradient gradient(outline.boundingRect().topLeft(),
                             outline.boundingRect().bottomRight());
    gradient.setColorAt(0, colour.lighter(130));
    gradient.setColorAt(1, colour.darker(125));
    painter.setPen(QPen(colour.darker(150), 1.2));
    painter.setBrush(gradient);
    painter.drawPolygon(outline);
    painter.setPen(Qt::NoPen);
}

// Draws a house inside box: the wall takes the lower 60% of the height, the roof triangle the top,
// and two lit windows sit in the wall. The pen is cleared at the end, as in Rock.
void House(QPainter& painter, const QRectF& box, QColor wall, QColor roof) {
    painter.setPen(QPen(QColor(80, 60, 50), 1));
    painter.setBrush(wall);
    painter.drawRect(
        QRectF(box.left(), box.top() + box.height() * 0.4, box.width(), box.height() * 0.6));
    painter.setBrush(roof);
    QPolygonF gable;
    // The gable overhangs the wall by 8% of the width on each side. Its base sits at 0.42 of the
    // height, 0.02 below the wall's top, so the roof overlaps the wall and no gap shows between
    // them.
    gable << QPointF(box.left() - box.width() * 0.08, box.top() + box.height() * 0.42)
          << QPointF(box.center().x(), box.top())
          << QPointF(box.right() + box.width() * 0.08, box.top() + box.height() * 0.42);
    painter.drawPolygon(gable);
    painter.setBrush(QColor(250, 230, 150));
    // Each window is 18% of the box's width and height, starting at 0.2 and 0.6 of the width and
    // 0.6 of the height; in a 40×60 box each is 7.2×10.8 pixels.
    painter.drawRect(QRectF(box.left() + box.width() * 0.2, box.top() + box.height() * 0.6,
                            box.width() * 0.18, box.height() * 0.18));
    painter.drawRect(QRectF(box.left() + box.width() * 0.6, box.top() + box.height() * 0.6,
                            box.width() * 0.18, box.height() * 0.18));
    painter.setPen(Qt::NoPen);
}

// Splits box into a nave and a tower. The nave is drawn as a House in the left 70% and lower 65%,
// and the tower fills the next 25% from 0.2 of the height down. The last 5% of the width stays
// empty.
void Church(QPainter& painter, const QRectF& box) {
    House(
        painter,
        QRectF(box.left(), box.top() + box.height() * 0.35, box.width() * 0.7, box.height() * 0.65),
        QColor(240, 235, 220), QColor(170, 70, 50));
    painter.setPen(QPen(QColor(80, 60, 50), 1));
    painter.setBrush(QColor(235, 228, 210));
    const QRectF tower(box.left() + box.width() * 0.7, box.top() + box.height() * 0.2,
                       box.width() * 0.25, box.height() * 0.8);
    painter.drawRect(tower);
    painter.setBrush(QColor(60, 110, 90));
    QPolygonF spire;
    // The spire's tip rises 0.15 of the box height above the box's top, so a Church draws outside
    // the rectangle it is given and callers must leave room above it.
    spire << tower.topLeft() << QPointF(tower.center().x(), box.top() - box.height() * 0.15)
          << tower.topRight();
    painter.drawPolygon(spire);
    painter.setPen(Qt::NoPen);
}

// Paints a vertical gradient from light blue at the top to deep blue at the bottom, then adds
// ripples whose number follows the rectangle's area.
void WaterSurface(QPainter& painter, const QRectF& rect, paint::Random& random) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, QColor(110, 175, 215));
    gradient.setColorAt(1, QColor(40, 105, 160));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRect(rect);
    // One ripple per 1800 square pixels, truncated, plus 6. An 800×200 rectangle gets 88 + 6 = 94,
    // and an empty rectangle still gets 6.
    paint::Ripples(painter, rect, int(rect.width() * rect.height() / 1800) + 6, random);
}

} // namespace

// The river's source: mountains and conifers behind, a pile of rocks on the right, and a thin
// river winding from the rocks to below the bottom edge.
void Spring(QPainter& painter, const QRectF& area, paint::Random& random) {
    const Grid g{area};
    paint::Sky(painter, area, kSkyTop, kSkyLow);
    paint::Sun(painter, g.P(0.15, 0.14), g.S(0.035));
    Clouds(painter, g, random, 3);
    paint::Mountains(painter, QRectF(g.X(0), g.Y(0.12), g.W(1), g.H(0.4)), g.Y(0.5),
                     QColor(120, 130, 150), random);
    paint::Hills(painter, area, g.Y(0.5), g.H(0.03), 1.5, 0.5, kMeadow, kMeadowFar);
    // Seven conifers across only the left 0.45, leaving the right side to the rocks.
    TreeRow(painter, g, 0.0, 0.45, 0.52, 0.12, 7, random, true);
    // Rocks at the right with the spring coming out from under them.
    Rock(painter,
         QPolygonF({g.P(0.55, 0.75), g.P(0.6, 0.5), g.P(0.72, 0.42), g.P(0.86, 0.44),
                    g.P(1.0, 0.38), g.P(1.0, 0.8), g.P(0.8, 0.78)}),
         QColor(130, 125, 115));
    // The smaller, lighter rock is drawn after the large one and lies inside its outline, giving
    // the pile a second face.
    Rock(painter, QPolygonF({g.P(0.62, 0.74), g.P(0.66, 0.6), g.P(0.76, 0.57), g.P(0.8, 0.72)}),
         QColor(150, 145, 130));
    // No setPen is needed because Rock has just cleared the pen; alpha 200 lets some rock show
    // through the moss.
    painter.setBrush(QColor(80, 130, 60, 200)); // moss on the rocks
    painter.drawEllipse(QRectF(g.X(0.64), g.Y(0.58), g.W(0.08), g.H(0.03)));
    painter.drawEllipse(QRectF(g.X(0.82), g.Y(0.43), g.W(0.1), g.H(0.035)));
    // The river is drawn after the rocks and its first point lies inside the large rock. Its last
    // point is at 1.02 of the height, so it runs off the bottom edge.
    paint::River(painter,
                 {g.P(0.7, 0.74), g.P(0.6, 0.8), g.P(0.45, 0.84), g.P(0.3, 0.92), g.P(0.12, 1.02)},
                 g.W(0.015), g.W(0.07));
    // Grass, flowers and stones come last so they sit on top of the river and the meadow.
    paint::GrassTufts(painter, QRectF(g.X(0), g.Y(0.6), g.W(1), g.H(0.4)), 160, QColor(70, 130, 50),
                      random);
    paint::Flowers(painter, QRectF(g.X(0.02), g.Y(0.62), g.W(0.5), g.H(0.35)), 40, random);
    // Six stones of one S-based size fall in the lower band, 0.2..0.7 across and 0.8..0.95 down.
    for (int i = 0; i < 6; ++i) {
        paint::Stone(painter, QRectF(g.X(Uniform(random, 0.2, 0.7)),
                                     g.Y(Uniform(random, 0.8, 0.95)), g.S(0.03), g.S(0.018)));
    }
}

// A mountain stream in a V-shaped valley: conifers step down two slopes, and a bright stream with
// stones runs where the slopes meet.
void MountainStream(QPainter& painter, const QRectF& area, paint::Random& random) {
    const Grid g{area};
    paint::Sky(painter, area, kSkyTop, kSkyLow);
    Clouds(painter, g, random, 2);
    paint::Mountains(painter, QRectF(g.X(0), g.Y(0.08), g.W(1), g.H(0.35)), g.Y(0.42),
                     QColor(110, 120, 140), random);
    // Two steep slopes make a V-shaped valley.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 120, 70));
    // At 0.62 of the height the left slope reaches 0.42 and the right slope 0.56. The gap between
    // them widens towards the bottom, and the stream runs in it.
    painter.drawPolygon(QPolygonF({g.P(0, 0.3), g.P(0.42, 0.62), g.P(0.45, 1), g.P(0, 1)}));
    painter.setBrush(QColor(60, 110, 65));
    painter.drawPolygon(QPolygonF({g.P(1, 0.28), g.P(0.56, 0.62), g.P(0.6, 1), g.P(1, 1)}));
    // t runs from 0 to 1 in steps of 1/8, so on each side nine trees move from the top outer
    // corner towards the valley floor and grow from S(0.16) to S(0.22). The two sides mirror each
    // other's x about 0.5.
    for (int i = 0; i < 9; ++i) {
        const double t = i / 8.0;
        paint::Conifer(painter, g.P(0.02 + t * 0.36, 0.36 + t * 0.3), g.S(0.16 + t * 0.06),
                       QColor(35, 90, 55));
        paint::Conifer(painter, g.P(0.98 - t * 0.36, 0.34 + t * 0.3), g.S(0.16 + t * 0.06),
                       QColor(40, 100, 60));
    }
    paint::River(painter, {g.P(0.5, 0.58), g.P(0.48, 0.7), g.P(0.53, 0.82), g.P(0.48, 1.02)},
                 g.W(0.03), g.W(0.16), QColor(50, 120, 170), QColor(170, 220, 240));
    // Stones scatter along the stream; both their spread and their size grow with y, so the nearer
    // ones are bigger and farther apart.
    for (int i = 0; i < 12; ++i) {
        const double y = Uniform(random, 0.66, 0.98);
        // The offset from 0.5 is drawn from −0.06..0.04 and scaled by y + 0.2. At y = 0.98 it
        // spans about −0.071..0.047, and at y = 0.66 about −0.052..0.034. The width S(0.03y +
        // 0.01) rises from S(0.030) to S(0.039).
        paint::Stone(painter, QRectF(g.X(0.5 + Uniform(random, -0.06, 0.04) * (y + 0.2)), g.Y(y),
                                     g.S(0.03 * y + 0.01), g.S(0.018 * y + 0.006)));
    }
    paint::Ripples(painter, QRectF(g.X(0.42), g.Y(0.7), g.W(0.16), g.H(0.3)), 40, random,
                   QColor(255, 255, 255, 170));
}

// A waterfall drops from a cliff into a pool, with a wooded rim above and stones on both sides of
// the pool.
void Waterfall(QPainter& painter, const QRectF& area, paint::Random& random) {
    const Grid g{area};
    paint::Sky(painter, area, kSkyTop, kSkyLow);
    Clouds(painter, g, random, 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(80, 130, 70));
    // A meadow band from 0.25 to 0.45 carries the tree row at 0.32. The cliff drawn next starts at
    // 0.3, so it hides the band below that, including the tree bases.
    painter.drawRect(QRectF(g.X(0), g.Y(0.25), g.W(1), g.H(0.2)));
    TreeRow(painter, g, 0.0, 1.0, 0.32, 0.13, 12, random, true);
    // The cliff, the falling water and the pool.
    Rock(painter, QPolygonF({g.P(0, 0.3), g.P(1, 0.3), g.P(1, 0.75), g.P(0, 0.75)}),
         QColor(120, 110, 100));
    painter.setPen(QPen(QColor(90, 85, 75, 120), 2));
    // Fourteen faint, nearly level strokes texture the cliff face. Each runs 0.03..0.08 to the
    // right and drops 0.01, so a stroke can pass the right edge when its x is near 1.
    for (int i = 0; i < 14; ++i) {
        const double x = Uniform(random, 0, 1);
        const double y = Uniform(random, 0.35, 0.7);
        painter.drawLine(g.P(x, y), g.P(x + Uniform(random, 0.03, 0.08), y + 0.01));
    }
    // The gradient runs horizontally across the fall's top width, bright in the middle and bluer
    // at both sides. Outside 0.4..0.6 it pads with the end colours.
    QLinearGradient fall(g.P(0.4, 0), g.P(0.6, 0));
    fall.setColorAt(0, QColor(170, 215, 240));
    fall.setColorAt(0.5, QColor(245, 250, 255));
    fall.setColorAt(1, QColor(160, 205, 235));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fall);
    QPainterPath water;
    // The outline is 0.4..0.6 wide at the cliff top (0.3) and curves out to 0.34..0.66 at 0.78, so
    // the fall widens as it drops.
    water.moveTo(g.P(0.4, 0.3));
    water.lineTo(g.P(0.6, 0.3));
    water.cubicTo(g.P(0.62, 0.5), g.P(0.63, 0.65), g.P(0.66, 0.78));
    water.lineTo(g.P(0.34, 0.78));
    water.cubicTo(g.P(0.37, 0.65), g.P(0.38, 0.5), g.P(0.4, 0.3));
    painter.drawPath(water);
    painter.setPen(QPen(QColor(255, 255, 255, 160), g.S(0.004)));
    // Streak i runs from 0.4 + i·0.2/15 at the top to 0.34 + i·0.32/15 at the bottom, so the first
    // and last streaks follow the fall's edges (0.4→0.34 and 0.6→0.66). The pen width follows S.
    for (int i = 0; i < 16; ++i) {
        const double x = 0.4 + i * 0.2 / 15;
        painter.drawLine(g.P(x, 0.32), g.P(0.34 + i * 0.32 / 15, 0.76));
    }
    // The pool begins at 0.75 and is drawn after the fall, so it covers the fall's last 0.03; the
    // foam and stones are then drawn over the pool.
    WaterSurface(painter, QRectF(g.X(0), g.Y(0.75), g.W(1), g.H(0.25)), random);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 150));
    // Thirty translucent foam ellipses cluster where the fall meets the pool, 0.3..0.7 across and
    // 0.74..0.82 down.
    for (int i = 0; i < 30; ++i) {
        const QPointF p =
            g.P(0.5 + Uniform(random, -0.2, 0.2), 0.78 + Uniform(random, -0.04, 0.04));
        painter.drawEllipse(p, g.S(0.02), g.S(0.01));
    }
    for (int i = 0; i < 5; ++i) {
        paint::Stone(painter, QRectF(g.X(Uniform(random, 0.02, 0.25)),
                                     g.Y(Uniform(random, 0.8, 0.93)), g.S(0.06), g.S(0.035)));
        paint::Stone(painter, QRectF(g.X(Uniform(random, 0.7, 0.92)),
                                     g.Y(Uniform(random, 0.8, 0.93)), g.S(0.06), g.S(0.035)));
    }
}

// A river bending in wide loops across a meadow, with small trees on the far hills and a willow
// and flowers in front.
void Meander(QPainter& painter, const QRectF& area, paint::Random& random) {
    const Grid g{area};
    paint::Sky(painter, area, kSkyTop, kSkyLow);
    Clouds(painter, g, random, 4);
    // The far hill layer is at 0.3 and the near one at 0.38, with the tree row at 0.37 just in
    // front of them.
    paint::Hills(painter, area, g.Y(0.3), g.H(0.04), 1.2, 1.0, QColor(120, 165, 95),
                 QColor(150, 180, 140));
    paint::Hills(painter, area, g.Y(0.38), g.H(0.03), 2.0, 2.2, kMeadow, kMeadowFar);
    TreeRow(painter, g, 0.0, 1.0, 0.37, 0.06, 20, random);
    // The points swing right, left and right again across the meadow. The river starts at the
    // horizon (0.38) and ends at 1.04, past the bottom edge.
    paint::River(painter,
                 {g.P(0.55, 0.38), g.P(0.75, 0.45), g.P(0.7, 0.52), g.P(0.3, 0.56), g.P(0.22, 0.64),
                  g.P(0.4, 0.72), g.P(0.8, 0.78), g.P(0.85, 0.88), g.P(0.6, 1.04)},
                 g.W(0.012), g.W(0.09));
    paint::GrassTufts(painter, QRectF(g.X(0), g.Y(0.6), g.W(1), g.H(0.4)), 120, QColor(70, 130, 50),
                      random);
    // Only two trees, in the lower-left corner at 0.86.
    TreeRow(painter, g, 0.02, 0.2, 0.86, 0.14, 2, random);
    paint::Willow(painter, g.P(0.95, 0.8), g.S(0.2));
    paint::Flowers(painter, QRectF(g.X(0.45), g.Y(0.85), g.W(0.3), g.H(0.12)), 20, random);
}

// A mill with its wheel on the left bank above a weir. From top to bottom come upper water, a
// stone crest, a band of foam and then the lower water.
void Weir(QPainter& painter, const QRectF& area, paint::Random& random) {
    const Grid g{area};
    paint::Sky(painter, area, kSkyTop, kSkyLow);
    Clouds(painter, g, random, 3);
    paint::Hills(painter, area, g.Y(0.4), g.H(0.04), 1.4, 0.3, kMeadow, kMeadowFar);
    TreeRow(painter, g, 0.0, 0.5, 0.42, 0.1, 8, random);
    // The mill with its wheel on the left bank.
    House(painter, QRectF(g.X(0.08), g.Y(0.3), g.W(0.22), g.H(0.26)), QColor(235, 225, 200),
          QColor(150, 60, 45));
    // The wheel is drawn before the upper water, which starts at 0.56. On an 800×500 area the hub
    // is at y 260, r = S(0.07) = 56 and the water begins at 280, so the water covers the lower 36
    // pixels of the wheel.
    const QPointF hub = g.P(0.34, 0.52);
    const double r = g.S(0.07);
    painter.setPen(QPen(QColor(90, 60, 40), g.S(0.006)));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(hub, r, r);
    for (int i = 0; i < 8; ++i) {
        // Eight spokes at 45° steps, from 0 to 315°.
        const double a = i * M_PI / 4;
        painter.drawLine(hub, hub + QPointF(std::cos(a) * r, std::sin(a) * r));
    }
    // The river falls over the weir in a white step.
    WaterSurface(painter, QRectF(g.X(0), g.Y(0.56), g.W(1), g.H(0.18)), random);
    // The pen is cleared because the wheel left a brown pen set. The crest band, 0.73..0.765, is
    // drawn after the upper water (which ends at 0.74), so it covers the water's lower edge.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(160, 150, 130));
    painter.drawRect(QRectF(g.X(0), g.Y(0.73), g.W(1), g.H(0.035)));
    // A vertical gradient (both x values are 0) from white at the crest to light blue at 0.83. The
    // foam rectangle runs to 0.835 and the lower water starts at 0.83, so the water covers the
    // foam's last sliver.
    QLinearGradient foam(0, g.Y(0.765), 0, g.Y(0.83));
    foam.setColorAt(0, QColor(250, 252, 255));
    foam.setColorAt(1, QColor(150, 200, 230));
    painter.setBrush(foam);
    painter.drawRect(QRectF(g.X(0), g.Y(0.765), g.W(1), g.H(0.07)));
    WaterSurface(painter, QRectF(g.X(0), g.Y(0.83), g.W(1), g.H(0.17)), random);
    // Reeds at (0.9, 0.72) are drawn last so they overlap the crest and the water bands.
    paint::Reeds(painter, g.P(0.9, 0.72), g.S(0.12), 9, random);
}

// Flat lowland: striped fields to the horizon, a village with a church on the left, a row of trees
// and a broad river running forward.
void Lowland(QPainter& painter, const QRectF& area, paint::Random& random) {
    const Grid g{area};
    paint::Sky(painter, area, QColor(110, 170, 230), QColor(225, 238, 245));
    paint::Sun(painter, g.P(0.82, 0.16), g.S(0.03));
    Clouds(painter, g, random, 3);
    // Flat fields in stripes towards the horizon.
    const QColor fields[] = {QColor(190, 200, 110), QColor(130, 175, 80), QColor(210, 190, 110),
                             QColor(120, 165, 75)};
    // Each field is 0.6 high but starts 0.05 lower than the one before. Each later field covers
    // the lower part of the previous one, so only stripes 0.05 high remain, and the last field
    // fills from 0.57 to the bottom.
    for (int i = 0; i < 4; ++i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fields[i]);
        painter.drawRect(QRectF(g.X(0), g.Y(0.42 + i * 0.05), g.W(1), g.H(0.6)));
    }
    // The box's top is at 0.33, and the spire rises 0.15 × 0.1 above it to 0.315.
    Church(painter, QRectF(g.X(0.12), g.Y(0.33), g.W(0.07), g.H(0.1)));
    House(painter, QRectF(g.X(0.21), g.Y(0.37), g.W(0.04), g.H(0.06)), QColor(240, 230, 210),
          QColor(180, 80, 60));
    House(painter, QRectF(g.X(0.06), g.Y(0.38), g.W(0.04), g.H(0.05)), QColor(240, 230, 210),
          QColor(180, 80, 60));
    TreeRow(painter, g, 0.3, 1.0, 0.43, 0.05, 14, random);
    paint::River(painter, {g.P(0.5, 0.42), g.P(0.44, 0.55), g.P(0.55, 0.7), g.P(0.4, 1.05)},
                 g.W(0.04), g.W(0.4));
    paint::Ripples(painter, QRectF(g.X(0.35), g.Y(0.7), g.W(0.3), g.H(0.3)), 40, random);
    paint::Reeds(painter, g.P(0.08, 0.95), g.S(0.14), 12, random);
    paint::Willow(painter, g.P(0.86, 0.9), g.S(0.3));
}

// A flooded forest in spring: a far row of trees, water over the lower part of the picture, and
// trees standing in it with faint streaks beneath them.
void Flood(QPainter& painter, const QRectF& area, paint::Random& random) {
    const Grid g{area};
    paint::Sky(painter, area, QColor(140, 170, 200), QColor(220, 230, 235));
    Clouds(painter, g, random, 4);
    // The trees stand on 0.45, where the water starts, so the water drawn next covers only what
    // lies below their bases.
    TreeRow(painter, g, 0.0, 1.0, 0.45, 0.18, 10, random);
    // Spring water stands between the trunks and mirrors them.
    WaterSurface(painter, QRectF(g.X(0), g.Y(0.45), g.W(1), g.H(0.55)), random);
    // Seven trees at 0.06 + i·0.14, jittered by ±0.03, with bases at 0.75..0.85 and heights of
    // S(0.5..0.65), so they tower over the far row.
    for (int i = 0; i < 7; ++i) {
        const double x = 0.06 + i * 0.14 + Uniform(random, -0.03, 0.03);
        const double h = 0.5 + Uniform(random, 0, 0.15);
        paint::DeciduousTree(painter, g.P(x, 0.75 + Uniform(random, 0, 0.1)), g.S(h),
                             QColor(110, 170, 80), random);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 40));
    // Each streak spans 0.05..0.062 across, around its tree's unjittered x of 0.06 + i·0.14. Alpha
    // 40 keeps the streaks faint.
    for (int i = 0; i < 7; ++i) {
        painter.drawRect(QRectF(g.X(0.05 + i * 0.14), g.Y(0.8), g.W(0.012), g.H(0.15)));
    }
    paint::Ripples(painter, QRectF(g.X(0), g.Y(0.75), g.W(1), g.H(0.25)), 50, random);
}

// A floodplain forest around an oxbow pool with water lilies, reeds at both ends of the pool and a
// willow.
void Floodplain(QPainter& painter, const QRectF& area, paint::Random& random) {
    const Grid g{area};
    paint::Sky(painter, area, kSkyTop, kSkyLow);
    paint::Sun(painter, g.P(0.9, 0.1), g.S(0.03));
    Clouds(painter, g, random, 3);
    paint::Hills(painter, area, g.Y(0.45), g.H(0.015), 2, 0.4, QColor(90, 150, 60),
                 QColor(120, 170, 90));
    // The row runs from −0.05 to 1.05, so both edges cut through trees instead of the row stopping
    // short of them.
    TreeRow(painter, g, -0.05, 1.05, 0.5, 0.26, 12, random);
    // An oxbow pool with water lilies and reeds in front of the forest.
    painter.setPen(Qt::NoPen);
    // The radial gradient is centred on the pool and has radius W(0.35), beyond the pool's half
    // width of W(0.3). The pool's edge therefore gets nearly, but not fully, the dark colour.
    QRadialGradient pool(g.P(0.5, 0.78), g.W(0.35));
    pool.setColorAt(0, QColor(90, 160, 190));
    pool.setColorAt(1, QColor(40, 100, 130));
    painter.setBrush(QColor(120, 110, 70));
    // A muddy rim is drawn first as an ellipse 4 pixels wider and 3 pixels taller on each side.
    // These margins are in pixels and do not grow with the area.
    painter.drawEllipse(QRectF(g.X(0.18) - 4, g.Y(0.66) - 3, g.W(0.6) + 8, g.H(0.24) + 6));
    painter.setBrush(pool);
    painter.drawEllipse(QRectF(g.X(0.18), g.Y(0.66), g.W(0.6), g.H(0.24)));
    paint::Ripples(painter, QRectF(g.X(0.25), g.Y(0.7), g.W(0.45), g.H(0.15)), 20, random);
    // Six lilies from 0.3 to 0.65 across alternate between rows at 0.74 and 0.81, and their last
    // argument alternates between true and false.
    for (int i = 0; i < 6; ++i) {
        paint::WaterLily(painter, g.P(0.3 + i * 0.07, 0.74 + (i % 2) * 0.07), g.S(0.025),
                         i % 2 == 0);
    }
    paint::Reeds(painter, g.P(0.2, 0.8), g.S(0.14), 10, random);
    paint::Reeds(painter, g.P(0.76, 0.8), g.S(0.12), 8, random);
    paint::Willow(painter, g.P(0.9, 0.86), g.S(0.34));
    paint::GrassTufts(painter, QRectF(g.X(0), g.Y(0.88), g.W(1), g.H(0.12)), 80,
                      QColor(60, 120, 45), random);
}

// The whole river in one picture: the source high on the right, a loop across the middle meadow,
// and forest trees along the bottom edge.
void Journey(QPainter& painter, const QRectF& area, paint::Random& random) {
    const Grid g{area};
    paint::Sky(painter, area, QColor(80, 145, 215), QColor(215, 235, 245));
    paint::Sun(painter, g.P(0.62, 0.12), g.S(0.04));
    Clouds(painter, g, random, 4);
    paint::Mountains(painter, QRectF(g.X(0.3), g.Y(0.14), g.W(0.7), g.H(0.3)), g.Y(0.44),
                     QColor(115, 125, 150), random);
    // Two hill layers at 0.44 and 0.58. The conifer row stands on the far layer, and grass and
    // flowers cover only 0.4..1.0 across on the near one.
    paint::Hills(painter, area, g.Y(0.44), g.H(0.03), 1.3, 0.8, QColor(110, 165, 80),
                 QColor(140, 180, 120));
    TreeRow(painter, g, 0.45, 1.0, 0.45, 0.11, 8, random, true);
    paint::Hills(painter, area, g.Y(0.58), g.H(0.025), 1.6, 2.0, kMeadow, QColor(130, 180, 95));
    paint::GrassTufts(painter, QRectF(g.X(0.4), g.Y(0.62), g.W(0.6), g.H(0.38)), 120,
                      QColor(70, 130, 50), random);
    // From the spring high on the right down to the forest at the bottom.
    paint::River(painter,
                 {g.P(0.82, 0.43), g.P(0.72, 0.5), g.P(0.6, 0.55), g.P(0.66, 0.62), g.P(0.86, 0.68),
                  g.P(0.8, 0.78), g.P(0.6, 0.86), g.P(0.58, 1.04)},
                 g.W(0.008), g.W(0.16));
    paint::Flowers(painter, QRectF(g.X(0.42), g.Y(0.64), g.W(0.3), g.H(0.2)), 30, random);
    // Foreground rows at 0.97 and 1.0 with large heights. The second row ends at 1.02, so its
    // trees reach the right edge.
    TreeRow(painter, g, 0.36, 0.52, 0.97, 0.3, 3, random);
    TreeRow(painter, g, 0.74, 1.02, 1.0, 0.32, 4, random);
    paint::Willow(painter, g.P(0.73, 0.9), g.S(0.26));
}

// A calm far shore with a tree row and water across the lower 0.38, framed by reeds at both bottom
// corners.
void Waterside(QPainter& painter, const QRectF& area, paint::Random& random) {
    const Grid g{area};
    paint::Sky(painter, area, QColor(120, 180, 225), QColor(220, 238, 246));
    paint::Hills(painter, area, g.Y(0.58), g.H(0.02), 1.5, 1.5, QColor(110, 160, 90),
                 QColor(140, 180, 120));
    // Sixteen trees from −0.05 to 1.05 stand at 0.6, just above the water line at 0.62.
    TreeRow(painter, g, -0.05, 1.05, 0.6, 0.12, 16, random);
    WaterSurface(painter, QRectF(g.X(0), g.Y(0.62), g.W(1), g.H(0.38)), random);
    paint::Reeds(painter, g.P(0.03, 0.98), g.S(0.22), 14, random);
    paint::Reeds(painter, g.P(0.97, 0.98), g.S(0.2), 12, random);
}

// The river seen from above the surface: hills and trees behind, water in the lower part, a bank
// on the left drawn over the water, reeds and two lilies.
void AboveSurface(QPainter& painter, const QRectF& area, paint::Random& random) {
    const Grid g{area};
    paint::Sky(painter, area, kSkyTop, kSkyLow);
    Clouds(painter, g, random, 3);
    paint::Hills(painter, area, g.Y(0.38), g.H(0.03), 1.3, 0.6, kMeadow, kMeadowFar);
    TreeRow(painter, g, 0.0, 1.0, 0.4, 0.14, 9, random);
    // The near bank on the left, the river filling the lower half.
    WaterSurface(painter, QRectF(g.X(0), g.Y(0.55), g.W(1), g.H(0.45)), random);
    // The bank is filled after the water so it covers the water's left side. Its curve starts at
    // 0.5, above the water line at 0.55, and meets the bottom at 0.26 across.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(110, 150, 70));
    QPainterPath bank;
    bank.moveTo(g.P(0, 0.5));
    bank.cubicTo(g.P(0.2, 0.5), g.P(0.3, 0.6), g.P(0.26, 1.0));
    bank.lineTo(g.P(0, 1));
    bank.closeSubpath();
    painter.drawPath(bank);
    paint::Reeds(painter, g.P(0.22, 0.86), g.S(0.2), 10, random);
    paint::WaterLily(painter, g.P(0.62, 0.82), g.S(0.04), true);
    paint::WaterLily(painter, g.P(0.72, 0.9), g.S(0.035), false);
}

// The river seen from under water: a gradient from bright at the surface to dark at depth, light
// rays, a bright surface line, a sandy bottom with stones and weeds, and bubbles.
void BelowSurface(QPainter& painter, const QRectF& area, paint::Random& random) {
    const Grid g{area};
    QLinearGradient water(area.topLeft(), area.bottomLeft());
    water.setColorAt(0, QColor(120, 190, 220));
    // The stop at 0.12 gives a quick change to middle blue just under the surface and a slow
    // darkening below it.
    water.setColorAt(0.12, QColor(60, 140, 180));
    water.setColorAt(1, QColor(20, 70, 110));
    painter.fillRect(area, water);
    // Light rays from the surface.
    painter.setPen(Qt::NoPen);
    // Each ray is 0.06 wide at the top and 0.12 at the bottom, with its right side leaning 0.08 to
    // the right. The last ray starts at 0.9 and reaches 1.04, past the right edge. Alpha 22 keeps
    // the rays faint.
    for (int i = 0; i < 6; ++i) {
        const double x = 0.1 + i * 0.16;
        painter.setBrush(QColor(255, 255, 255, 22));
        painter.drawPolygon(
            QPolygonF({g.P(x, 0), g.P(x + 0.06, 0), g.P(x + 0.14, 1), g.P(x + 0.02, 1)}));
    }
    painter.setPen(QPen(QColor(255, 255, 255, 140), 2));
    painter.drawLine(g.P(0, 0.04), g.P(1, 0.04));
    // Sandy and stony bottom with water plants.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(190, 170, 120));
    QPainterPath bottom;
    bottom.moveTo(g.P(0, 0.8));
    bottom.cubicTo(g.P(0.3, 0.74), g.P(0.6, 0.86), g.P(1, 0.78));
    bottom.lineTo(g.P(1, 1));
    bottom.lineTo(g.P(0, 1));
    bottom.closeSubpath();
    painter.drawPath(bottom);
    for (int i = 0; i < 14; ++i) {
        paint::Stone(painter,
                     QRectF(g.X(Uniform(random, 0, 0.95)), g.Y(Uniform(random, 0.82, 0.95)),
                            g.S(0.05), g.S(0.028)),
                     QColor(120, 115, 100));
    }
    // Seven clumps of three strands each, with k = −1, 0 and 1 bending the strands apart. The
    // control offsets such as k·12 + 10 are in pixels, so clumps do not widen with the area. Their
    // heights do scale, at 0.25..0.45 of the height drawn per strand.
    for (int i = 0; i < 7; ++i) {
        const QPointF base = g.P(0.05 + i * 0.14 + Uniform(random, -0.02, 0.02), 0.86);
        painter.setBrush(Qt::NoBrush);
        for (int k = -1; k <= 1; ++k) {
            QPainterPath weed;
            weed.moveTo(base);
            const double h = g.H(Uniform(random, 0.25, 0.45));
            weed.cubicTo(base + QPointF(k * 12 + 10, -h * 0.3),
                         base + QPointF(k * 8 - 10, -h * 0.6), base + QPointF(k * 10, -h));
            // The pen is rebuilt for every strand; its width follows S, and round caps soften the
            // tips.
            painter.setPen(QPen(QColor(60, 130, 70, 220), g.S(0.008), Qt::SolidLine, Qt::RoundCap));
            painter.drawPath(weed);
        }
    }
    painter.setPen(QPen(QColor(255, 255, 255, 150), 1.2));
    painter.setBrush(Qt::NoBrush);
    // Twenty outlined bubbles with a fixed radius of 2..6 pixels, placed 0.1..0.7 down the water.
    for (int i = 0; i < 20; ++i) {
        const double r = Uniform(random, 2, 6);
        painter.drawEllipse(g.P(Uniform(random, 0.05, 0.95), Uniform(random, 0.1, 0.7)), r, r);
    }
}

// A long strip of the whole course from left to right: mountains, waterfall, meadows, mill, town,
// fields and floodplain forest, with one river through all of them and pills under the place
// names. Sizes use H rather than S, so they follow the strip's height.
void Panorama(QPainter& painter, const QRectF& area, paint::Random& random) {
    const Grid g{area};
    paint::Sky(painter, area, QColor(95, 160, 225), QColor(215, 235, 245));
    // Fourteen clouds in a band from 0.24 to 0.34, sized by H.
    for (int i = 0; i < 14; ++i) {
        paint::Cloud(painter, g.P(Uniform(random, 0, 1), Uniform(random, 0.24, 0.34)),
                     g.H(Uniform(random, 0.1, 0.15)));
    }
    // Mountains fade out towards the lowland on the right.
    paint::Mountains(painter, QRectF(g.X(0), g.Y(0.1), g.W(0.36), g.H(0.4)), g.Y(0.56),
                     QColor(115, 125, 150), random);
    // The hills are limited to 0.3..0.75 across. The ground rectangle drawn next, from 0.55 down,
    // covers their lower part.
    paint::Hills(painter, QRectF(g.X(0.3), g.Y(0), g.W(0.45), g.H(1)), g.Y(0.5), g.H(0.08), 3, 0.3,
                 QColor(110, 160, 90), QColor(140, 180, 120));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 170, 80));
    painter.drawRect(QRectF(g.X(0), g.Y(0.55), g.W(1), g.H(0.45)));
    // Woods and single trees on the hills of the middle course.
    for (int i = 0; i < 16; ++i) {
        // Sixteen trees spaced 0.02 apart from 0.33 to 0.63, with small jitter. i % 3 and i % 4
        // vary the row, height and green so that neighbours differ.
        const double x = 0.33 + i * 0.02 + Uniform(random, -0.005, 0.005);
        paint::DeciduousTree(painter, g.P(x, 0.58 + (i % 3) * 0.015), g.H(0.2 + (i % 4) * 0.03),
                             QColor(70 + (i % 3) * 20, 140, 60), random);
    }
    paint::Flowers(painter, QRectF(g.X(0.36), g.Y(0.62), g.W(0.14), g.H(0.3)), 60, random);
    for (int i = 0; i < 12; ++i) {
        // Twelve conifers 0.022 apart, from 0.01 to about 0.25, just left of the cliff at 0.27.
        paint::Conifer(painter, g.P(0.01 + i * 0.022, 0.6 + (i % 3) * 0.02), g.H(0.22),
                       QColor(40, 95, 60));
    }
    // The waterfall's cliff.
    Rock(painter, QPolygonF({g.P(0.27, 0.56), g.P(0.28, 0.44), g.P(0.31, 0.44), g.P(0.32, 0.56)}),
         QColor(125, 115, 105));
    // The fall is a plain light rectangle 0.287..0.299 across, hanging from the cliff top at 0.44
    // down to 0.74. Its centre, 0.293, matches a river point.
    painter.setBrush(QColor(235, 245, 252));
    painter.drawRect(QRectF(g.X(0.287), g.Y(0.44), g.W(0.012), g.H(0.3)));
    // The river runs along the whole strip, widening towards the lowland.
    paint::River(painter,
                 {g.P(0.04, 0.62), g.P(0.12, 0.78), g.P(0.2, 0.7), g.P(0.293, 0.74),
                  g.P(0.36, 0.86), g.P(0.4, 0.7), g.P(0.44, 0.9), g.P(0.5, 0.78), g.P(0.6, 0.8),
                  g.P(0.75, 0.82), g.P(0.88, 0.84), g.P(1.01, 0.84)},
                 g.H(0.03), g.H(0.2));
    // The weir at the mill, the town, the fields and the floodplain forest.
    painter.setBrush(QColor(245, 250, 255));
    // A thin white stroke at 0.555 crossing the river marks the weir, inside the span of the mill
    // at 0.535..0.565.
    painter.drawRect(QRectF(g.X(0.555), g.Y(0.72), g.W(0.005), g.H(0.16)));
    House(painter, QRectF(g.X(0.535), g.Y(0.5), g.W(0.03), g.H(0.16)), QColor(235, 225, 200),
          QColor(150, 60, 45));
    // Six narrow houses 0.013 apart from 0.63, staggered in height by i % 2. The green in the roof
    // colour rises from 80 to 120.
    for (int i = 0; i < 6; ++i) {
        House(painter,
              QRectF(g.X(0.63 + i * 0.013), g.Y(0.52 + (i % 2) * 0.03), g.W(0.011), g.H(0.1)),
              QColor(240, 230, 210), QColor(180, 80 + i * 8, 60));
    }
    Church(painter, QRectF(g.X(0.7), g.Y(0.42), g.W(0.022), g.H(0.18)));
    const QColor crops[] = {QColor(200, 190, 100), QColor(150, 185, 85), QColor(215, 200, 120)};
    // Seven strips 0.018 apart, each 0.018 wide at 0.56 and 0.022 wide at 0.74, so each overlaps
    // the next at the bottom. The colours cycle through three crops.
    for (int i = 0; i < 7; ++i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(crops[i % 3]);
        painter.drawPolygon(QPolygonF({g.P(0.72 + i * 0.018, 0.56), g.P(0.738 + i * 0.018, 0.56),
                                       g.P(0.742 + i * 0.018, 0.74), g.P(0.72 + i * 0.018, 0.74)}));
    }
    // A bridge carries the road over the river in the town.
    painter.setPen(QPen(QColor(120, 100, 80), g.H(0.012)));
    painter.setBrush(QColor(190, 170, 140));
    // The bridge, 0.655..0.685 across at 0.74 down, is drawn over the river with an outline scaled
    // by H. The pen is cleared afterwards for the trees.
    painter.drawRect(QRectF(g.X(0.655), g.Y(0.74), g.W(0.03), g.H(0.035)));
    painter.setPen(Qt::NoPen);
    // Floodplain trees packed 0.011 apart from 0.845 to about 0.99, alternating between two rows
    // by i % 2.
    for (int i = 0; i < 14; ++i) {
        paint::DeciduousTree(painter, g.P(0.845 + i * 0.011, 0.72 + (i % 2) * 0.05),
                             g.H(0.34 + (i % 3) * 0.05), QColor(70 + (i % 3) * 15, 140, 65),
                             random);
    }
    paint::Reeds(painter, g.P(0.82, 0.96), g.H(0.18), 8, random);
    paint::GrassTufts(painter, QRectF(g.X(0), g.Y(0.9), g.W(1), g.H(0.1)), 200, QColor(70, 130, 50),
                      random);
    // Light pills under the place names that travel with the strip.
    painter.setPen(QPen(QColor(255, 255, 255, 230), 1.5));
    painter.setBrush(QColor(255, 255, 255, 235));
    // The stops match the shares the header gives for the places. Each pill is 160×30 pixels
    // centred on X(stop), with a corner radius of 15 (half its height), so its ends are round.
    // These sizes are fixed, so at 0.05 the pill's left end falls before the area's left edge
    // unless the area is at least 1600 pixels wide.
    for (double stop : {0.05, 0.17, 0.29, 0.42, 0.56, 0.67, 0.78, 0.92}) {
        painter.drawRoundedRect(QRectF(g.X(stop) - 80, g.Y(0.04), 160, 30), 15, 15);
    }
}

} // namespace scenes
