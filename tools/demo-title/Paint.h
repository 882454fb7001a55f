#pragma once
// The drawing kit of the demo's illustrations: skies, hills, rivers, trees, stones and labels.
// Everything is drawn with vector shapes so that one drawing serves every size it is used at.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <random>
#include <vector>

namespace paint {

// A blank picture to draw on, transparent unless a fill is given, with antialiasing on.
QImage Blank(int width, int height, QColor fill = Qt::transparent);
void Begin(QPainter& painter, QImage& image);

// A fixed-seed generator so that every build draws the same pictures.
using Random = std::mt19937;
double Uniform(Random& random, double low, double high);

QFont Font(double pixelSize, bool bold = false);
// Text with a soft dark halo so that it reads on any background.
void HaloText(QPainter& painter, const QRectF& box, int flags, const QString& text,
              const QFont& font, QColor colour, QColor halo = QColor(0, 0, 0, 150));

void Sky(QPainter& painter, const QRectF& area, QColor top, QColor horizon);
void Sun(QPainter& painter, QPointF centre, double radius);
void Cloud(QPainter& painter, QPointF centre, double size, QColor colour = Qt::white);

// A band of rolling ground from the wavy top line `top` down to the bottom of `area`.
void Hills(QPainter& painter, const QRectF& area, double top, double amplitude, double waves,
           double phase, QColor near, QColor far);
// A mountain range: peaks between `area.top()` and `base`, snow on the highest ones.
void Mountains(QPainter& painter, const QRectF& area, double base, QColor rock, Random& random,
               bool snow = true);

// A river as a band along a smooth line through `points`, widening from `startWidth` to
// `endWidth`, with a lighter current in its middle.
void River(QPainter& painter, const std::vector<QPointF>& points, double startWidth,
           double endWidth, QColor deep = QColor(40, 110, 170),
           QColor light = QColor(120, 190, 230));
QPainterPath SmoothPath(const std::vector<QPointF>& points);

void DeciduousTree(QPainter& painter, QPointF base, double height, QColor crown, Random& random);
void Conifer(QPainter& painter, QPointF base, double height, QColor needles);
void Willow(QPainter& painter, QPointF base, double height);
void Reeds(QPainter& painter, QPointF base, double height, int count, Random& random);
void GrassTufts(QPainter& painter, const QRectF& area, int count, QColor colour, Random& random);
void Flowers(QPainter& painter, const QRectF& area, int count, Random& random);
void Stone(QPainter& painter, const QRectF& box, QColor colour = QColor(140, 135, 125));
void WaterLily(QPainter& painter, QPointF centre, double size, bool flower);
// White ripples on water.
void Ripples(QPainter& painter, const QRectF& area, int count, Random& random,
             QColor colour = QColor(255, 255, 255, 110));

// A rounded, semi-transparent card that text is laid on.
void Card(QPainter& painter, const QRectF& box, QColor fill = QColor(255, 253, 245, 225));

} // namespace paint
