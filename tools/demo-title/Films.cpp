#include "Films.h"

#include "swf-writer/SwfBuilder.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using movie::ColorTransform;
using movie::ShapeWriter;
using movie::SwfBuilder;

// The film's chapters: the frame where each label appears (the film page's buttons jump just
// past these frames) and its text.
struct Chapter {
    int frame;
    const char* label;
    const char* text;
};
constexpr Chapter kChapters[] = {{58, "pramen", "1. Pramen"},
                                 {112, "hornitok", "2. Horní tok"},
                                 {358, "strednitok", "3. Střední tok"},
                                 {402, "dolnitok", "4. Dolní tok"},
                                 {458, "luzniles", "5. Lužní les"}};
constexpr int kFilmFrames = 520;

void Save(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The river's middle line across the stage, from the spring at the top left to the bottom right.
QPointF RiverAt(double t) {
    return {40 + t * 600, 120 + t * 230 + std::sin(t * 7) * 25};
}

// Sounds are made here, note by note: a sine that starts at once and fades away.
std::vector<int16_t> Note(double hz, double seconds, int rate, double volume, double slide = 0) {
    std::vector<int16_t> out;
    const int n = static_cast<int>(seconds * rate);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        phase += 2 * M_PI * (hz + slide * t) / rate;
        const double fade = std::exp(-4.0 * t / seconds) * std::min(1.0, i / 40.0);
        out.push_back(static_cast<int16_t>(std::lround(32767 * volume * fade * std::sin(phase))));
    }
    return out;
}

void Append(std::vector<int16_t>& to, const std::vector<int16_t>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The drop lands in the water: a short note sliding down.
uint16_t Plink(SwfBuilder& b) {
    return b.DefineSound({3, 22050, true, 1}, movie::PcmBytes(Note(1400, 0.15, 22050, 0.5, -4000)));
}

// A new chapter: three notes rising.
uint16_t Chime(SwfBuilder& b) {
    std::vector<int16_t> notes;
    for (double hz : {523.25, 659.25, 783.99})
        Append(notes, Note(hz, 0.2, 22050, 0.35));
    return b.DefineSound({3, 22050, true, 1}, movie::PcmBytes(notes));
}

// The film's opening tune, as the stream of its first two seconds: one block a frame.
constexpr int kTuneRate = 11025, kTuneFrames = 50;
std::vector<int16_t> Tune() {
    std::vector<int16_t> tune;
    for (double hz : {392.0, 440.0, 493.88, 587.33, 493.88, 440.0, 392.0, 392.0})
        Append(tune, Note(hz, 0.25, kTuneRate, 0.3));
    tune.resize(size_t{kTuneFrames} * kTuneRate / 25);
    return tune;
}

uint16_t Landscape(SwfBuilder& b) {
    ShapeWriter s;
    QPainterPath sky;
    sky.addRect(0, 0, 640, 360);
    s.AddPath(sky,
              s.AddGradientFill(false, QRectF(0, 0, 640, 220),
                                {{0, QColor(120, 180, 230)}, {1, QColor(226, 240, 250)}}, true),
              0);
    QPainterPath hills;
    hills.moveTo(0, 150);
    hills.quadTo(120, 60, 230, 140);
    hills.quadTo(330, 90, 440, 150);
    hills.quadTo(560, 100, 640, 160);
    hills.lineTo(640, 360);
    hills.lineTo(0, 360);
    hills.closeSubpath();
    s.AddPath(hills,
              s.AddGradientFill(false, QRectF(0, 100, 640, 260),
                                {{0, QColor(120, 170, 90)}, {1, QColor(60, 120, 60)}}, true),
              s.AddLineStyle(1.5, QColor(50, 100, 50)));
    // The river widens as it goes: an outline along its middle line, out one bank and back.
    QPainterPath river;
    const int steps = 40;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const QPointF p = RiverAt(t);
        const QPointF bank(0, 3 + t * 34);
        i == 0 ? river.moveTo(p - bank) : river.lineTo(p - bank);
    }
    for (int i = steps; i >= 0; --i) {
        const double t = double(i) / steps;
        river.lineTo(RiverAt(t) + QPointF(0, 3 + t * 34));
    }
    river.closeSubpath();
    s.AddPath(river,
              s.AddGradientFill(false, QRectF(0, 0, 640, 360),
                                {{0, QColor(90, 160, 220)}, {1, QColor(40, 100, 170)}}),
              s.AddLineStyle(1, QColor(30, 80, 140)));
    // Trees of the floodplain forest at the lower right.
    const int crown = s.AddSolidFill(QColor(40, 110, 50));
    for (int i = 0; i < 6; ++i) {
        QPainterPath tree;
        tree.addEllipse(QPointF(430 + i * 36, 240 - (i % 2) * 14), 16, 22);
        s.AddPath(tree, crown, 0);
    }
    return b.DefineShape(s);
}

uint16_t Sun(SwfBuilder& b) {
    ShapeWriter s;
    QPainterPath disc;
    disc.addEllipse(QPointF(0, 0), 30, 30);
    s.AddPath(disc,
              s.AddGradientFill(true, QRectF(-30, -30, 60, 60),
                                {{0, QColor(255, 250, 200)}, {1, QColor(255, 200, 60, 0)}}),
              0);
    return b.DefineShape(s);
}

// A short white wave crest; the wave sprite runs it downstream and lets it fade.
uint16_t WaveSprite(SwfBuilder& b) {
    ShapeWriter s;
    QPainterPath crest;
    crest.moveTo(-8, 0);
    crest.quadTo(0, -4, 8, 0);
    s.AddPath(crest, 0, s.AddLineStyle(1.5, QColor(235, 245, 255)));
    const uint16_t crestId = b.DefineShape(s);
    SwfBuilder wave(0, 0, 0);
    const int frames = 30;
    for (int f = 0; f < frames; ++f) {
        QTransform m = QTransform::fromTranslate(f * 3.0, f * 1.2);
        ColorTransform fade;
        fade.Mul[3] = float(std::sin(M_PI * f / frames));
        if (f == 0)
            wave.Place(1, crestId, m, fade);
        else
            wave.Move(1, m, fade);
        wave.ShowFrame();
    }
    return b.DefineSprite(wave);
}

uint16_t Drop(SwfBuilder& b, QColor colour, double size) {
    ShapeWriter s;
    QPainterPath drop;
    drop.moveTo(0, -size);
    drop.quadTo(size * 0.9, size * 0.2, 0, size * 0.7);
    drop.quadTo(-size * 0.9, size * 0.2, 0, -size);
    s.AddPath(drop, s.AddSolidFill(colour), 0);
    return b.DefineShape(s);
}

uint16_t Leaf(SwfBuilder& b) {
    ShapeWriter s;
    QPainterPath leaf;
    leaf.moveTo(-12, 0);
    leaf.quadTo(0, -8, 12, 0);
    leaf.quadTo(0, 8, -12, 0);
    s.AddPath(leaf, s.AddSolidFill(QColor(200, 140, 40)), s.AddLineStyle(1, QColor(120, 80, 20)));
    return b.DefineShape(s);
}

// A chapter's caption: a card with the chapter's name in static text of an embedded font, as a
// button that lights up under the pointer and plays the film on when clicked.
uint16_t ChapterCard(SwfBuilder& b, uint16_t font, const char* text) {
    auto card = [&b](QColor fill) {
        ShapeWriter s;
        QPainterPath box;
        box.addRoundedRect(QRectF(0, 0, 230, 44), 12, 12);
        s.AddPath(box, s.AddSolidFill(fill), s.AddLineStyle(2, QColor(29, 78, 117)));
        return b.DefineShape(s);
    };
    const uint16_t up = card(QColor(255, 255, 255, 200)), over = card(QColor(255, 244, 200, 230));
    const uint16_t name =
        b.DefineText(font, QString::fromUtf8(text), 24, QColor(29, 78, 117), QPointF(16, 31));
    using movie::ButtonRecord;
    return b.DefineButton({{ButtonRecord::Up, up},
                           {ButtonRecord::Over | ButtonRecord::Down | ButtonRecord::Hit, over},
                           {ButtonRecord::Up | ButtonRecord::Over | ButtonRecord::Down, name,
                            QTransform(), std::nullopt, 2}},
                          {{movie::Release, {{movie::ActionKind::Play}}}});
}

QByteArray RiverFilm() {
    SwfBuilder b(640, 360, 25);
    b.Background(QColor(40, 90, 140));
    const uint16_t land = Landscape(b), sun = Sun(b), wave = WaveSprite(b);
    const uint16_t drop = Drop(b, QColor(60, 140, 220), 7), leaf = Leaf(b);
    const uint16_t plink = Plink(b), chime = Chime(b);
    movie::SoundInfo once;
    once.NoMultiple = true;
    const std::vector<int16_t> tune = Tune();
    constexpr int kTuneBlock = kTuneRate / 25;
    b.StreamHead({3, kTuneRate, true, 1}, kTuneBlock);
    QString letters;
    for (const Chapter& c : kChapters)
        for (const QChar ch : QString::fromUtf8(c.text))
            if (!letters.contains(ch)) letters += ch;
    QFont face("DejaVu Sans");
    face.setBold(true);
    const uint16_t font = b.DefineFont(face, letters);
    uint16_t cards[std::size(kChapters)];
    for (size_t i = 0; i < std::size(kChapters); ++i)
        cards[i] = ChapterCard(b, font, kChapters[i].text);

    constexpr uint16_t kLand = 1, kSun = 2, kWaves = 10, kLeaf = 30, kDrop = 31, kCard = 40;
    constexpr int kWaveCount = 12;
    for (int f = 0; f < kFilmFrames; ++f) {
        const double t = double(f) / kFilmFrames;
        if (f < kTuneFrames) {
            const auto from = tune.begin() + f * kTuneBlock;
            b.StreamBlock(movie::PcmBytes(std::vector<int16_t>(from, from + kTuneBlock)));
        }
        if (f == 0) {
            b.Place(kLand, land);
            // Waves start one after another, so the river flows all the time.
            for (int w = 0; w < kWaveCount; ++w)
                b.Place(kWaves + w, wave,
                        QTransform::fromTranslate(RiverAt(w / 12.0).x(), RiverAt(w / 12.0).y()));
        }
        // The sun climbs and glows brighter and dimmer.
        ColorTransform glow;
        glow.Mul[3] = float(0.75 + 0.25 * std::sin(f * 0.08));
        const QTransform sunAt = QTransform::fromTranslate(560, 80 - 40 * t);
        f == 0 ? b.Place(kSun, sun, sunAt, glow) : b.Move(kSun, sunAt, glow);
        // A leaf floats down the river, turning.
        QTransform leafAt = QTransform::fromTranslate(RiverAt(t).x(), RiverAt(t).y());
        leafAt.rotate(std::sin(f * 0.1) * 40);
        f == 0 ? b.Place(kLeaf, leaf, leafAt) : b.Move(kLeaf, leafAt);
        // A drop falls from the sky into the spring every two seconds.
        const int phase = f % 50;
        if (phase == 0) b.Place(kDrop, drop, QTransform::fromTranslate(60, 0));
        if (phase > 0 && phase < 30) {
            const double fall = phase / 30.0;
            b.Move(kDrop, QTransform::fromTranslate(60, 10 + 110 * fall * fall));
        }
        if (phase == 30) {
            b.Remove(kDrop);
            b.StartSound(plink);
        }
        for (size_t i = 0; i < std::size(kChapters); ++i) {
            if (kChapters[i].frame != f) continue;
            b.Label(kChapters[i].label);
            b.StartSound(chime, once);
            // A depth takes a new character only once the old one is removed.
            if (i > 0) b.Remove(kCard);
            b.Place(kCard, cards[i], QTransform::fromTranslate(16, 300));
        }
        b.ShowFrame();
    }
    return b.Finish('C');
}

QByteArray FallingDrop() {
    SwfBuilder b(120, 120, 12);
    b.Background(QColor(232, 244, 250));
    ShapeWriter water;
    QPainterPath surface;
    surface.addEllipse(QPointF(60, 96), 50, 10);
    water.AddPath(surface, water.AddSolidFill(QColor(40, 130, 200, 140)), 0);
    const uint16_t pool = b.DefineShape(water);
    const uint16_t drop = Drop(b, QColor(40, 130, 200), 10);
    // The ripple spreads and fades as a shape tween: a small bright ring into a wide faint one.
    ShapeWriter small, wide;
    QPainterPath circle;
    circle.addEllipse(QPointF(60, 96), 10, 3);
    small.AddPath(circle, 0, small.AddLineStyle(1.5, QColor(255, 255, 255)));
    circle.clear();
    circle.addEllipse(QPointF(60, 96), 55, 12);
    wide.AddPath(circle, 0, wide.AddLineStyle(0.5, QColor(255, 255, 255, 0)));
    const uint16_t ripple = b.DefineMorphShape(small, wide);
    const uint16_t plink = Plink(b);
    b.Place(1, pool);
    for (int f = 0; f < 24; ++f) {
        if (f < 14) {
            const double fall = f / 13.0;
            const QTransform at = QTransform::fromTranslate(60, 12 + 80 * fall * fall);
            f == 0 ? b.Place(2, drop, at) : b.Move(2, at);
        } else {
            if (f == 14) {
                b.Remove(2);
                b.StartSound(plink);
            }
            f == 14 ? b.Place(3, ripple) : b.Move(3, {}, std::nullopt, (f - 14) / 9.0);
            if (f == 23) b.Remove(3);
        }
        b.ShowFrame();
    }
    return b.Finish('F');
}

} // namespace

void WriteFilms(const TitleDir& title) {
    QDir().mkpath(title.Path("media"));
    Save(title.Path("media/film.swf"), RiverFilm());
    Save(title.Path("media/kapka.swf"), FallingDrop());
}
