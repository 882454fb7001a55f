/*
 * Renders the full-screen page backgrounds and saves each one through the title directory. Page
 * paints a scene over a white 1024 x 768 image using its own seed, then the text cards, then an
 * optional extra drawing, and last the header and footer bands, so the bands cover anything
 * beneath them. Screens is one such extra, for the film page, and DrawPageBands lets other code
 * paint the same bands.
 */
#include "Controls.h"
#include "Pages.h"
#include "Paint.h"
#include "Scenes.h"

#include <QLinearGradient>
#include <functional>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kHeaderHeight = 60;
// The cards passed in WriteBackgrounds start at y 70 or later and end by 702, so they sit between
// the header (0 to 60) and this footer band, which is 768 - 712 = 56 pixels tall.
constexpr int kFooterTop = 712;

using Scene = std::function<void(QPainter&, const QRectF&, paint::Random&)>;

// The dark bands that carry the page title (top) and the navigation bar (bottom).
void Bands(QPainter& painter) {
    QLinearGradient header(0, 0, 0, kHeaderHeight);
    // Alpha falls from 240 to 215 toward the page, so the scene shows faintly through the inner
    // edge of each band.
    header.setColorAt(0, QColor(15, 45, 75, 240));
    header.setColorAt(1, QColor(30, 85, 130, 215));
    painter.fillRect(QRectF(0, 0, kWidth, kHeaderHeight), header);
    QLinearGradient footer(0, kFooterTop, 0, kHeight);
    footer.setColorAt(0, QColor(30, 85, 130, 215));
    footer.setColorAt(1, QColor(15, 45, 75, 240));
    painter.fillRect(QRectF(0, kFooterTop, kWidth, kHeight - kFooterTop), footer);
    painter.setPen(QPen(QColor(160, 210, 240, 200), 2));
    // The rules sit one pixel inside each band: y 59 is the last header row and y 713 is just
    // below the footer top.
    painter.drawLine(QPointF(0, kHeaderHeight - 1), QPointF(kWidth, kHeaderHeight - 1));
    painter.drawLine(QPointF(0, kFooterTop + 1), QPointF(kWidth, kFooterTop + 1));
    // The shared controls put a clickable label with the stay-on-top hint over this pin.
    painter.drawImage(918, 18, PinButton());
}

using Extra = std::function<void(QPainter&)>;

// Drawing order is scene, cards, extra, bands; calling Bands earlier would let cards or the extra
// paint over the title and navigation areas.
QImage Page(const Scene& scene, const std::vector<QRectF>& cards, unsigned seed, bool bands = true,
            const Extra& extra = {}) {
    QImage image = paint::Blank(kWidth, kHeight, Qt::white);
    QPainter painter;
    paint::Begin(painter, image);
    paint::Random random(seed);
    scene(painter, QRectF(0, 0, kWidth, kHeight), random);
    for (const QRectF& card : cards)
        paint::Card(painter, card);
    if (extra) extra(painter);
    if (bands) Bands(painter);
    return image;
}

// The screens under the two movies of the film page. The movie player is transparent, so what
// it draws lies over these; a poster shows until then.
void Screens(QPainter& painter) {
    // A 640 x 360 screen centred across the page: 192 + 640 + 192 = 1024.
    const QRectF screen(192, 80, 640, 360);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 30, 45));
    painter.drawRoundedRect(screen.adjusted(-8, -8, 8, 8), 10, 10);
    // The clip keeps the journey scene inside the screen, and save and restore remove the clip
    // again before the overlay and the small frame are drawn.
    painter.save();
    painter.setClipRect(screen);
    paint::Random random(31);
    scenes::Journey(painter, screen, random);
    painter.restore();
    painter.setPen(Qt::NoPen);
    // A translucent black veil dims the poster, then a white disc of radius 44 with a triangle
    // pointing right is drawn over it.
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawRect(screen);
    painter.setBrush(QColor(255, 255, 255, 210));
    painter.drawEllipse(screen.center(), 44, 44);
    painter.setBrush(QColor(29, 78, 117));
    const QPointF c = screen.center();
    painter.drawPolygon(
        QPolygonF({c + QPointF(-14, -22), c + QPointF(24, 0), c + QPointF(-14, 22)}));

    // The frame for the smaller movie, in the lower right corner just above the footer band.
    const QRectF small(880, 608, 96, 96);
    QLinearGradient water(small.topLeft(), small.bottomLeft());
    water.setColorAt(0, QColor(200, 230, 248));
    water.setColorAt(1, QColor(60, 140, 200));
    painter.setBrush(water);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawRoundedRect(small, 16, 16);
}

} // namespace

void DrawPageBands(QPainter& painter) {
    Bands(painter);
}

void WriteBackgrounds(const TitleDir& title) {
    // The title page gets no cards and no bands.
    title.Save(Page(scenes::Journey, {}, 1, false), "obr/pozadi/uvod.jpg");
    // Cards lie under the text blocks of each page.
    title.Save(Page(scenes::Spring, {{24, 76, 460, 624}, {520, 76, 480, 196}}, 2),
               "obr/pozadi/pramen.jpg");
    title.Save(Page(scenes::MountainStream,
                    {{24, 76, 400, 624}, {600, 76, 400, 374}, {600, 466, 400, 234}}, 3),
               "obr/pozadi/hornitok.jpg");
    title.Save(Page(scenes::Meander, {{664, 76, 336, 624}, {24, 500, 620, 200}}, 4),
               "obr/pozadi/strednitok.jpg");
    title.Save(Page(scenes::Lowland, {{24, 76, 976, 150}, {24, 606, 976, 94}}, 5),
               "obr/pozadi/dolnitok.jpg");
    title.Save(Page(scenes::Floodplain, {{24, 76, 380, 424}}, 6), "obr/pozadi/luzniles.jpg");
    title.Save(Page(scenes::Waterside, {{24, 70, 976, 632}}, 7), "obr/pozadi/galerie.jpg");
    title.Save(Page(scenes::Waterside, {{24, 76, 600, 624}, {640, 76, 360, 624}}, 8),
               "obr/pozadi/zivocichove.jpg");
    // Screens is passed as the extra, so it lands on top of the card and under the bands.
    title.Save(Page(scenes::Waterside, {{24, 70, 976, 632}}, 9, true, Screens),
               "obr/pozadi/film.jpg");
    title.Save(Page(scenes::Waterside, {{24, 76, 976, 624}}, 10), "obr/pozadi/odkazy.jpg");
}
