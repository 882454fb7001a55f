// The forest storey pages: a forest cut into storeys with its colour key, the two views of the
// forest (above and below ground) with their keys, the specimens and their palette, description
// cards, the magnifier's frame, backdrop and large photographs, and the reference pictures of the
// three-frame detail view. Sizes and storey bounds match the lines of the forest block of
// demo/media/defin1.htm.
#include "Pages.h"
#include "Paint.h"

#include <QPainterPath>
#include <functional>

namespace {

using Draw = std::function<void(QPainter&, const QRectF&)>;

// The forest picture's size. Band fills strips kForestW wide, and the keys use the same size, so a
// pixel in a key lies over the same pixel of the picture.
constexpr int kForestW = 480;
constexpr int kForestH = 440;
// Storey bounds (top of each storey) in the forest picture; the same in the keys.
constexpr int kTreeTop = 40, kShrubTop = 220, kHerbTop = 310, kMossTop = 380;
// The soil view: litter, humus, subsoil, rock.
constexpr int kLitterTop = 60, kHumusTop = 150, kSubsoilTop = 290, kRockTop = 390;

// Fills a w by h image, hands the painter and the image's whole rectangle to draw, and returns the
// result. The QPainter is local, so it ends painting when it is destroyed.
QImage Picture(int w, int h, QColor fill, const Draw& draw) {
    QImage image = paint::Blank(w, h, fill);
    QPainter painter;
    paint::Begin(painter, image);
    draw(painter, QRectF(0, 0, w, h));
    return image;
}

// Specimens, each drawn into its box.
void Oak(QPainter& p, const QRectF& b) {
    // A fixed seed makes the oak identical in the thumbnail, the card and both photographs.
    paint::Random random(5);
    paint::DeciduousTree(p, QPointF(b.center().x(), b.bottom()), b.height(), QColor(70, 135, 55),
                         random);
}

// Five stems fan out from within 6 pixels of the bottom centre to points spread ±24% of the width
// at 35% of the height. Nine leaf ellipses then cycle through three greens and three rows.
void Hazel(QPainter& p, const QRectF& b) {
    p.setPen(QPen(QColor(110, 80, 50), b.width() * 0.03));
    for (int i = -2; i <= 2; ++i)
        p.drawLine(QPointF(b.center().x() + i * 3, b.bottom()),
                   QPointF(b.center().x() + i * b.width() * 0.12, b.top() + b.height() * 0.35));
    p.setPen(Qt::NoPen);
    const QColor leaves[] = {QColor(80, 150, 60), QColor(100, 170, 70), QColor(60, 125, 50)};
    for (int i = 0; i < 9; ++i) {
        p.setBrush(leaves[i % 3]);
        // x steps by 9% of the width from 15%, so the ninth leaf is centred at 87%.
        const double x = b.left() + b.width() * (0.15 + 0.09 * i);
        const double y = b.top() + b.height() * (0.15 + 0.1 * (i % 3));
        p.drawEllipse(QPointF(x, y + b.height() * 0.1), b.width() * 0.2, b.height() * 0.16);
    }
}

// Five fronds share one root. The outer ones bend farther out and their tips sit lower, by 10
// pixels per step from the middle.
void Fern(QPainter& p, const QRectF& b) {
    const QPointF root(b.center().x(), b.bottom() - 2);
    for (int f = -2; f <= 2; ++f) {
        const QPointF tip(b.center().x() + f * b.width() * 0.2, b.top() + 6 + std::abs(f) * 10);
        QPainterPath frond(root);
        frond.quadTo(QPointF(root.x() + f * b.width() * 0.05, b.center().y()), tip);
        p.setPen(QPen(QColor(60, 120, 40), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(frond);
        // Leaflet pairs along each frond grow shorter toward the tip. With a box 72 wide, the pair
        // at t = 0.2 is 0.8·0.14·72 + 3 ≈ 11 pixels long.
        for (double t = 0.2; t < 1.0; t += 0.1) {
            const QPointF at = frond.pointAtPercent(t);
            const double len = (1.0 - t) * b.width() * 0.14 + 3;
            p.drawLine(at, at + QPointF(-len, -len * 0.4));
            p.drawLine(at, at + QPointF(len, -len * 0.4));
        }
    }
}

// A stem, a red cap, white spots, and a row of twelve moss blobs along the bottom edge.
void Mushroom(QPainter& p, const QRectF& b) {
    p.setPen(QPen(QColor(120, 110, 90), 1));
    p.setBrush(QColor(245, 240, 225));
    p.drawRoundedRect(QRectF(b.center().x() - b.width() * 0.09, b.top() + b.height() * 0.4,
                             b.width() * 0.18, b.height() * 0.58),
                      4, 4);
    p.setBrush(QColor(210, 40, 30));
    // Qt measures chord angles in sixteenths of a degree. 0 to 180·16 is the upper half of the
    // ellipse, which makes the dome of the cap.
    p.drawChord(QRectF(b.left() + 4, b.top() + 4, b.width() - 8, b.height() * 0.8), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPointF(b.left() + b.width() * (0.22 + 0.11 * i),
                              b.top() + b.height() * (0.22 + 0.07 * (i % 2))),
                      3, 3);
    p.setBrush(QColor(60, 130, 50));
    for (int i = 0; i < 12; ++i)
        p.drawEllipse(QPointF(b.left() + b.width() * i / 11.0, b.bottom() - 3), 5, 4);
}

// A thick round-capped cubic stroke, 16% of the box height wide. Short ticks at points along the
// path mark the segments.
void Earthworm(QPainter& p, const QRectF& b) {
    QPainterPath body(QPointF(b.left() + 6, b.center().y()));
    body.cubicTo(QPointF(b.left() + b.width() * 0.3, b.top()),
                 QPointF(b.left() + b.width() * 0.6, b.bottom()),
                 QPointF(b.right() - 6, b.center().y() - 6));
    p.setPen(QPen(QColor(190, 110, 110), b.height() * 0.16, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    p.setPen(QPen(QColor(150, 80, 80), 1.5));
    // Tick positions come from pointAtPercent on the same path, so the marks follow the body's
    // curve.
    for (double t = 0.1; t < 0.95; t += 0.08) {
        const QPointF at = body.pointAtPercent(t);
        p.drawLine(at + QPointF(-1, -4), at + QPointF(1, 4));
    }
}

// Three legs per side are drawn first, so the body ellipse covers their inner ends. The head and
// the wing seam follow.
void Beetle(QPainter& p, const QRectF& b) {
    const QPointF c = b.center();
    p.setPen(QPen(QColor(30, 30, 30), 2));
    for (int i = -1; i <= 1; ++i) {
        p.drawLine(c + QPointF(-b.width() * 0.1, i * 8), c + QPointF(-b.width() * 0.42, i * 14));
        p.drawLine(c + QPointF(b.width() * 0.1, i * 8), c + QPointF(b.width() * 0.42, i * 14));
    }
    p.setBrush(QColor(40, 60, 90));
    p.drawEllipse(c + QPointF(0, 4), b.width() * 0.22, b.height() * 0.3);
    p.setBrush(QColor(25, 25, 25));
    p.drawEllipse(c + QPointF(0, -b.height() * 0.3), b.width() * 0.1, b.height() * 0.09);
    p.setPen(QPen(QColor(90, 120, 170), 1));
    p.drawLine(c + QPointF(0, -b.height() * 0.22), c + QPointF(0, b.height() * 0.33));
}

// id names the specimen's output files. name and storey are the two lines of text on its
// description card.
struct Specimen {
    const char* id;
    const char* name;
    const char* storey;
    Draw draw;
};

// One-view specimens 1 to 4; the two-view page adds the soil dwellers 5 and 6.
const Specimen kSpecimens[] = {
    {"1", "Dub letní", "stromové patro", Oak},
    {"2", "Líska obecná", "keřové patro", Hazel},
    {"3", "Kapraď samec", "bylinné patro", Fern},
    {"4", "Muchomůrka červená", "mechové patro", Mushroom},
    {"5", "Žížala obecná", "humus", Earthworm},
    {"6", "Střevlík", "opadanka", Beetle},
};

// Fills a full-width strip from top down to bottom; bottom must not lie above top.
void Band(QPainter& p, int top, int bottom, QColor colour) {
    p.fillRect(QRectF(0, top, kForestW, bottom - top), colour);
}

// The forest above ground, storey by storey.
void Forest(QPainter& p, const QRectF& area) {
    // The sky reaches kTreeTop + 60 = 100. The grass bands below it meet at the storey bounds that
    // the tree key uses.
    paint::Sky(p, QRectF(0, 0, kForestW, kTreeTop + 60), QColor(120, 180, 230),
               QColor(210, 235, 250));
    Band(p, kTreeTop + 60, kHerbTop, QColor(150, 190, 130));
    Band(p, kHerbTop, kMossTop, QColor(120, 165, 80));
    Band(p, kMossTop, kForestH, QColor(95, 120, 55));
    // One generator serves the trees, the grass, the flowers and the moss. Reordering these calls
    // or changing their counts moves everything drawn after them.
    paint::Random random(17);
    for (int i = 0; i < 6; ++i) {
        const double x = 30 + i * 85 + paint::Uniform(random, -10, 10);
        // i = 1 and i = 4 draw conifers, the rest broadleaf trees. All are rooted 10 pixels below
        // kHerbTop and 280 pixels tall, reaching up to kTreeTop.
        if (i % 3 == 1)
            paint::Conifer(p, QPointF(x, kHerbTop + 10), kHerbTop - kTreeTop + 10,
                           QColor(40, 95, 55));
        else
            paint::DeciduousTree(p, QPointF(x, kHerbTop + 10), kHerbTop - kTreeTop + 10,
                                 QColor(70 + i * 8, 140, 60), random);
    }
    // Five hazels, 80 pixels wide at 100-pixel steps, fill the shrub storey between kShrubTop and
    // kHerbTop.
    for (int i = 0; i < 5; ++i)
        Hazel(p, QRectF(10 + i * 100, kShrubTop + 5, 80, kHerbTop - kShrubTop));
    paint::GrassTufts(p, QRectF(0, kHerbTop, kForestW, kMossTop - kHerbTop), 60,
                      QColor(60, 130, 40), random);
    paint::Flowers(p, QRectF(0, kHerbTop + 20, kForestW, kMossTop - kHerbTop - 20), 25, random);
    p.setPen(Qt::NoPen);
    // 140 small blobs scatter over the moss storey. Their colours cycle by i, so neighbouring
    // blobs differ.
    for (int i = 0; i < 140; ++i) {
        p.setBrush(QColor(60 + i % 4 * 10, 110 + i % 3 * 15, 40));
        p.drawEllipse(QPointF(paint::Uniform(random, 0, kForestW),
                              paint::Uniform(random, kMossTop + 4, kForestH)),
                      6, 4);
    }
    (void)area;
}

// The forest floor in cross-section.
void Soil(QPainter& p, const QRectF&) {
    // The sky routine is used here as a green gradient for the ground surface above the litter.
    paint::Sky(p, QRectF(0, 0, kForestW, kLitterTop), QColor(150, 190, 130), QColor(170, 205, 150));
    Band(p, kLitterTop, kHumusTop, QColor(150, 105, 60));
    Band(p, kHumusTop, kSubsoilTop, QColor(85, 60, 40));
    Band(p, kSubsoilTop, kRockTop, QColor(170, 130, 85));
    Band(p, kRockTop, kForestH, QColor(130, 125, 120));
    paint::Random random(23);
    p.setPen(Qt::NoPen);
    // Fallen leaves are placed only within the litter band, 4 pixels clear of its edges.
    for (int i = 0; i < 120; ++i) {
        p.setBrush(QColor(180 + i % 3 * 20, 110 + i % 4 * 15, 40));
        p.drawEllipse(QPointF(paint::Uniform(random, 0, kForestW),
                              paint::Uniform(random, kLitterTop + 4, kHumusTop - 4)),
                      7, 3);
    }
    // Roots start in the litter and humus and cross down into the subsoil.
    p.setPen(QPen(QColor(200, 170, 120), 3));
    for (int i = 0; i < 7; ++i) {
        const double x = 40 + i * 65;
        p.drawLine(QPointF(x, kLitterTop), QPointF(x + 20, kSubsoilTop + 30));
        p.drawLine(QPointF(x + 10, kHumusTop), QPointF(x - 25, kSubsoilTop));
    }
    // Stones are 60 by 30. x is drawn up to kForestW − 60 so each stone stays inside the picture's
    // width.
    for (int i = 0; i < 18; ++i)
        paint::Stone(p, QRectF(paint::Uniform(random, 0, kForestW - 60),
                               paint::Uniform(random, kRockTop, kForestH - 20), 60, 30));
}

// A key paints every storey in a flat colour of its own.
QImage Key(const std::vector<std::pair<int, QColor>>& storeys) {
    // A raw RGB32 image without anti-aliasing, so each storey is one exact colour. Each entry
    // fills from its top to the next entry's top, and the last one fills to kForestH. Entries must
    // be in ascending order, and the first must start at 0 for every row to be painted.
    QImage key(kForestW, kForestH, QImage::Format_RGB32);
    QPainter p(&key);
    for (std::size_t i = 0; i < storeys.size(); ++i) {
        const int bottom = i + 1 < storeys.size() ? storeys[i + 1].first : kForestH;
        p.fillRect(QRect(0, storeys[i].first, kForestW, bottom - storeys[i].first),
                   storeys[i].second);
    }
    return key;
}

// A description card: the name and the storey of a specimen.
QImage Card(const Specimen& s, int w, int h) {
    // With w = 300 and h = 110, the specimen fills a 94-pixel square at (8,8). The text column
    // runs from x = 110 to 292, with the name above and the storey wrapped below.
    return Picture(w, h, Qt::transparent, [&](QPainter& p, const QRectF& box) {
        paint::Card(p, box.adjusted(1, 1, -1, -1));
        s.draw(p, QRectF(8, 8, h - 16, h - 16));
        p.setPen(QColor(30, 60, 30));
        p.setFont(paint::Font(18, true));
        p.drawText(QRectF(h, 10, w - h - 8, 28), Qt::AlignLeft, QString::fromUtf8(s.name));
        p.setFont(paint::Font(15));
        p.drawText(QRectF(h, 42, w - h - 8, h - 50), Qt::AlignLeft | Qt::TextWordWrap,
                   QString::fromUtf8("Patří do: ") + QString::fromUtf8(s.storey));
    });
}

// A large photograph: the specimen in its surroundings.
QImage Photograph(const Specimen& s, bool underground) {
    // Underground specimens stand on flat brown soil, the others on sky and hills. The 320 by 380
    // box is centred in the 700-pixel width.
    return Picture(700, 460, Qt::white, [&](QPainter& p, const QRectF& box) {
        if (underground) {
            p.fillRect(box, QColor(95, 68, 45));
        } else {
            paint::Sky(p, box, QColor(130, 185, 230), QColor(225, 240, 250));
            paint::Hills(p, box, 300, 30, 2, 0.3, QColor(110, 160, 90), QColor(150, 190, 130));
        }
        s.draw(p, QRectF(190, 40, 320, 380));
    });
}

} // namespace

void WriteForestStoreys(const TitleDir& title) {
    title.Save(Picture(kForestW, kForestH, Qt::white, Forest), "obr/les/patra.jpg");
    title.Save(Picture(kForestW, kForestH, Qt::white, Soil), "obr/les/podzemi.jpg");
    // The key bands use the same constants as the picture, so a pixel's key colour tells which
    // storey lies under it.
    title.Save(Key({{0, QColor(255, 255, 255)},
                    {kTreeTop, QColor(0, 150, 0)},
                    {kShrubTop, QColor(150, 200, 0)},
                    {kHerbTop, QColor(255, 230, 0)},
                    {kMossTop, QColor(150, 100, 50)}}),
               "obr/les/patra-klic.bmp");
    title.Save(Key({{0, QColor(255, 255, 255)},
                    {kLitterTop, QColor(255, 128, 0)},
                    {kHumusTop, QColor(128, 64, 0)},
                    {kSubsoilTop, QColor(255, 200, 128)},
                    {kRockTop, QColor(128, 128, 128)}}),
               "obr/les/podzemi-klic.bmp");

    // Every specimen, 1 to 6, gets a thumbnail, a card, two photographs and a reference picture.
    for (const Specimen& s : kSpecimens) {
        const QString id = QString::fromUtf8(s.id);
        // Specimens on white: the player makes the corner colour transparent.
        title.Save(
            Picture(80, 80, Qt::white,
                    [&](QPainter& p, const QRectF& b) { s.draw(p, b.adjusted(4, 4, -4, -4)); }),
            "obr/les/z" + id + ".bmp");
        title.Save(Card(s, 300, 110), "obr/les/popis" + id + ".png");
        // Chosen by id: 5 and 6 are the soil dwellers, the earthworm and the beetle.
        const bool underground = id == "5" || id == "6";
        title.Save(Photograph(s, underground), "velkeobr/les/" + id + ".jpg");
        // The same photograph is written a second time under another folder and name.
        title.Save(Photograph(s, underground), "velkeobr/ll" + id + ".jpg");
        // The reference picture of the detail view: a strip of two cards, cut by `posun`.
        title.Save(Picture(300, 240, Qt::transparent,
                           [&](QPainter& p, const QRectF&) {
                               // The strip is 240 tall: this card at 0, a 10-pixel gap, then a
                               // second card at 120, and 10 pixels below it.
                               p.drawImage(0, 0, Card(s, 300, 110));
                               // The lower card is always the first specimen, the oak, whichever
                               // specimen is on top.
                               p.drawImage(0, 120, Card(kSpecimens[0], 300, 110));
                           }),
                   "obr/les/reference" + id + ".png");
    }

    // The magnifier: a dim backdrop over the forest and a wooden frame around the photo box.
    title.Save(Picture(790, 560, QColor(10, 25, 15, 190), [](QPainter&, const QRectF&) {}),
               "obr/les/mlici.png");
    // The 10-pixel pen is centred on a rectangle inset by 5, so the frame's outer edge reaches the
    // image border. A thin light line is inset 10 pixels inside it.
    title.Save(Picture(752, 497, Qt::transparent,
                       [](QPainter& p, const QRectF& box) {
                           p.setPen(QPen(QColor(120, 80, 40), 10));
                           p.setBrush(Qt::NoBrush);
                           p.drawRoundedRect(box.adjusted(5, 5, -5, -5), 8, 8);
                           p.setPen(QPen(QColor(230, 200, 140), 2));
                           p.drawRoundedRect(box.adjusted(10, 10, -10, -10), 4, 4);
                       }),
               "obr/les/ramecek.png");
    // The magnifier icon that settled specimens carry in their right margin.
    title.Save(Picture(15, 15, Qt::transparent,
                       [](QPainter& p, const QRectF&) {
                           // A 9-pixel lens at the top left and a handle running to the
                           // bottom-right corner of the 15-pixel icon.
                           p.setPen(QPen(QColor(40, 40, 40), 2));
                           p.setBrush(QColor(220, 240, 255));
                           p.drawEllipse(QRectF(1, 1, 9, 9));
                           p.drawLine(QPointF(9, 9), QPointF(14, 14));
                       }),
               "bitm/ikonkaurc.gif");
}
