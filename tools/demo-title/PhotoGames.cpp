// The photo games: the photographs of the puzzle and the uncovering game, the reference
// pictures that show where on the river each photograph was taken, the start buttons and the
// clock and counter icons.
#include "Animals.h"
#include "Pages.h"
#include "Paint.h"
#include "Scenes.h"

#include <QLinearGradient>
#include <functional>

namespace {

// Photographs fill the plates of defin1.htm (486 x 336) inside their three-pixel margin.
constexpr int kPhotoWidth = 480;
constexpr int kPhotoHeight = 330;

using Scene = std::function<void(QPainter&, const QRectF&, paint::Random&)>;
using Subject = std::function<void(QPainter&, const QRectF&)>;

// The sections of the river as the reference pictures name them, from the spring down.
const char* const kSections[] = {"Pramen", "Horní tok", "Střední tok", "Dolní tok", "Lužní les"};

struct Photo {
    const char* name; // section code, id and extension: the reference picture's key
    int section;      // index in kSections
    Scene scene;
    Subject subject; // drawn over the scene, or nothing for a landscape
};

QImage DrawPhoto(const Photo& photo, unsigned seed) {
    QImage image = paint::Blank(kPhotoWidth, kPhotoHeight, Qt::white);
    QPainter painter;
    paint::Begin(painter, image);
    paint::Random random(seed);
    const QRectF area(0, 0, kPhotoWidth, kPhotoHeight);
    photo.scene(painter, area, random);
    if (photo.subject) {
        // A soft light behind the animal or plant brings it forward.
        QRadialGradient light(area.center(), kPhotoHeight * 0.55);
        light.setColorAt(0, QColor(255, 255, 240, 120));
        light.setColorAt(1, QColor(255, 255, 240, 0));
        painter.fillRect(area, light);
        photo.subject(painter, area.adjusted(70, 45, -70, -30));
    }
    return image;
}

void Willow(QPainter& painter, const QRectF& box) {
    paint::Willow(painter, QPointF(box.center().x(), box.bottom()), box.height());
}

void WaterLilies(QPainter& painter, const QRectF& box) {
    paint::Random random(61);
    for (int i = 0; i < 9; ++i) {
        const QPointF at(paint::Uniform(random, box.left(), box.right()),
                         paint::Uniform(random, box.top() + box.height() * 0.3, box.bottom()));
        paint::WaterLily(painter, at, paint::Uniform(random, 28, 46), i % 3 == 0);
    }
}

// Where on the river: the river's course from the spring to the forest with the photograph's
// section marked.
QImage ReferencePicture(int section, const QString& subject) {
    QImage image = paint::Blank(240, 160);
    QPainter painter;
    paint::Begin(painter, image);
    paint::Card(painter, QRectF(2, 2, 236, 156), QColor(255, 251, 239, 240));
    painter.setPen(QColor(29, 78, 117));
    painter.setFont(paint::Font(15, true));
    painter.drawText(QRectF(12, 8, 216, 22), Qt::AlignLeft | Qt::AlignVCenter, subject);
    const QPointF places[] = {{26, 52}, {72, 78}, {120, 98}, {168, 112}, {214, 122}};
    paint::River(painter, {places[0], places[1], places[2], places[3], places[4]}, 3, 12);
    for (int i = 0; i < 5; ++i) {
        const bool here = i == section;
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(here ? QColor(240, 140, 30) : QColor(29, 78, 117));
        painter.drawEllipse(places[i], here ? 9 : 5, here ? 9 : 5);
    }
    painter.setPen(QColor(120, 60, 10));
    painter.setFont(paint::Font(14, true));
    painter.drawText(QRectF(12, 128, 216, 24), Qt::AlignCenter,
                     QString::fromUtf8(kSections[section]));
    return image;
}

// A start button of a game: the grid it cuts, such as 3 × 2.
QImage GridButton(int columns, int rows) {
    QImage image = paint::Blank(104, 40);
    QPainter painter;
    paint::Begin(painter, image);
    QLinearGradient face(0, 0, 0, 40);
    face.setColorAt(0, QColor(250, 196, 90));
    face.setColorAt(1, QColor(214, 128, 30));
    painter.setBrush(face);
    painter.setPen(QPen(QColor(150, 80, 10), 1.5));
    painter.drawRoundedRect(QRectF(1, 1, 102, 38), 12, 12);
    painter.setPen(Qt::white);
    painter.setFont(paint::Font(19, true));
    painter.drawText(QRectF(0, 0, 104, 40), Qt::AlignCenter,
                     QString::fromUtf8("%1 × %2").arg(columns).arg(rows));
    return image;
}

QImage ClockIcon() {
    QImage image = paint::Blank(40, 40);
    QPainter painter;
    paint::Begin(painter, image);
    painter.setPen(QPen(QColor(29, 78, 117), 3));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(20, 20), 17, 17);
    painter.setPen(QPen(QColor(29, 78, 117), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(20, 20), QPointF(20, 9));
    painter.drawLine(QPointF(20, 20), QPointF(28, 24));
    return image;
}

// Four tiles, one of them lifted: the counter of uncovered tiles.
QImage TilesIcon() {
    QImage image = paint::Blank(40, 40);
    QPainter painter;
    paint::Begin(painter, image);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(i == 1 ? QColor(120, 190, 230) : QColor(29, 78, 117));
        painter.drawRoundedRect(QRectF(3 + i % 2 * 18, 3 + i / 2 * 18, 16, 16), 3, 3);
    }
    return image;
}

QImage CounterCaption() {
    QImage image = paint::Blank(120, 40);
    QPainter painter;
    paint::Begin(painter, image);
    painter.setPen(QColor(29, 78, 117));
    painter.setFont(paint::Font(18, true));
    painter.drawText(QRectF(0, 0, 120, 40), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8("Odkryto:"));
    return image;
}

} // namespace

void WritePhotoGames(const TitleDir& title) {
    const Photo photos[] = {
        {"pr1.jpg", 0, scenes::Spring, {}},
        {"ho1.jpg", 1, scenes::MountainStream, {}},
        {"ho2.jpg", 1, scenes::BelowSurface,
         [](QPainter& p, const QRectF& b) { animals::Trout(p, b); }},
        {"st1.jpg", 2, scenes::Meander, {}},
        {"st2.jpg", 2, scenes::Meander, animals::Kingfisher},
        {"dt1.jpg", 3, scenes::Lowland, animals::Heron},
        {"ll1.jpg", 4, scenes::Floodplain, {}},
        {"ll2.jpg", 4, scenes::Flood, animals::Beaver},
        {"ll3.jpg", 4, scenes::Waterside, Willow},
        {"ll4.jpg", 4, scenes::Waterside, WaterLilies},
    };
    const char* const subjects[] = {
        "Pramen",           "Horská bystřina", "Pstruh obecný", "Meandry",   "Ledňáček říční",
        "Volavka popelavá", "Lužní les",       "Bobr evropský", "Vrba bílá", "Stulík a leknín",
    };
    unsigned seed = 300;
    for (std::size_t i = 0; i < std::size(photos); ++i) {
        const Photo& photo = photos[i];
        const QString name = QString::fromLatin1(photo.name);
        title.Save(DrawPhoto(photo, ++seed), "hry/foto/" + name);
        title.Save(ReferencePicture(photo.section, QString::fromUtf8(subjects[i])),
                   "hry/popis/" + name.left(name.size() - 4) + ".png");
    }
    const int grids[][2] = {{3, 2}, {4, 3}, {5, 4}, {6, 4}};
    for (const auto& g : grids)
        title.Save(GridButton(g[0], g[1]), QString("hry/mrizka%1x%2.png").arg(g[0]).arg(g[1]));
    title.Save(ClockIcon(), "hry/hodiny.png");
    title.Save(TilesIcon(), "hry/dlazdice.png");
    title.Save(CounterCaption(), "hry/odkryto.png");
}
