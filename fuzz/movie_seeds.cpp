// Writes the movie fuzz target's seeds: one small movie for each kind of character and tag the
// reader knows, so that fuzzing starts from every structure instead of finding each by chance.
//
//   movie_seeds DIR
#include "swf-writer/SwfBuilder.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainterPath>
#include <cstdio>

using movie::SwfBuilder;

namespace {

// A closed rectangle path with its corner at (x, y) and equal sides.
QPainterPath Square(double x, double y, double size) {
    QPainterPath p;
    p.addRect(x, y, size, size);
    return p;
}

// Registers a square with one solid fill and a black line style of width 1 in b's dictionary and
// returns the character id the builder gives it, for use with Place or inside a sprite.
uint16_t SquareShape(SwfBuilder& b, QColor colour, double size = 20) {
    movie::ShapeWriter s;
    s.AddPath(Square(0, 0, size), s.AddSolidFill(colour), s.AddLineStyle(1, Qt::black));
    return b.DefineShape(s);
}

// Two frames: a morph from a red square to a blue closed path with a curve, placed at depth 1, and
// then a move of that same depth, so a morph character and a later change to its placement are
// both in the seed.
QByteArray ShapeTween() {
    SwfBuilder b(64, 48, 12);
    movie::ShapeWriter start, end;
    start.AddPath(Square(0, 0, 10), start.AddSolidFill(Qt::red), start.AddLineStyle(1, Qt::black));
    QPainterPath round;
    round.moveTo(20, 20);
    round.quadTo(40, 10, 40, 30);
    round.lineTo(20, 40);
    round.lineTo(20, 20);
    end.AddPath(round, end.AddSolidFill(Qt::blue), end.AddLineStyle(3, Qt::white));
    const uint16_t tween = b.DefineMorphShape(start, end, true);
    b.Place(1, tween);
    b.ShowFrame();
    b.Move(1, {}, std::nullopt, 0.5);
    b.ShowFrame();
    return b.Finish();
}

// Two button definitions, one per form of DefineButton, so both kinds of button tag are in the
// seed. The first has separate up/hit and over/down records with press and release actions, and
// the second gets a colour transform. Frame actions and two frames are added as well.
QByteArray Buttons() {
    SwfBuilder b(64, 48, 12);
    const uint16_t up = SquareShape(b, Qt::gray, 30), over = SquareShape(b, Qt::yellow, 30);
    const uint16_t button = b.DefineButton(
        {{movie::ButtonRecord::Up | movie::ButtonRecord::Hit, up},
         {movie::ButtonRecord::Over | movie::ButtonRecord::Down, over, {}, std::nullopt, 2}},
        {{movie::Press, {movie::Action(movie::ActionKind::Play)}},
         {movie::Release, {movie::Action(movie::ActionKind::GotoFrame, 1)}}});
    // The state mask is given as a bare number, and false is passed as the last argument, unlike
    // the first button.
    const uint16_t old = b.DefineButton(
        {{0x0f, up}}, {{movie::Release, {movie::Action(movie::ActionKind::Stop)}}}, false);
    b.ButtonCxform(old, {});
    b.Place(1, button, QTransform::fromTranslate(5, 5));
    b.Place(2, old, QTransform::fromTranslate(35, 10));
    b.Actions({movie::Action(movie::ActionKind::Stop)});
    b.ShowFrame();
    b.ShowFrame();
    return b.Finish('C');
}

// A font holding only the glyphs of "Ab", and a static text that uses just those glyphs.
QByteArray StaticText() {
    SwfBuilder b(64, 48, 12);
    const uint16_t font = b.DefineFont(QFont("DejaVu Sans"), "Ab");
    b.Place(1, b.DefineText(font, "AbbA", 12, Qt::darkGreen, {2, 20}));
    b.ShowFrame();
    return b.Finish();
}

// A sprite whose two frames move a square, a label, a goto to that label in the next frame's
// actions, and a removal, so timeline control tags are in the seed.
QByteArray SpriteWithLabels() {
    SwfBuilder b(64, 48, 12);
    SwfBuilder inner(64, 48, 12);
    // The square is defined in the outer movie, and the sprite's own timeline refers to it by id.
    const uint16_t square = SquareShape(b, Qt::green);
    inner.Place(1, square);
    inner.ShowFrame();
    inner.Move(1, QTransform::fromTranslate(10, 0));
    inner.ShowFrame();
    const uint16_t sprite = b.DefineSprite(inner);
    b.Place(1, sprite, {}, std::nullopt, 0);
    b.Place(2, square, QTransform::fromTranslate(20, 20), std::nullopt, 3);
    b.Label("start");
    b.ShowFrame();
    b.Actions({movie::Action(movie::ActionKind::GotoLabel, 0, "start")});
    b.Remove(2);
    b.ShowFrame();
    return b.Finish('Z');
}

} // namespace

// Builds every seed before it writes any file. Exit status is 2 for a wrong argument count, 1 at
// the first file that cannot be written or is written short (earlier files stay), and 0 otherwise.
int main(int argc, char** argv) {
    // QFont, which StaticText uses, needs a QGuiApplication to exist first.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: movie_seeds DIR\n");
        return 2;
    }
    const std::pair<const char*, QByteArray> seeds[] = {{"tween.swf", ShapeTween()},
                                                        {"buttons.swf", Buttons()},
                                                        {"text.swf", StaticText()},
                                                        {"sprite.swf", SpriteWithLabels()}};
    for (const auto& [name, bytes] : seeds) {
        QFile out(QString::fromLocal8Bit(argv[1]) + "/" + name);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "movie_seeds: cannot write %s\n", name);
            return 1;
        }
    }
    return 0;
}
