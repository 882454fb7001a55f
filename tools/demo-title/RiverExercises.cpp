// The pictures of the placement exercises at the end of the title: the floodplain with its colour
// key and specimens, the floodplain answer slots, the upper course in three columns, the spring
// question, the rivers of the continents, the spring and mouth of a river, and the relation grid
// of the middle course. Positions here match the exercise pages of demo/media/defin1.htm: the
// colour keys and the answer pictures must cover exactly what the page lines name.
#include "Animals.h"
#include "Controls.h"
#include "Pages.h"
#include "Paint.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainterPath>
#include <array>
#include <functional>
#include <vector>

namespace {

// Draws the pictures for the river placement exercises and saves each one through TitleDir::Save
// under obr/cviceni. Each exercise has a writer, and WriteRiverExercises at the end calls them
// all. A writer usually builds one background, saves it, then paints answers onto a copy and saves
// the cards that go with it. The colour keys are flat-colour images that reuse the same rectangles
// or polygons as the drawn pictures. No writer reads another writer's output image, so the order
// in WriteRiverExercises only sets the order in which files are saved.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
const QColor kInk(29, 78, 117);

// Every Czech string in this file goes through here, so the UTF-8 source literals keep their
// accented letters.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The exercise pages' background: pale paper between the dark title and navigation bands.
QImage Paper() {
    QImage image = paint::Blank(kWidth, kHeight, Qt::white);
    QPainter painter;
    paint::Begin(painter, image);
    QLinearGradient paper(0, 0, 0, kHeight);
    paper.setColorAt(0, QColor(236, 244, 238));
    paper.setColorAt(1, QColor(214, 230, 222));
    painter.fillRect(image.rect(), paper);
    // The dark bands cover y 0..60 and 712..768, which leaves 61..711 for the exercise pictures.
    painter.fillRect(QRectF(0, 0, kWidth, 60), QColor(22, 62, 100));
    painter.fillRect(QRectF(0, 712, kWidth, 56), QColor(22, 62, 100));
    // The shared controls put the stay-on-top label over this pin.
    painter.drawImage(918, 18, PinButton());
    return image;
}

// By default the text is bold, centred and wrapped inside box; callers that left-align pass their
// own flags, and the legend and stamp captions also turn bold off.
void Text(QPainter& painter, const QRectF& box, const QString& text, double size,
          QColor colour = kInk, int flags = Qt::AlignCenter | Qt::TextWordWrap, bool bold = true) {
    painter.setFont(paint::Font(size, bold));
    painter.setPen(colour);
    painter.drawText(box, flags, text);
}

// A name card of the given size with a drawing on its left (or none).
using Drawing = std::function<void(QPainter&, const QRectF&)>;
// The frame is inset by one pixel so the 2-pixel pen stays inside the image. Without a drawing,
// the text takes the whole card minus a 6-pixel margin.
QImage NameCard(int w, int h, const QString& name, const Drawing& drawing = {},
                QColor fill = QColor(255, 252, 238)) {
    QImage image = paint::Blank(w, h);
    QPainter painter;
    paint::Begin(painter, image);
    painter.setPen(QPen(kInk, 2));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 8, 8);
    QRectF text(6, 2, w - 12, h - 4);
    if (drawing) {
        // The drawing is a square no taller than the card minus 6 and no wider than 40% of it. For
        // a 130 x 40 card that gives min(34, 52) = 34, and the text then starts at x 42.
        const double side = std::min(h - 6.0, w * 0.4);
        drawing(painter, QRectF(4, (h - side) / 2, side, side));
        text.setLeft(side + 8);
    }
    // Cards up to 60 pixels high get 13-point text and taller ones 12-point. Every card made here
    // is 40 high, so all of them get 13.
    Text(painter, text, name, h > 60 ? 12 : 13);
    return image;
}

// ------------------------------------------------------------ the floodplain with its key

// The forest picture stands at 40,90 and is 600 x 400; its four zones from the river outwards.
const QRectF kForest(40, 90, 600, 400);
// Zone z of the key covers page x 40+150z to 190+150z across the forest's full height. For
// example, a click at page (400, 200) falls in (400-40)/150 = 2.4, which is zone 2, red.
const std::array<QColor, 4> kZoneKey = {QColor(0, 0, 255), QColor(0, 255, 0), QColor(255, 0, 0),
                                        QColor(255, 255, 0)};

// The picture is drawn in its own 600 x 400 coordinates; the page offset is kForest. SlotSection
// draws it again instead of keeping this image, and each call starts from a new paint::Random(71).
QImage FloodplainForest() {
    QImage image = paint::Blank(600, 400, Qt::white);
    QPainter painter;
    paint::Begin(painter, image);
    paint::Random random(71);
    paint::Sky(painter, QRectF(0, 0, 600, 140), QColor(120, 180, 230), QColor(220, 236, 246));
    const QColor ground[] = {QColor(60, 130, 190), QColor(140, 190, 110), QColor(90, 140, 70),
                             QColor(180, 200, 90)};
    // The four ground strips are 150 wide each, the same widths FloodplainKey uses, so a colour in
    // the key lines up with the strip drawn under it.
    for (int z = 0; z < 4; ++z)
        painter.fillRect(QRectF(150 * z, 140, 150, 260), ground[z]);
    paint::Ripples(painter, QRectF(0, 160, 150, 220), 14, random);
    for (int i = 0; i < 3; ++i)
        paint::Willow(painter, QPointF(175 + 45 * i, 300 + 25 * (i % 2)), 150);
    for (int i = 0; i < 3; ++i)
        paint::DeciduousTree(painter, QPointF(330 + 45 * i, 290 + 30 * (i % 2)), 190,
                             QColor(50, 110, 50), random);
    paint::GrassTufts(painter, QRectF(450, 160, 150, 230), 30, QColor(110, 160, 60), random);
    paint::Flowers(painter, QRectF(455, 200, 140, 190), 16, random);
    const char* zones[] = {"řeka", "měkký luh", "tvrdý luh", "louka"};
    for (int z = 0; z < 4; ++z)
        paint::HaloText(painter, QRectF(150 * z, 372, 150, 24), Qt::AlignCenter, U(zones[z]),
                        paint::Font(15, true), Qt::white);
    return image;
}

// The key: each zone in its flat colour at page coordinates, black elsewhere.
QImage FloodplainKey() {
    // The key is page-sized RGB32 with no alpha and is drawn with a plain QPainter. Each zone is
    // an axis-aligned fill in one exact colour, and it is saved as BMP so that no lossy
    // compression shifts those colours.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    for (int z = 0; z < 4; ++z)
        painter.fillRect(QRectF(kForest.left() + 150 * z, kForest.top(), 150, 400), kZoneKey[z]);
    return image;
}

// Each specimen gets an 80 x 70 tile with its drawing inset 2 pixels on every side.
QImage Specimen(const Drawing& drawing) {
    QImage image = paint::Blank(80, 70);
    QPainter painter;
    paint::Begin(painter, image);
    drawing(painter, QRectF(2, 2, 76, 66));
    return image;
}

// The drop place is 98 x 70, wider than the 80 x 70 specimen tiles.
QImage DashedPlace() {
    QImage image = paint::Blank(98, 70);
    QPainter painter;
    paint::Begin(painter, image);
    painter.setPen(QPen(QColor(29, 78, 117, 140), 2, Qt::DashLine));
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.drawRoundedRect(QRectF(2, 2, 94, 66), 8, 8);
    return image;
}

void WriteFloodplain(const TitleDir& title) {
    title.Save(FloodplainForest(), "obr/cviceni/luh.jpg");
    title.Save(FloodplainKey(), "obr/cviceni/luh_klic.bmp");
    title.Save(DashedPlace(), "obr/cviceni/misto.png");
    paint::Random random(5);
    // The oak and flower lambdas capture the local random by reference. They draw in list order,
    // so moving an entry changes what those two specimens look like.
    const std::vector<std::pair<const char*, Drawing>> specimens = {
        {"kachna", [](QPainter& p, const QRectF& b) { animals::Duck(p, b); }},
        {"vrba",
         [](QPainter& p, const QRectF& b) {
             paint::Willow(p, {b.center().x(), b.bottom()}, b.height());
         }},
        {"dub",
         [&](QPainter& p, const QRectF& b) {
             paint::DeciduousTree(p, {b.center().x(), b.bottom()}, b.height(), QColor(50, 110, 50),
                                  random);
         }},
        {"kvetiny", [&](QPainter& p, const QRectF& b) { paint::Flowers(p, b, 9, random); }},
        {"bobr", [](QPainter& p, const QRectF& b) { animals::Beaver(p, b); }},
        {"volavka", [](QPainter& p, const QRectF& b) { animals::Heron(p, b); }},
        {"zaba", [](QPainter& p, const QRectF& b) { animals::Frog(p, b); }},
    };
    // Each file is named luh_ followed by the entry's name, so the names must stay unique.
    for (const auto& [name, drawing] : specimens)
        title.Save(Specimen(drawing), U("obr/cviceni/luh_") + U(name) + ".png");
}

// ------------------------------------------------------------ the floodplain answer slots

// Six slots of 130 x 40 on the cross-section at 40,90: 1 in the river, 2 and 3 in the soft
// floodplain, 4 and 5 in the hard one, 6 on the meadow.
const std::array<QPoint, 6> kSlots = {QPoint(50, 300),  QPoint(195, 250), QPoint(195, 330),
                                      QPoint(345, 250), QPoint(345, 330), QPoint(495, 300)};

// The slots are drawn in picture coordinates, which are page coordinates minus kForest's top-left.
// Slot 1 at page (50, 300) becomes (10, 210) and ends at x 140, inside the river strip 0..150.
QImage SlotSection() {
    QImage image = FloodplainForest();
    QPainter painter;
    paint::Begin(painter, image);
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        // With the 40,90 offset, every slot fits inside its strip: slot 2 spans 155..285 of
        // 150..300, slot 4 spans 305..435 of 300..450, and slot 6 spans 455..585 of 450..600.
        const QRectF slot(kSlots[i].x() - kForest.left(), kSlots[i].y() - kForest.top(), 130, 40);
        painter.setPen(QPen(Qt::white, 2, Qt::DashLine));
        painter.setBrush(QColor(255, 255, 255, 110));
        painter.drawRoundedRect(slot, 8, 8);
        Text(painter, slot.adjusted(4, 0, 0, 0), QString::number(i + 1), 14, kInk,
             Qt::AlignLeft | Qt::AlignVCenter);
    }
    return image;
}

void WriteFloodplainSlots(const TitleDir& title) {
    title.Save(SlotSection(), "obr/cviceni/luh_rez.jpg");
    // karta1..karta6 follow this order. Each card is 130 x 40, the same size as the slot numbered
    // the same.
    const char* names[] = {"stulík žlutý", "vrba bílá", "topol černý",
                           "dub letní",    "jasan",     "kopretina"};
    for (int i = 0; i < 6; ++i)
        title.Save(NameCard(130, 40, U(names[i])),
                   "obr/cviceni/karta" + QString::number(i + 1) + ".png");
}

// ------------------------------------------------------------ the upper course in three columns

// Columns of 230 x 266 at 165,139, 395,139 and 625,139; "obr2" shows them finished.
const QRectF kColumns(165, 139, 690, 266);
// These positions are inside the 690 x 266 crop taken at kColumns, not on the page. The 100 x 80
// cards land two per column: x 10..110 and 120..220 in column 0..230, 240..340 and 350..450 in
// 230..460, 470..570 and 580..680 in 460..690.
const std::array<QPoint, 6> kUpperPlaces = {QPoint(10, 40),   QPoint(120, 160), QPoint(240, 40),
                                            QPoint(350, 160), QPoint(470, 40),  QPoint(580, 160)};

QImage UpperBackground() {
    QImage image = Paper();
    QPainter painter;
    paint::Begin(painter, image);
    const char* heads[] = {"Ve vodě", "Na kamenech u vody", "Ve vzduchu nad vodou"};
    const QColor fills[] = {QColor(170, 210, 235), QColor(205, 200, 185), QColor(225, 238, 250)};
    for (int c = 0; c < 3; ++c) {
        const QRectF column(kColumns.left() + 230 * c, kColumns.top(), 230, 266);
        painter.setPen(QPen(Qt::white, 3));
        painter.setBrush(fills[c]);
        painter.drawRect(column.adjusted(2, 2, -2, -2));
        // The headings sit at y 100..134, above the columns' top at 139, so the answer crop of
        // kColumns leaves them out.
        Text(painter, QRectF(column.left(), 100, 230, 34), U(heads[c]), 17);
    }
    return image;
}

// The list is built once and returned by reference. Its index i gives both the file horni(i+1) and
// the place kUpperPlaces[i], so the column an animal lands in depends on its place in this list.
const std::vector<std::pair<const char*, Drawing>>& UpperAnimals() {
    static const std::vector<std::pair<const char*, Drawing>> list = {
        {"pstruh", [](QPainter& p, const QRectF& b) { animals::Trout(p, b); }},
        {"rak", [](QPainter& p, const QRectF& b) { animals::Crayfish(p, b); }},
        {"skorec", [](QPainter& p, const QRectF& b) { animals::Dipper(p, b); }},
        {"vydra", [](QPainter& p, const QRectF& b) { animals::Otter(p, b); }},
        {"vážka", [](QPainter& p, const QRectF& b) { animals::Dragonfly(p, b); }},
        {"ledňáček", [](QPainter& p, const QRectF& b) { animals::Kingfisher(p, b); }},
    };
    return list;
}

// The drawing gets the upper 80 x 50 of the card and the name the 20-pixel band below it, from y
// 56.
QImage AnimalCard(const char* name, const Drawing& drawing) {
    QImage image = paint::Blank(100, 80);
    QPainter painter;
    paint::Begin(painter, image);
    paint::Card(painter, QRectF(2, 2, 94, 74));
    drawing(painter, QRectF(10, 6, 80, 50));
    Text(painter, QRectF(2, 56, 96, 20), U(name), 12);
    return image;
}

void WriteUpperCourse(const TitleDir& title) {
    const QImage background = UpperBackground();
    title.Save(background, "obr/cviceni/horni.jpg");
    // The answer picture is only the three columns. It is cut from the background before any card
    // is painted, so the saved horni.jpg stays empty.
    QImage answers = background.copy(kColumns.toRect());
    QPainter painter;
    paint::Begin(painter, answers);
    for (std::size_t i = 0; i < UpperAnimals().size(); ++i) {
        const auto& [name, drawing] = UpperAnimals()[i];
        const QImage card = AnimalCard(name, drawing);
        title.Save(card, "obr/cviceni/horni" + QString::number(i + 1) + ".png");
        // Each card is saved as its own file and also painted at its answer place, so both show
        // the same drawing.
        painter.drawImage(kUpperPlaces[i], card);
    }
    // Painting must end before the answers image is handed to Save.
    painter.end();
    title.Save(answers, "obr/cviceni/horni_reseni.png");
}

// ------------------------------------------------------------ the spring question

// Questions at 40,200, 40,340 and 40,480 (their answers in the 400 x 40 band above each), target
// boxes of 180 x 40 at 500,180, 500,320 and 500,460; the stamp for a solved box at 780,120.
constexpr int kQuestionTops[] = {200, 340, 480};

QImage SpringBackground() {
    QImage image = Paper();
    QPainter painter;
    paint::Begin(painter, image);
    // Each box is centred on its question's top line, so a top of 200 gives the box 180..220.
    for (int top : kQuestionTops) {
        painter.setPen(QPen(kInk, 2, Qt::DashLine));
        painter.setBrush(QColor(255, 255, 255, 150));
        painter.drawRoundedRect(QRectF(500, top - 20, 180, 40), 8, 8);
    }
    // The stamp: what a solved box looks like.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 160, 80));
    painter.drawRoundedRect(QRectF(780, 120, 190, 50), 10, 10);
    Text(painter, QRectF(780, 120, 190, 50), U("✓ správně"), 20, Qt::white);
    Text(painter, QRectF(760, 80, 230, 36), U("Takhle se označí správná odpověď:"), 12, kInk,
         Qt::AlignLeft | Qt::TextWordWrap, false);
    return image;
}

void WriteSpring(const TitleDir& title) {
    const QImage background = SpringBackground();
    title.Save(background, "obr/cviceni/pramen.jpg");
    // The background has already been saved, so the answer text painted from here on only appears
    // in pramen_reseni.
    QImage answers = background;
    QPainter painter;
    paint::Begin(painter, answers);
    const char* texts[] = {"Pramen: voda vyvěrá z podzemí na povrch.",
                           "Prameniště: mokrá louka, kde vyvěrá mnoho pramenů.",
                           "Bystřina: mladý potok, který rychle teče z kopce."};
    // Each answer fills the 400 x 40 band just above its question, for example 160..200 for the
    // question at 200. It is written in green, left-aligned and wrapped.
    for (int i = 0; i < 3; ++i)
        Text(painter, QRectF(40, kQuestionTops[i] - 40, 400, 40), U(texts[i]), 14,
             QColor(40, 120, 60), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
    painter.end();
    title.Save(answers, "obr/cviceni/pramen_reseni.jpg");
    const char* cards[] = {"pramen", "prameniště", "bystřina"};
    for (int i = 0; i < 3; ++i)
        title.Save(NameCard(180, 40, U(cards[i])),
                   "obr/cviceni/pramen" + QString::number(i + 1) + ".png");
}

// ------------------------------------------------------------ the rivers of the continents

struct Continent {
    QPolygonF shape;
    QColor key;
};

// Returns a new vector on every call. DrawMap and the key both translate the same points by
// kMapAt, so each key colour covers exactly the drawn continent.
std::vector<Continent> Continents() {
    auto poly = [](std::initializer_list<QPointF> points) { return QPolygonF(points); };
    return {
        {poly({{90, 120}, {230, 100}, {270, 170}, {210, 240}, {160, 300}, {110, 230}}),
         QColor(255, 0, 0)}, // North America
        {poly({{180, 310}, {250, 320}, {270, 380}, {220, 470}, {190, 470}, {170, 380}}),
         QColor(0, 255, 0)}, // South America
        {poly({{330, 110}, {410, 100}, {420, 160}, {360, 190}, {320, 170}}),
         QColor(0, 0, 255)}, // Europe
        {poly({{330, 210}, {420, 200}, {450, 280}, {400, 390}, {360, 380}, {320, 280}}),
         QColor(255, 255, 0)}, // Africa
        {poly({{420, 100}, {600, 90}, {640, 180}, {560, 260}, {470, 240}, {430, 170}}),
         QColor(0, 255, 255)}, // Asia
        {poly({{540, 330}, {620, 320}, {640, 380}, {580, 410}, {530, 390}}),
         QColor(255, 0, 255)}, // Australia
    };
}

// The map lies at 40,80; labels name the river and point right at its continent.
const QPointF kMapAt(40, 80);

// The sea fills the 640 x 500 map area at kMapAt, and every continent is drawn over it with one
// land colour.
void DrawMap(QPainter& painter) {
    painter.fillRect(QRectF(kMapAt, QSizeF(640, 500)), QColor(120, 175, 220));
    painter.setPen(QPen(QColor(90, 120, 60), 2));
    painter.setBrush(QColor(170, 200, 120));
    for (const Continent& c : Continents())
        painter.drawPolygon(c.shape.translated(kMapAt));
}

struct RiverName {
    const char* name;
    QRect nameBox; // on the page: where the answer shows
};
// The boxes are in page coordinates. For example, the Dunaj box at 375..455, 212..232 lies inside
// Europe, whose points shifted by 40,80 span x 360..460 and y 180..270.
const std::array<RiverName, 8> kRivers = {{
    {"Dunaj", {375, 212, 80, 20}},
    {"Volha", {420, 190, 80, 20}},
    {"Nil", {420, 330, 60, 20}},
    {"Kongo", {370, 380, 70, 20}},
    {"Amazonka", {220, 440, 100, 20}},
    {"Mississippi", {150, 290, 110, 20}},
    {"Jang-c’-ťiang", {560, 260, 130, 20}},
    {"Murray", {590, 470, 80, 20}},
}};

// The label is a right-pointing pentagon with its tip at 139,15. The text box stops at x 116,
// before the slanted edges begin at 118.
QImage RiverLabel(const char* name) {
    QImage image = paint::Blank(140, 30);
    QPainter painter;
    paint::Begin(painter, image);
    painter.setPen(QPen(kInk, 2));
    painter.setBrush(QColor(255, 252, 238));
    painter.drawPolygon(QPolygonF(
        {QPointF(1, 1), QPointF(118, 1), QPointF(139, 15), QPointF(118, 29), QPointF(1, 29)}));
    Text(painter, QRectF(4, 1, 112, 28), U(name), 13);
    return image;
}

void WriteContinents(const TitleDir& title) {
    QImage background = Paper();
    QPainter painter;
    paint::Begin(painter, background);
    DrawMap(painter);
    painter.end();
    title.Save(background, "obr/cviceni/mapa.jpg");

    // The key is drawn with painter.begin, not paint::Begin, onto a black page-sized RGB32 image.
    // Anything outside the continents therefore reads as black.
    QImage key(kWidth, kHeight, QImage::Format_RGB32);
    key.fill(Qt::black);
    painter.begin(&key); // flat colours, no antialiasing
    // With no pen, each polygon is its key colour alone, without an outline in some other colour.
    painter.setPen(Qt::NoPen);
    for (const Continent& c : Continents()) {
        painter.setBrush(c.key);
        painter.drawPolygon(c.shape.translated(kMapAt));
    }
    painter.end();
    title.Save(key, "obr/cviceni/mapa_klic.png");

    // The map's river names are painted on a copy of the map background, over a mostly opaque
    // white box each, so the answer image shows the map underneath them.
    QImage names = background;
    paint::Begin(painter, names);
    for (const RiverName& r : kRivers) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 200));
        painter.drawRoundedRect(r.nameBox, 5, 5);
        Text(painter, r.nameBox, U(r.name), 12, QColor(20, 60, 140));
    }
    painter.end();
    title.Save(names, "obr/cviceni/mapa_nazvy.png");
    // reka(i+1) follows the order of kRivers, the same order used for the name boxes above.
    for (std::size_t i = 0; i < kRivers.size(); ++i)
        title.Save(RiverLabel(kRivers[i].name),
                   "obr/cviceni/reka" + QString::number(i + 1) + ".png");
}

// ------------------------------------------------------------ spring and mouth of one river

// The river runs from its spring (near 140,150) to its mouth in the sea (near 600,470).
void WriteSpringAndMouth(const TitleDir& title) {
    QImage background = Paper();
    QPainter painter;
    paint::Begin(painter, background);
    paint::Random random(9);
    const QRectF map(40, 80, 640, 500);
    painter.fillRect(map, QColor(170, 200, 120));
    painter.setClipRect(map); // the mountains spread wider than the box they are given
    paint::Mountains(painter, QRectF(40, 80, 300, 140), 200, QColor(130, 120, 110), random);
    painter.setClipping(false);
    painter.setBrush(QColor(90, 150, 210));
    painter.setPen(Qt::NoPen);
    // The sea fills the map's bottom-right corner, 560..680 by 470..580. The river's last point,
    // 600,480, lies inside it, so the river ends in the sea.
    painter.drawRect(QRectF(560, 470, 120, 110));
    paint::River(painter,
                 {QPointF(140, 150), QPointF(220, 240), QPointF(360, 280), QPointF(470, 400),
                  QPointF(600, 480)},
                 6, 30);
    painter.end();
    title.Save(background, "obr/cviceni/tok.jpg");
    QImage names = background;
    paint::Begin(painter, names);
    Text(painter, QRect(200, 140, 90, 24), U("pramen"), 15, kInk);
    Text(painter, QRect(560, 540, 100, 24), U("ústí"), 15, Qt::white);
    painter.end();
    title.Save(names, "obr/cviceni/tok_nazvy.png");

    // Builds its own painter and ends it before saving, then saves straight through the captured
    // title. It is called once, for the 120 x 120 ring whose 6-pixel pen stays inside a 108-pixel
    // circle.
    auto ring = [&](const char* name) {
        QImage image = paint::Blank(120, 120);
        QPainter p;
        paint::Begin(p, image);
        p.setPen(QPen(QColor(255, 210, 40), 6));
        p.drawEllipse(QRectF(6, 6, 108, 108));
        p.end();
        title.Save(image, name);
    };
    ring("obr/cviceni/kruh.png");
    QImage done = paint::Blank(220, 60);
    paint::Begin(painter, done);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 160, 80));
    painter.drawRoundedRect(QRectF(0, 0, 220, 60), 12, 12);
    Text(painter, QRectF(0, 0, 220, 60), U("Výborně!"), 24, Qt::white);
    painter.end();
    title.Save(done, "obr/cviceni/vyborne.png");
    title.Save(RiverLabel("pramen"), "obr/cviceni/stit_pramen.png");
    title.Save(RiverLabel("ústí"), "obr/cviceni/stit_usti.png");
}

// ------------------------------------------------------------ the relation grid

// 25 organisms of the middle course, card k of class k.
const std::array<const char*, 25> kOrganisms = {
    "řasy",     "rákos",   "leknín", "vrba",  "olše",   "perloočka", "jepice", "chrostík", "vážka",
    "komár",    "plž",     "škeble", "rak",   "pstruh", "plotice",   "štika",  "skokan",   "užovka",
    "ledňáček", "volavka", "kachna", "vydra", "bobr",   "hořavka",   "ondatra"};

// Each case builds its own Random inside the lambda. Every call therefore starts the same way, and
// the card drawn into the background matches the one saved as its own file.
Drawing OrganismDrawing(int k) {
    using animals::Trout;
    switch (k) {
    case 2:
        return [](QPainter& p, const QRectF& b) {
            paint::Random r(2);
            paint::Reeds(p, {b.center().x(), b.bottom()}, b.height(), 5, r);
        };
    case 3:
        return [](QPainter& p, const QRectF& b) {
            paint::WaterLily(p, b.center(), b.width() * 0.7, true);
        };
    case 4:
        return [](QPainter& p, const QRectF& b) {
            paint::Willow(p, {b.center().x(), b.bottom()}, b.height());
        };
    case 5:
        return [](QPainter& p, const QRectF& b) {
            paint::Random r(5);
            paint::DeciduousTree(p, {b.center().x(), b.bottom()}, b.height(), QColor(40, 100, 50),
                                 r);
        };
    case 9:
        return [](QPainter& p, const QRectF& b) { animals::Dragonfly(p, b); };
    case 12:
        return [](QPainter& p, const QRectF& b) { animals::Mussel(p, b); };
    case 13:
        return [](QPainter& p, const QRectF& b) { animals::Crayfish(p, b); };
    case 14:
    case 15:
    case 16:
    case 24:
        return [](QPainter& p, const QRectF& b) { Trout(p, b); };
    case 17:
        return [](QPainter& p, const QRectF& b) { animals::Frog(p, b); };
    case 19:
        return [](QPainter& p, const QRectF& b) { animals::Kingfisher(p, b); };
    case 20:
        return [](QPainter& p, const QRectF& b) { animals::Heron(p, b); };
    case 21:
        return [](QPainter& p, const QRectF& b) { animals::Duck(p, b); };
    case 22:
        return [](QPainter& p, const QRectF& b) { animals::Otter(p, b); };
    case 23:
    case 25:
        return [](QPainter& p, const QRectF& b) { animals::Beaver(p, b); };
    // Every k without a case comes here: 1, 6, 7, 8, 10, 11 and 18. Five 4-pixel dots zigzag 6
    // pixels above and below the middle; k 1 gets green dots and the others brown.
    default:
        return [k](QPainter& p, const QRectF& b) {
            // Small creatures: a few dots in the colour of the group.
            p.setPen(Qt::NoPen);
            p.setBrush(k == 1 ? QColor(60, 150, 60) : QColor(110, 90, 60));
            for (int i = 0; i < 5; ++i)
                p.drawEllipse(QPointF(b.left() + b.width() * (0.2 + 0.15 * i),
                                      b.center().y() + (i % 2 ? 6 : -6)),
                              4, 4);
        };
    }
}

// The card of organism k: a 72 x 72 tile with its drawing and its name.
QImage OrganismCard(int k) {
    // k must lie between 1 and 25, because the name is read from kOrganisms[k - 1].
    QImage card = paint::Blank(72, 72);
    QPainter painter;
    paint::Begin(painter, card);
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(QColor(255, 252, 238));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 71, 71), 6, 6);
    OrganismDrawing(k)(painter, QRectF(8, 4, 56, 46));
    // The name takes the 20-pixel band under the 56 x 46 drawing area.
    Text(painter, QRectF(1, 50, 70, 20), U(kOrganisms[k - 1]), 11);
    painter.end();
    return card;
}

// The grid at 48,96: cells of 80 x 79; the hatching picture over it starts transparent. The cards
// carry "stredni", so the player cuts each card out of the background at its home position and
// patches that spot with the 72 x 72 area at 294,99, which lies inside the grid's fourth cell: the
// cards are drawn into the background, and an empty home shows as an empty cell.
void WriteRelationGrid(const TitleDir& title) {
    QImage background = Paper();
    QPainter painter;
    paint::Begin(painter, background);
    painter.setPen(QPen(QColor(255, 255, 255), 1));
    painter.setBrush(QColor(190, 215, 200));
    // Cell n sits at column n % 5 and row n / 5, so the grid covers 48..448 by 96..491. Those 400
    // x 395 pixels are the size of sraf.png.
    for (int n = 0; n < 25; ++n)
        painter.drawRect(QRectF(48 + 80 * (n % 5), 96 + 79 * (n / 5), 80, 79));
    // The cards are seven to a row on a 76-pixel step, leaving 4-pixel gaps. For example, card 25
    // has (24 % 7, 24 / 7) = (3, 3), so it sits at 698,318, and the lowest row ends at y 390.
    for (int k = 1; k <= 25; ++k)
        painter.drawImage(QPointF(470 + 76 * ((k - 1) % 7), 90 + 76 * ((k - 1) / 7)),
                          OrganismCard(k));
    const std::pair<QColor, const char*> legend[] = {
        {QColor(144, 194, 49), "potrava: jeden druh se živí druhým"},
        {QColor(247, 212, 23), "úkryt: jeden druh žije v druhém nebo na něm"},
        {QColor(193, 130, 92), "soužití a soupeření"}};
    // Each swatch is 12 high at 520+30i and each text box is 28 high at 512+30i. Both are centred
    // on y 526+30i, so every swatch lines up with its text.
    for (int i = 0; i < 3; ++i) {
        painter.fillRect(QRectF(470, 520 + 30 * i, 30, 12), legend[i].first);
        Text(painter, QRectF(510, 512 + 30 * i, 480, 28), U(legend[i].second), 13, kInk,
             Qt::AlignLeft | Qt::AlignVCenter, false);
    }
    painter.end();
    title.Save(background, "obr/cviceni/mrizka.jpg");
    // The hatching image is the same size as the grid, 400 x 395.
    title.Save(paint::Blank(400, 395), "obr/cviceni/sraf.png");
    for (int k = 1; k <= 25; ++k)
        title.Save(OrganismCard(k), "obr/cviceni/org" + QString::number(k) + ".png");
    // The search appends its best layouts here; the file must exist.
    QFile log(title.Path("maxbodu.txt"));
    // Opening with WriteOnly would empty the file, so it is opened only when it does not exist
    // yet; lines appended earlier survive a rerun. If the open fails, nothing is created.
    if (!log.exists() && log.open(QIODevice::WriteOnly)) log.close();
}

} // namespace

// Saves the bare paper as a background of its own, then the pictures of each exercise in turn.
void WriteRiverExercises(const TitleDir& title) {
    title.Save(Paper(), "obr/cviceni/pozadi.jpg");
    WriteFloodplain(title);
    WriteFloodplainSlots(title);
    WriteUpperCourse(title);
    WriteSpring(title);
    WriteContinents(title);
    WriteSpringAndMouth(title);
    WriteRelationGrid(title);
}
