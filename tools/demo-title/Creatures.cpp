// The animals and plants as pictures: still PNGs with alpha, animated GIFs, a BMP sprite whose
// corner colour the player makes transparent, and the specimens of the layer page.
#include "Animals.h"
#include "GifWriter.h"
#include "Pages.h"
#include "Paint.h"

#include <cmath>
#include <functional>

namespace {

using Draw = std::function<void(QPainter&, const QRectF&)>;

QImage Still(int width, int height, const Draw& draw) {
    QImage image = paint::Blank(width, height);
    QPainter painter;
    paint::Begin(painter, image);
    draw(painter, QRectF(2, 2, width - 4, height - 4));
    return image;
}

void Bubbles(QPainter& painter, const QRectF& area, double phase, int count) {
    painter.setPen(QPen(QColor(255, 255, 255, 220), 1.5));
    painter.setBrush(QColor(255, 255, 255, 60));
    for (int i = 0; i < count; ++i) {
        const double t = std::fmod(phase + double(i) / count, 1.0);
        const double x = area.left() + area.width() * (0.2 + 0.6 * std::fmod(i * 0.37, 1.0)) +
                         4 * std::sin((t + i) * 2 * M_PI);
        const double y = area.bottom() - t * area.height();
        const double r = 2 + 3 * t;
        painter.drawEllipse(QPointF(x, y), r, r);
    }
}

// An animated GIF of `frames` pictures; `draw` paints the picture at phase 0 to 1.
void WriteAnimation(const TitleDir& title, const QString& name, int width, int height, int frames,
                    int delayCs, const std::function<void(QPainter&, double)>& draw) {
    std::vector<GifFrame> pictures;
    for (int f = 0; f < frames; ++f) {
        QImage image = paint::Blank(width, height);
        QPainter painter;
        paint::Begin(painter, image);
        draw(painter, double(f) / frames);
        painter.end();
        pictures.push_back({image, delayCs});
    }
    WriteGif(title.Path(name), pictures);
    title.Count();
}

void WriteAnimations(const TitleDir& title) {
    WriteAnimation(
        title, "obr/hornitok/pstruh.gif", 320, 180, 8, 12, [](QPainter& painter, double phase) {
            Bubbles(painter, QRectF(0, 0, 320, 180), phase, 6);
            const double drift = 10 * std::sin(phase * 2 * M_PI);
            animals::Trout(painter, QRectF(40 + drift, 50 + drift * 0.4, 240, 96), phase);
        });
    WriteAnimation(title, "obr/hornitok/skorec.gif", 200, 180, 6, 15,
                   [](QPainter& painter, double phase) {
                       animals::Dipper(painter, QRectF(10, 10, 180, 160), phase);
                   });
    WriteAnimation(title, "obr/hornitok/vazka.gif", 260, 180, 4, 6,
                   [](QPainter& painter, double phase) {
                       const double hover = 6 * std::sin(phase * 2 * M_PI);
                       animals::Dragonfly(painter, QRectF(10, 10 + hover, 240, 160), phase);
                   });
}

// A trout leaping out of the water, drawn without smoothing on a magenta ground: the player
// makes the colour of the top-left pixel transparent, and soft edges would leave a pink rim.
QImage LeapingTrout() {
    QImage image(130, 100, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter painter(&image);
    painter.translate(65, 55);
    painter.rotate(-32);
    animals::Trout(painter, QRectF(-60, -24, 120, 48), 0.25);
    painter.resetTransform();
    painter.setPen(QPen(QColor(230, 245, 255), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(18, 80, 40, 14), 0, 180 * 16);
    painter.drawArc(QRectF(8, 84, 60, 14), 20 * 16, 140 * 16);
    return image;
}

} // namespace

void WriteCreatures(const TitleDir& title) {
    // The animals of the page "Život v řece", all on the same canvas size.
    const struct {
        const char* name;
        Draw draw;
    } gallery[] = {
        {"pstruh", [](QPainter& p, const QRectF& b) { animals::Trout(p, b); }},
        {"rak", animals::Crayfish},
        {"vydra", animals::Otter},
        {"lednacek", animals::Kingfisher},
        {"volavka", animals::Heron},
        {"bobr", animals::Beaver},
        {"skokan", animals::Frog},
        {"vazka", [](QPainter& p, const QRectF& b) { animals::Dragonfly(p, b); }},
    };
    for (const auto& animal : gallery) {
        title.Save(Still(140, 120, animal.draw), QString("obr/zvirata/%1.png").arg(animal.name));
    }

    WriteAnimations(title);
    title.Save(LeapingTrout(), "obr/hornitok/skok.bmp");

    // Specimens placed over the two layers of the middle course.
    title.Save(Still(90, 150, animals::Heron), "obr/stredni/volavka.png");
    title.Save(Still(110, 72, animals::Duck), "obr/stredni/kachna.png");
    title.Save(Still(90, 64, [](QPainter& p, const QRectF& b) { animals::Dragonfly(p, b); }),
               "obr/stredni/vazka.png");
    title.Save(Still(140, 58, [](QPainter& p, const QRectF& b) { animals::Trout(p, b, 0.2); }),
               "obr/stredni/pstruh.png");
    title.Save(Still(110, 70, animals::Crayfish), "obr/stredni/rak.png");
    title.Save(Still(80, 48, animals::Mussel), "obr/stredni/skeble.png");

    // The floodplain forest: animals on the scene and the pictures of the info panels.
    title.Save(Still(150, 80, animals::Beaver), "obr/luzni/bobr.png");
    title.Save(Still(80, 96, animals::Kingfisher), "obr/luzni/lednacek.png");
    title.Save(Still(120, 150,
                     [](QPainter& p, const QRectF& b) {
                         paint::Random random(11);
                         paint::DeciduousTree(p, QPointF(b.center().x(), b.bottom()), b.height(),
                                              QColor(70, 135, 55), random);
                     }),
               "obr/luzni/dub.png");
    title.Save(Still(120, 150,
                     [](QPainter& p, const QRectF& b) {
                         paint::Willow(p, QPointF(b.center().x(), b.bottom()), b.height() * 1.1);
                     }),
               "obr/luzni/vrba.png");

    title.Save(Still(110, 132, animals::Kingfisher), "obr/uvod/lednacek.png");
}
