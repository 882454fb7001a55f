/*
 * Drawing helpers shared by the picture writers: canvas and painter setup, seeded random numbers,
 * haloed text, and scenery pieces from skies and mountains to trees, water and cards. Every random
 * shape takes its values from the caller's generator through Uniform, so the same seed and the
 * same order of calls give the same picture. HaloText and Card save and restore the painter. The
 * other pieces set pen and brush as they need and leave them set. River chains SmoothPath,
 * Stations and Band: a Catmull-Rom curve through the given points is flattened into evenly spaced
 * centre points with normals, and tapering bands around them are filled in layers.
 */
#include "Paint.h"

#include <QLinearGradient>
#include <QPolygonF>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace paint {

QImage Blank(int width, int height, QColor fill) {
    // Premultiplied ARGB32 keeps an alpha channel, so a transparent fill gives a transparent
    // canvas.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

void Begin(QPainter& painter, QImage& image) {
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

double Uniform(Random& random, double low, double high) {
    // Builds a new distribution each call and returns a value in [low, high). Values come from the
    // caller's generator, so the order of calls changes the picture.
    return std::uniform_real_distribution<double>(low, high)(random);
}

QFont Font(double pixelSize, bool bold) {
    QFont font("DejaVu Sans");
    // Rounded to whole pixels and never below 1: 0.4 gives 1, and 42.86 gives 43.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setBold(bold);
    return font;
}

void HaloText(QPainter& painter, const QRectF& box, int flags, const QString& text,
              const QFont& font, QColor colour, QColor halo) {
    painter.save();
    painter.setFont(font);
    // The halo grows with the font: 42 px gives 3, and below 14 px it stays at 1.
    const double spread = std::max(1.0, font.pixelSize() / 14.0);
    painter.setPen(halo);
    // Draws eight copies on a 3×3 grid of offsets, skipping the centre, in the halo colour. The
    // real text is drawn last, on top.
    for (double dx = -spread; dx <= spread; dx += spread) {
        for (double dy = -spread; dy <= spread; dy += spread) {
            if (dx != 0 || dy != 0) painter.drawText(box.translated(dx, dy), flags, text);
        }
    }
    painter.setPen(colour);
    painter.drawText(box, flags, text);
    painter.restore();
}

void Sky(QPainter& painter, const QRectF& area, QColor top, QColor horizon) {
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, horizon);
    painter.fillRect(area, gradient);
}

void Sun(QPainter& painter, QPointF centre, double radius) {
    // The glow reaches three radii and fades to fully transparent at its edge.
    QRadialGradient glow(centre, radius * 3);
    glow.setColorAt(0, QColor(255, 250, 210, 200));
    glow.setColorAt(1, QColor(255, 250, 210, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius * 3, radius * 3);
    painter.setBrush(QColor(255, 236, 140));
    painter.drawEllipse(centre, radius, radius);
}

void Cloud(QPainter& painter, QPointF centre, double size, QColor colour) {
    painter.setPen(Qt::NoPen);
    QColor shade = colour.darker(112);
    const struct {
        double dx, dy, r;
    } puffs[] = {{-0.55, 0.1, 0.32}, {-0.2, -0.12, 0.42}, {0.25, -0.05, 0.38}, {0.6, 0.12, 0.28}};
    // A darker copy shifted down by 0.06·size goes first. The lighter puffs over it leave a shadow
    // along the lower edge.
    painter.setBrush(shade);
    for (const auto& p : puffs) {
        painter.drawEllipse(centre + QPointF(p.dx * size, p.dy * size + size * 0.06), p.r * size,
                            p.r * size * 0.85);
    }
    painter.setBrush(colour);
    for (const auto& p : puffs) {
        painter.drawEllipse(centre + QPointF(p.dx * size, p.dy * size), p.r * size,
                            p.r * size * 0.85);
    }
}

void Hills(QPainter& painter, const QRectF& area, double top, double amplitude, double waves,
           double phase, QColor near, QColor far) {
    QPainterPath path;
    path.moveTo(area.left(), area.bottom());
    const int steps = 64;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double x = area.left() + t * area.width();
        // The second sine is not multiplied by 2π, so it does not repeat in step with the first
        // and the crest looks irregular. y stays within amplitude of top: with amplitude 30,
        // between top−30 and top+30.
        const double y = top - amplitude * (0.6 * std::sin(t * waves * 2 * M_PI + phase) +
                                            0.4 * std::sin(t * waves * 5.3 + phase * 1.7));
        path.lineTo(x, y);
    }
    path.lineTo(area.right(), area.bottom());
    path.closeSubpath();
    // Runs from the highest possible crest (far colour) to the bottom (near colour).
    QLinearGradient gradient(0, top - amplitude, 0, area.bottom());
    gradient.setColorAt(0, far);
    gradient.setColorAt(1, near);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawPath(path);
}

void Mountains(QPainter& painter, const QRectF& area, double base, QColor rock, Random& random,
               bool snow) {
    std::vector<QPointF> ridge;
    double x = area.left() - 40;
    bool up = true;
    // Alternates high and low points 50–110 px apart, running 40 px past both edges. Peaks fall in
    // the upper 45% of the band from area.top to base, and valleys between its middle and 10 px
    // above base.
    while (x < area.right() + 40) {
        const double y = up ? Uniform(random, area.top(), area.top() + (base - area.top()) * 0.45)
                            : Uniform(random, area.top() + (base - area.top()) * 0.5, base - 10);
        ridge.emplace_back(x, y);
        x += Uniform(random, 50, 110);
        up = !up;
    }
    // The range rises from the plain at both ends instead of starting with a cliff.
    ridge.front().setY(base);
    ridge.back().setY(base);
    QPainterPath path;
    path.moveTo(area.left() - 40, base);
    for (const QPointF& p : ridge)
        path.lineTo(p);
    path.lineTo(area.right() + 40, base);
    path.closeSubpath();
    QLinearGradient gradient(0, area.top(), 0, base);
    gradient.setColorAt(0, rock.lighter(125));
    gradient.setColorAt(1, rock.darker(110));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawPath(path);
    // Shaded right flanks give the peaks some depth.
    painter.setBrush(QColor(0, 0, 0, 28));
    // A local minimum of y is a peak, since y grows downward. Its flank runs to the next valley
    // and down to base, with the base corner 20% of the way across.
    for (size_t i = 1; i + 1 < ridge.size(); ++i) {
        if (ridge[i].y() < ridge[i - 1].y() && ridge[i].y() < ridge[i + 1].y()) {
            QPolygonF flank;
            flank << ridge[i] << ridge[i + 1] << QPointF(ridge[i + 1].x(), base)
                  << QPointF(ridge[i].x() + (ridge[i + 1].x() - ridge[i].x()) * 0.2, base);
            painter.drawPolygon(flank);
        }
    }
    if (!snow) return;
    painter.setBrush(QColor(250, 252, 255));
    const double snowLine = area.top() + (base - area.top()) * 0.3;
    for (size_t i = 1; i + 1 < ridge.size(); ++i) {
        const QPointF peak = ridge[i];
        if (peak.y() > snowLine) continue;
        const double depth = (snowLine - peak.y()) * 0.9 + 8;
        auto along = [&](const QPointF& to) {
            // t is capped at 1 so snow never passes the neighbouring point. max(1.0) guards
            // against neighbours level with or above the peak.
            const double t = std::min(1.0, depth / std::max(1.0, to.y() - peak.y()));
            return peak + (to - peak) * t;
        };
        const QPointF left = along(ridge[i - 1]);
        const QPointF right = along(ridge[i + 1]);
        QPolygonF cap;
        // The lower edge zigzags through three midpoints pushed down by different amounts, so it
        // looks ragged.
        cap << peak << right << (right + peak) / 2 + QPointF(0, depth * 0.35)
            << (left + right) / 2 + QPointF(0, depth * 0.15)
            << (left + peak) / 2 + QPointF(0, depth * 0.4) << left;
        painter.drawPolygon(cap);
    }
}

QPainterPath SmoothPath(const std::vector<QPointF>& points) {
    QPainterPath path;
    if (points.empty()) return path;
    path.moveTo(points[0]);
    // Catmull-Rom through every point, turned into cubic Bezier segments.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        // End points stand in as their own missing neighbours, so the curve still starts and ends
        // on them. Each control point lies 1/6 of the neighbours' difference from its end. A
        // single point gives only a moveTo.
        const QPointF p0 = points[i == 0 ? 0 : i - 1];
        const QPointF p1 = points[i];
        const QPointF p2 = points[i + 1];
        const QPointF p3 = points[std::min(points.size() - 1, i + 2)];
        path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
    }
    return path;
}

namespace {

struct Station {
    QPointF point;
    QPointF normal; // unit vector to the left of the direction of flow
};

// Evenly spaced points along a path. Flattening the path once is far cheaper than asking it
// for a point at each percentage, which measures the whole path every time.
std::vector<Station> Stations(const QPainterPath& path, int steps) {
    QPolygonF line;
    for (const QPolygonF& part : path.toSubpathPolygons())
        line += part;
    // length[i] is the distance along the polyline up to vertex i.
    std::vector<double> length(line.size(), 0.0);
    for (int i = 1; i < line.size(); ++i) {
        length[i] = length[i - 1] + QLineF(line[i - 1], line[i]).length();
    }
    std::vector<Station> stations;
    int segment = 1;
    // Produces steps+1 stations from start to end, and none if there are fewer than two vertices.
    // segment only moves forward because at grows, so the whole walk is linear.
    for (int k = 0; k <= steps && line.size() > 1; ++k) {
        const double at = length.back() * k / steps;
        while (segment < line.size() - 1 && length[segment] < at)
            ++segment;
        const QPointF a = line[segment - 1];
        const QPointF b = line[segment];
        // The 1e-9 floors keep zero-length segments from dividing by zero.
        const double span = std::max(1e-9, length[segment] - length[segment - 1]);
        const double t = std::clamp((at - length[segment - 1]) / span, 0.0, 1.0);
        const QPointF d = (b - a) / std::max(1e-9, QLineF(a, b).length());
        // The normal is the direction turned a quarter. (1,0) becomes (0,−1), which points up on
        // screen: left of a rightward flow in y-down coordinates.
        stations.push_back({a + (b - a) * t, QPointF(d.y(), -d.x())});
    }
    return stations;
}

QPolygonF Band(const std::vector<Station>& stations, double startWidth, double endWidth,
               double share) {
    QPolygonF left, right;
    // The floor of 1 avoids dividing by zero when there is a single station.
    const double last = std::max<size_t>(1, stations.size() - 1);
    for (size_t i = 0; i < stations.size(); ++i) {
        const double t = i / last;
        // Width changes linearly with station index. With start 10, end 30 and share 0.5, the
        // half-width goes from 2.5 at the first station to 7.5 at the last.
        const double half = (startWidth + (endWidth - startWidth) * t) * share / 2;
        left << stations[i].point + stations[i].normal * half;
        right << stations[i].point - stations[i].normal * half;
    }
    // The left edge forward plus the right edge reversed form one closed outline.
    QPolygonF band = left;
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        band << *it;
    return band;
}

} // namespace

void River(QPainter& painter, const std::vector<QPointF>& points, double startWidth,
           double endWidth, QColor deep, QColor light) {
    // 160 steps give 161 stations, whatever the river's length.
    const std::vector<Station> centre = Stations(SmoothPath(points), 160);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 130, 90)); // a sandy bank shows at the edges
    // 6 wider at the source and 10 at the mouth, so a rim of 3 to 5 px shows on each side.
    painter.drawPolygon(Band(centre, startWidth + 6, endWidth + 10, 1.0));
    painter.setBrush(deep);
    painter.drawPolygon(Band(centre, startWidth, endWidth, 1.0));
    QColor current = light;
    current.setAlpha(150);
    painter.setBrush(current);
    // A paler current covers the middle 45% at alpha 150, then a faint white streak covers the
    // central 12%.
    painter.drawPolygon(Band(centre, startWidth, endWidth, 0.45));
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.drawPolygon(Band(centre, startWidth, endWidth, 0.12));
}

void DeciduousTree(QPainter& painter, QPointF base, double height, QColor crown, Random& random) {
    // The trunk tapers from 0.14·height wide at the base to half that at 45% of the height.
    const double trunkHeight = height * 0.45;
    const double trunkWidth = height * 0.07;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(100, 70, 45));
    QPainterPath trunk;
    trunk.moveTo(base + QPointF(-trunkWidth, 0));
    trunk.lineTo(base + QPointF(-trunkWidth * 0.5, -trunkHeight));
    trunk.lineTo(base + QPointF(trunkWidth * 0.5, -trunkHeight));
    trunk.lineTo(base + QPointF(trunkWidth, 0));
    trunk.closeSubpath();
    painter.drawPath(trunk);
    const QPointF centre = base + QPointF(0, -height * 0.62);
    const double r = height * 0.3;
    const QColor dark = crown.darker(125);
    const QColor bright = crown.lighter(118);
    // Pass 0 draws dark blobs shifted down-right as shade, and pass 1 draws the crown colour. The
    // first blob of each pass sits at the centre and six lie on a ring of 0.55·r, squashed to 0.8
    // vertically. Both passes draw fresh values, so each tree takes 36 numbers from random.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 7; ++i) {
            const double a = i * 2 * M_PI / 7 + Uniform(random, -0.3, 0.3);
            const double d = (i == 0 ? 0 : r * 0.55);
            const QPointF c = centre + QPointF(std::cos(a) * d, std::sin(a) * d * 0.8);
            const double rr = r * Uniform(random, 0.5, 0.7);
            painter.setBrush(pass == 0 ? dark : crown);
            painter.drawEllipse(pass == 0 ? c + QPointF(r * 0.06, r * 0.08) : c, rr, rr * 0.9);
        }
    }
    painter.setBrush(bright);
    // The highlights stay in the upper left of the crown.
    for (int i = 0; i < 4; ++i) {
        const QPointF c = centre + QPointF(Uniform(random, -r * 0.6, r * 0.2),
                                           Uniform(random, -r * 0.6, -r * 0.1));
        painter.drawEllipse(c, r * 0.22, r * 0.18);
    }
}

void Conifer(QPainter& painter, QPointF base, double height, QColor needles) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(90, 60, 40));
    painter.drawRect(
        QRectF(base.x() - height * 0.035, base.y() - height * 0.2, height * 0.07, height * 0.2));
    const int tiers = 4;
    for (int i = 0; i < tiers; ++i) {
        // Tier bottoms step up by 0.2·height from 0.12. Each tier is 0.42 tall, and its half-width
        // shrinks from 0.26 to 0.11. The top tip lands 1.14 heights above base (0.72 + 0.42).
        const double bottom = base.y() - height * (0.12 + 0.2 * i);
        const double top = bottom - height * 0.42;
        const double half = height * (0.26 - 0.05 * i);
        QPolygonF tier;
        tier << QPointF(base.x() - half, bottom) << QPointF(base.x(), top)
             << QPointF(base.x() + half, bottom);
        // Tiers alternate shades. A translucent triangle then darkens each tier's right half.
        painter.setBrush(i % 2 ? needles : needles.darker(112));
        painter.drawPolygon(tier);
        QPolygonF shade;
        shade << QPointF(base.x(), top) << QPointF(base.x() + half, bottom)
              << QPointF(base.x() + half * 0.1, bottom);
        painter.setBrush(QColor(0, 0, 0, 35));
        painter.drawPolygon(shade);
    }
}

void Willow(QPainter& painter, QPointF base, double height) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(110, 90, 70));
    QPainterPath trunk;
    trunk.moveTo(base + QPointF(-height * 0.08, 0));
    trunk.cubicTo(base + QPointF(-height * 0.02, -height * 0.3),
                  base + QPointF(-height * 0.1, -height * 0.45), base + QPointF(0, -height * 0.6));
    trunk.lineTo(base + QPointF(height * 0.05, -height * 0.58));
    trunk.cubicTo(base + QPointF(height * 0.02, -height * 0.4),
                  base + QPointF(height * 0.08, -height * 0.2), base + QPointF(height * 0.09, 0));
    trunk.closeSubpath();
    painter.drawPath(trunk);
    const QPointF top = base + QPointF(0, -height * 0.62);
    painter.setBrush(QColor(120, 160, 90));
    painter.drawEllipse(top, height * 0.34, height * 0.22);
    // Drooping branches: thin curved strokes hanging from the crown.
    for (int i = -9; i <= 9; ++i) {
        const double x = i * height * 0.035;
        QPainterPath branch;
        branch.moveTo(top + QPointF(x * 0.6, -height * 0.1));
        branch.cubicTo(top + QPointF(x * 1.3, -height * 0.05), top + QPointF(x * 1.5, height * 0.1),
                       top + QPointF(x * 1.45, height * (0.3 + 0.08 * std::cos(i))));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(i % 2 ? QColor(140, 180, 100) : QColor(105, 145, 80), height * 0.025,
                            Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(branch);
    }
    // Clears the branch pen so later fills get no outline.
    painter.setPen(Qt::NoPen);
}

void Reeds(QPainter& painter, QPointF base, double height, int count, Random& random) {
    for (int i = 0; i < count; ++i) {
        // Stems spread within a quarter height either side of base and lean up to 12% of their own
        // height.
        const double x = base.x() + Uniform(random, -height * 0.25, height * 0.25);
        const double h = height * Uniform(random, 0.7, 1.0);
        const double lean = Uniform(random, -h * 0.12, h * 0.12);
        QPainterPath stem;
        stem.moveTo(x, base.y());
        stem.quadTo(x, base.y() - h * 0.6, x + lean, base.y() - h);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(
            QPen(QColor(95, 130, 60), std::max(1.5, height * 0.025), Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(stem);
        // Stems 0, 3, 6, and so on get a head.
        if (i % 3 == 0) {
            // Bulrush heads on some of the stems.
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(110, 70, 40));
            const QPointF head(x + lean * 0.85, base.y() - h * 0.85);
            painter.drawRoundedRect(
                QRectF(head.x() - h * 0.03, head.y() - h * 0.1, h * 0.06, h * 0.2), h * 0.03,
                h * 0.03);
        }
    }
    painter.setPen(Qt::NoPen);
}

void GrassTufts(QPainter& painter, const QRectF& area, int count, QColor colour, Random& random) {
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < count; ++i) {
        const QPointF p(Uniform(random, area.left(), area.right()),
                        Uniform(random, area.top(), area.bottom()));
        // Tufts grow from 4 px at the top of the area to 14 px at the bottom, so lower grass looks
        // nearer. max guards against a zero height.
        const double size = 4 + 10 * (p.y() - area.top()) / std::max(1.0, area.height());
        painter.setPen(QPen(i % 2 ? colour : colour.darker(120), 1.4));
        for (int b = -2; b <= 2; ++b) {
            painter.drawLine(p, p + QPointF(b * size * 0.25, -size));
        }
    }
    painter.setPen(Qt::NoPen);
}

void Flowers(QPainter& painter, const QRectF& area, int count, Random& random) {
    const QColor colours[] = {QColor(250, 250, 250), QColor(250, 220, 60), QColor(220, 90, 140),
                              QColor(150, 120, 230)};
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF p(Uniform(random, area.left(), area.right()),
                        Uniform(random, area.top(), area.bottom()));
        // Radius grows from 1.5 at the top to 4.5 at the bottom, and colours cycle through the
        // four entries.
        const double r = 1.5 + 3 * (p.y() - area.top()) / std::max(1.0, area.height());
        painter.setBrush(colours[i % 4]);
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * M_PI / 5;
            painter.drawEllipse(p + QPointF(std::cos(a) * r, std::sin(a) * r), r * 0.7, r * 0.7);
        }
        painter.setBrush(QColor(250, 200, 40));
        painter.drawEllipse(p, r * 0.5, r * 0.5);
    }
}

void Stone(QPainter& painter, const QRectF& box, QColor colour) {
    // The highlight sits up and left of the centre, so light seems to come from there.
    QRadialGradient gradient(box.center() - QPointF(box.width() * 0.2, box.height() * 0.25),
                             box.width() * 0.7);
    gradient.setColorAt(0, colour.lighter(135));
    gradient.setColorAt(1, colour.darker(130));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(box);
}

void WaterLily(QPainter& painter, QPointF centre, double size, bool flower) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 140, 70));
    // Angles are in sixteenths of a degree. The pie starts at 30° and spans 330°, leaving a 30°
    // notch on the right.
    painter.drawPie(QRectF(centre.x() - size, centre.y() - size * 0.45, size * 2, size * 0.9),
                    30 * 16, 330 * 16);
    if (!flower) return;
    for (int k = 0; k < 8; ++k) {
        painter.save();
        painter.translate(centre + QPointF(size * 0.1, -size * 0.12));
        // −90 points a petal straight up, and (k−3.5)·20 fans the eight petals from −70° to +70°
        // around it. restore undoes each translate and rotate.
        painter.rotate(-90 + (k - 3.5) * 20);
        painter.setBrush(k % 2 ? QColor(255, 255, 255) : QColor(250, 215, 230));
        painter.drawEllipse(QRectF(0, -size * 0.09, size * 0.5, size * 0.18));
        painter.restore();
    }
    painter.setBrush(QColor(250, 210, 50));
    painter.drawEllipse(centre + QPointF(size * 0.1, -size * 0.14), size * 0.1, size * 0.08);
}

void Ripples(QPainter& painter, const QRectF& area, int count, Random& random, QColor colour) {
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < count; ++i) {
        const QPointF p(Uniform(random, area.left(), area.right()),
                        Uniform(random, area.top(), area.bottom()));
        const double w = Uniform(random, 8, 26);
        painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
        // The ellipses are 0.24 times as tall as wide. Qt angles go counterclockwise from 3
        // o'clock, so 20° to 160° is the upper arc.
        painter.drawArc(QRectF(p.x() - w / 2, p.y() - w * 0.12, w, w * 0.24), 20 * 16, 140 * 16);
    }
    painter.setPen(Qt::NoPen);
}

void Card(QPainter& painter, const QRectF& box, QColor fill) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 45));
    // The shadow, shifted 3 right and 4 down, is drawn first. The card with its 2 px white border
    // goes on top.
    painter.drawRoundedRect(box.translated(3, 4), 14, 14);
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 2));
    painter.drawRoundedRect(box, 14, 14);
    painter.restore();
}

} // namespace paint
