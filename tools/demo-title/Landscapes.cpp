// Landscape pictures: the gallery in three sizes, the scrolling panorama, the two layers of the
// middle course with their colour key, the waterfall and the close-up of the spring.
#include "Pages.h"
#include "Paint.h"
#include "Scenes.h"

#include <functional>

namespace {

using Scene = std::function<void(QPainter&, const QRectF&, paint::Random&)>;

// Each scene gets a fresh white canvas and its own generator, so one seed repeats the same random
// sequence at any size.
QImage Draw(int width, int height, const Scene& scene, unsigned seed) {
    QImage image = paint::Blank(width, height, Qt::white);
    QPainter painter;
    paint::Begin(painter, image);
    paint::Random random(seed);
    scene(painter, QRectF(0, 0, width, height), random);
    return image;
}

// The spring in close-up: water welling out of a crack in mossy rock.
void SpringCloseUp(QPainter& painter, const QRectF& area, paint::Random& random) {
    // Forty stones in three tints cycling with i. Their boxes may start 40 px beyond the top and
    // left edges.
    painter.fillRect(area, QColor(110, 105, 95));
    for (int i = 0; i < 40; ++i) {
        const QRectF box(paint::Uniform(random, -40, area.width()),
                         paint::Uniform(random, -40, area.height() * 0.7),
                         paint::Uniform(random, 60, 140), paint::Uniform(random, 40, 90));
        paint::Stone(painter, box, QColor(130 + i % 3 * 12, 125 + i % 3 * 10, 112));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 120, 50, 220));
    for (int i = 0; i < 25; ++i) {
        painter.drawEllipse(QPointF(paint::Uniform(random, 0, area.width()),
                                    paint::Uniform(random, 0, area.height() * 0.75)),
                            paint::Uniform(random, 8, 22), paint::Uniform(random, 5, 12));
    }
    painter.setBrush(QColor(30, 25, 22));
    // The dark opening the water wells from.
    painter.drawEllipse(QRectF(area.width() * 0.4, area.height() * 0.38, area.width() * 0.22,
                               area.height() * 0.12));
    // The stream runs from the crack to below the bottom edge (1.05 of the height), widening from
    // 8% to 26% of the width.
    paint::River(painter,
                 {QPointF(area.width() * 0.5, area.height() * 0.45),
                  QPointF(area.width() * 0.48, area.height() * 0.7),
                  QPointF(area.width() * 0.56, area.height() * 1.05)},
                 area.width() * 0.08, area.width() * 0.26, QColor(60, 140, 190),
                 QColor(190, 230, 250));
    paint::Ripples(
        painter,
        QRectF(area.width() * 0.4, area.height() * 0.6, area.width() * 0.3, area.height() * 0.4),
        25, random, QColor(255, 255, 255, 200));
}

// The colour key of the layer page: the upper zone belongs to layer 1, the lower to layer 2.
void LayerKey(QPainter& painter, const QRectF& area, paint::Random&) {
    // At 420 px the boundary falls on row 231.
    painter.fillRect(QRectF(0, 0, area.width(), area.height() * 0.55), QColor(0, 200, 0));
    painter.fillRect(QRectF(0, area.height() * 0.55, area.width(), area.height() * 0.45),
                     QColor(0, 0, 200));
}

void Titled(QImage& image, const QString& text) {
    QPainter painter;
    paint::Begin(painter, image);
    // The caption scales with the picture. At 600 px the font is about 43 px, in a band starting
    // about 94 px above the bottom.
    const double size = image.height() / 14.0;
    paint::HaloText(painter,
                    QRectF(size * 0.8, image.height() - size * 2.2, image.width(), size * 1.6),
                    Qt::AlignLeft | Qt::AlignVCenter, text, paint::Font(size, true), Qt::white,
                    QColor(0, 0, 0, 90));
}

} // namespace

void WriteLandscapes(const TitleDir& title) {
    const struct {
        Scene scene;
        const char* name;
    } gallery[] = {
        {scenes::Spring, "Pramen pod skalami"},  {scenes::MountainStream, "Horská bystřina"},
        {scenes::Waterfall, "Vodopád"},          {scenes::Meander, "Meandry v lukách"},
        {scenes::Weir, "Jez u mlýna"},           {scenes::Lowland, "Široká řeka v nížině"},
        {scenes::Flood, "Jarní záplava v luhu"}, {scenes::Floodplain, "Tůň v lužním lese"},
    };
    int number = 1;
    for (const auto& picture : gallery) {
        // Seeds 101 to 108 fix each gallery picture's look. The large and medium versions share a
        // seed.
        const unsigned seed = 100 + number;
        QImage large = Draw(960, 600, picture.scene, seed);
        Titled(large, QString::fromUtf8(picture.name));
        title.Save(large, QString("obr/galerie/velke%1.jpg").arg(number));
        QImage medium = Draw(640, 400, picture.scene, seed);
        title.Save(medium.scaled(96, 60, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                   QString("obr/galerie/nahled%1.jpg").arg(number));
        Titled(medium, QString::fromUtf8(picture.name));
        title.Save(medium, QString("obr/galerie/obr%1.jpg").arg(number));
        ++number;
    }

    title.Save(Draw(2400, 300, scenes::Panorama, 21), "obr/dolni/panorama.jpg");
    title.Save(Draw(620, 420, scenes::AboveSurface, 22), "obr/stredni/nad.jpg");
    title.Save(Draw(620, 420, scenes::BelowSurface, 23), "obr/stredni/pod.jpg");
    // BMP keeps the two key colours exact, whereas JPEG compression would alter pixel values near
    // the boundary. The seed is irrelevant because LayerKey ignores the generator.
    title.Save(Draw(620, 420, LayerKey, 0), "obr/stredni/klic.bmp");
    title.Save(Draw(960, 720, scenes::Waterfall, 24), "obr/hornitok/vodopad.jpg");
    // Same seed as the large waterfall, drawn again at a smaller size rather than scaled.
    title.Save(Draw(240, 160, scenes::Waterfall, 24), "obr/hornitok/vodopad_maly.jpg");
    title.Save(Draw(480, 360, SpringCloseUp, 25), "obr/pramen/skala.jpg");
}
