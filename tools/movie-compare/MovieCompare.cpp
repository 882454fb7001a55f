// The player's side of the reference comparison (tools/movie-compare/compare):
//   movie-compare corpus DIR          writes the test movies (NAME.swf) into DIR
//   movie-compare render FILE FRAME OUT.png [over|down X Y]
//                                     draws a frame (from 0) at the stage's size on the movie's
//                                     background (white without one); a scripted movie is
//                                     played tick by tick to it. With a pointer state, the
//                                     button under the stage point (pixels) shows that state
//   movie-compare diff A.png B.png [OUT.png]
//                                     prints the mean difference of the channels (0 to 255) and
//                                     the share of pixels differing by more than 32 in a channel;
//                                     OUT shows where they differ (red: more than 32)
#include "movie/MovieReader.h"
#include "movie/MovieRenderer.h"
#include "movie/actions/Properties.h"
#include "movie/actions/Scene.h"
#include "swf-writer/SwfBuilder.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using movie::ActionWriter;
using movie::ShapeWriter;
using movie::SwfBuilder;
using movie::TextFieldSetup;
namespace act = movie::actions;

// Shared colours for the test movies; kInk is used for outlines and text.
const QColor kRed(220, 30, 30), kBlue(30, 40, 220), kGreen(20, 180, 60), kInk(29, 78, 117);

QPainterPath Rect(double x, double y, double w, double h) {
    QPainterPath p;
    p.addRect(x, y, w, h);
    return p;
}

// One frame with three paths on one shape: a red rectangle outlined by a 4-pixel black line style,
// then a disc and a bar with gradient fills, which pass 0 where the first path passes a line
// style.
void Shapes(SwfBuilder& b) {
    ShapeWriter s;
    s.AddPath(Rect(20, 20, 120, 80), s.AddSolidFill(kRed), s.AddLineStyle(4, Qt::black));
    QPainterPath disc;
    disc.addEllipse(QPointF(230, 70), 55, 45);
    s.AddPath(disc, s.AddGradientFill(true, QRectF(175, 25, 110, 90), {{0, kGreen}, {1, kBlue}}),
              0);
    const QRectF bar(20, 130, 260, 50);
    s.AddPath(Rect(bar.x(), bar.y(), bar.width(), bar.height()),
              s.AddGradientFill(false, bar, {{0, kBlue}, {0.5, Qt::white}, {1, kRed}}), 0);
    b.Place(1, b.DefineShape(s));
    b.ShowFrame();
}

void Tween(SwfBuilder& b) {
    ShapeWriter start, end;
    start.AddPath(Rect(20, 20, 40, 40), start.AddSolidFill(kRed), start.AddLineStyle(2, kInk));
    end.AddPath(Rect(160, 100, 120, 80), end.AddSolidFill(kBlue), end.AddLineStyle(8, kInk));
    b.Place(1, b.DefineMorphShape(start, end));
    b.ShowFrame();
    // The morph is placed at frame 0, then moved with the last argument running 0.125, 0.25 up to
    // 1.0 on frames 1 to 8, so the movie has nine frames and ends on the end shape.
    for (int i = 1; i <= 8; ++i) {
        b.Move(1, {}, std::nullopt, i / 8.0);
        b.ShowFrame();
    }
}

void Button(SwfBuilder& b) {
    ShapeWriter up, over;
    QPainterPath pill;
    pill.addRoundedRect(QRectF(60, 60, 180, 80), 20, 20);
    up.AddPath(pill, up.AddSolidFill(kGreen), up.AddLineStyle(3, kInk));
    over.AddPath(pill, over.AddSolidFill(kRed), 0);
    const uint16_t upId = b.DefineShape(up), overId = b.DefineShape(over);
    using movie::ButtonRecord;
    // The up shape serves both the Up and Hit states, and the red shape serves Over and Down, so
    // render's "over" and "down" options both turn the pill red.
    b.Place(1, b.DefineButton({{ButtonRecord::Up | ButtonRecord::Hit, upId},
                               {ButtonRecord::Over | ButtonRecord::Down, overId}},
                              {}));
    b.ShowFrame();
}

void StaticText(SwfBuilder& b) {
    const QFont font("DejaVu Sans");
    const QString text = QString::fromUtf8("Žluťoučký kůň");
    // The font holds only the glyphs of the first text; the second text reuses the same id, and
    // each of its letters also occurs in the first.
    const uint16_t id = b.DefineFont(font, text);
    b.Place(1, b.DefineText(id, text, 32, kInk, QPointF(20, 60)));
    b.Place(2, b.DefineText(id, "kůň", 64, kRed, QPointF(40, 150)));
    b.ShowFrame();
}

void Fields(SwfBuilder& b, bool embedded) {
    const QString letters = QString::fromUtf8("AaBbcdeěfhijklmNnoprsštuvyzž .,1234567890");
    // With embedded set, the font holds exactly the characters in letters, which covers every
    // character of the three texts below; otherwise the device font "_sans" is used.
    const uint16_t font =
        embedded ? b.DefineFont(QFont("DejaVu Sans"), letters) : b.DefineDeviceFont("_sans");
    TextFieldSetup plain;
    plain.box = QRectF(10, 10, 280, 60);
    plain.font = font;
    plain.heightPx = 18;
    plain.colour = kInk;
    plain.text = "Na kopci stoji maly domek a u nej roste velka bila bruska.";
    plain.useOutlines = embedded;
    plain.wordWrap = plain.multiline = true;
    b.Place(1, b.DefineEditText(plain));
    // The HTML and auto-size fields start as copies of plain, so they share its font, height,
    // colour and outline setting.
    TextFieldSetup html = plain;
    html.box = QRectF(10, 80, 280, 70);
    html.html = true;
    html.border = true;
    html.text = "<p align='center'><font color='#dc1e1e' size='24'>Nadpis</font></p>"
                "<p align='right'>vpravo 123</p>";
    b.Place(2, b.DefineEditText(html));
    TextFieldSetup sized = plain;
    sized.box = QRectF(10, 160, 20, 20);
    sized.wordWrap = sized.multiline = false;
    sized.autoSize = sized.border = true;
    sized.text = "auto 42";
    b.Place(3, b.DefineEditText(sized));
    b.ShowFrame();
}

// target.property = value, by the property's index (SetProperty), or by its name (SetMember).
ActionWriter& SetProperty(ActionWriter& w, const char* target, int property, double value) {
    // The target, property index and value are pushed in the order the SetProperty action pops
    // them.
    return w.Push(target).Push(property).Push(value).Op(act::kSetProperty);
}
ActionWriter& SetMember(ActionWriter& w, const char* target, const char* name, double value) {
    // GetVariable turns the target's name into the object, and SetMember then sets the named
    // member on it.
    return w.Push(target).Op(act::kGetVariable).Push(name).Push(value).Op(act::kSetMember);
}
// target.property += step, read by GetProperty.
ActionWriter& AddToProperty(ActionWriter& w, const char* target, int property, double step) {
    // Target and property are pushed twice: GetProperty consumes the second pair, Add2 adds the
    // step, and SetProperty uses the first pair with the sum.
    w.Push(target).Push(property).Push(target).Push(property).Op(act::kGetProperty);
    return w.Push(step).Op(act::kAdd2).Op(act::kSetProperty);
}
ActionWriter& SetVariable(ActionWriter& w, const char* name, const char* text) {
    return w.Push(name).Push(text).Op(act::kSetVariable);
}

// variable = variable + text.
ActionWriter& Append(ActionWriter& w, const char* variable, const char* text) {
    // The name is pushed once for SetVariable and once for GetVariable to read; Add2 then joins
    // the old value and the text.
    w.Push(variable).Push(variable).Op(act::kGetVariable).Push(text).Op(act::kAdd2);
    return w.Op(act::kSetVariable);
}
// Takes a temporary writer so a script can be built and appended in one expression, as for the
// sprite named late.
ActionWriter Append(ActionWriter&& w, const char* variable, const char* text) {
    Append(w, variable, text);
    return std::move(w);
}

// A field showing a variable, in an embedded font.
uint16_t VariableField(SwfBuilder& b, uint16_t font, const QRectF& box, const char* variable) {
    // The field is bound to the variable and starts empty, so it shows whatever the scripts store
    // there; with outlines on, the font must hold every character written.
    TextFieldSetup f;
    f.box = box;
    f.font = font;
    f.useOutlines = true;
    f.heightPx = 18;
    f.colour = kInk;
    f.variable = variable;
    f.text = "";
    return b.DefineEditText(f);
}

// Covers the characters of the texts the scripts show in fields, such as "start", "tellTarget",
// "end" and the digits of counts and frame numbers.
const char* kLetters = "abcdefghiklmnoprstuvzAKST 0123456789:.";

// Scripts move two sprites by their properties, send one to another frame by tellTarget and the
// main timeline to a label, and write a field's variable. Frame 3 jumps past frame 4 to "end".
void ScriptedProperties(SwfBuilder& b) {
    ShapeWriter body, bar, green, blue;
    body.AddPath(Rect(-25, -25, 50, 50), body.AddSolidFill(kRed), 0);
    bar.AddPath(Rect(-25, -25, 50, 12), bar.AddSolidFill(kInk), 0);
    green.AddPath(Rect(-20, -20, 40, 40), green.AddSolidFill(kGreen), 0);
    blue.AddPath(Rect(-20, -20, 40, 40), blue.AddSolidFill(kBlue), 0);
    const uint16_t bodyId = b.DefineShape(body), barId = b.DefineShape(bar);
    const uint16_t greenId = b.DefineShape(green), blueId = b.DefineShape(blue);
    // The two sprites have their own timelines; the shapes are defined on the main builder and
    // placed in them by id.
    SwfBuilder ball(300, 200, 12), box(300, 200, 12);
    ball.Place(1, bodyId);
    ball.Place(2, barId);
    ball.ShowFrame();
    // The box rests on its first frame (green) until told to go to its third (blue).
    box.Place(1, greenId);
    // The box's first frame stops it; frames 0 and 1 show green, and frame 2 replaces depth 1 with
    // blue, the frame f2 sends it to.
    box.Actions(ActionWriter().Op(act::kStop));
    box.ShowFrame();
    box.ShowFrame();
    box.Remove(1);
    box.Place(1, blueId);
    box.ShowFrame();
    const uint16_t font = b.DefineFont(QFont("DejaVu Sans"), kLetters);
    // The instance names "ball" and "box" are the targets the frame scripts address.
    b.Place(1, b.DefineSprite(ball), QTransform::fromTranslate(150, 100), std::nullopt, 0, "ball");
    b.Place(2, b.DefineSprite(box), QTransform::fromTranslate(230, 60), std::nullopt, 0, "box");
    b.Place(3, VariableField(b, font, QRectF(10, 160, 280, 30), "msg"));

    ActionWriter f0, f1, f2, f3, f4, f5;
    SetProperty(f0, "ball", act::kX, 70);
    SetProperty(f0, "ball", act::kY, 110);
    SetProperty(f0, "ball", act::kRotation, 30);
    SetProperty(f0, "box", act::kAlpha, 50);
    SetVariable(f0, "msg", "start");
    b.Actions(f0);
    b.ShowFrame();
    SetMember(f1, "ball", "_xscale", 150);
    SetProperty(f1, "ball", act::kYScale, 60);
    AddToProperty(f1, "box", act::kX, -120);
    // Builds "frame " followed by the main timeline's current frame (target "") and stores it in
    // msg.
    f1.Push("msg").Push("frame ").Push("").Push(act::kCurrentFrame).Op(act::kGetProperty);
    f1.Op(act::kAdd2).Op(act::kSetVariable);
    b.Actions(f1);
    b.ShowFrame();
    // tellTarget: actions between SetTarget("box") and SetTarget("") act on the box, so
    // GotoFrame(2) moves the box and not the main timeline.
    f2.SetTarget("box").GotoFrame(2).SetTarget("");
    SetProperty(f2, "ball", act::kVisible, 0);
    SetVariable(f2, "msg", "tellTarget");
    b.Actions(f2);
    b.ShowFrame();
    b.Actions(f3.Push("end").GotoFrame2(false));
    b.ShowFrame();
    b.Actions(SetVariable(f4, "msg", "not shown"));
    b.ShowFrame();
    // The label names the frame that follows, the one that runs f5.
    b.Label("end");
    SetProperty(f5, "ball", act::kVisible, 1);
    AddToProperty(f5, "ball", act::kRotation, 45);
    SetMember(f5, "box", "_yscale", 200);
    SetVariable(f5, "msg", "end");
    b.Actions(f5);
    b.ShowFrame();
}

// A sprite that plays on its own: each of its frames counts in its own variable, shown by its own
// field, adds to the main timeline's total by a slash path and nudges itself by _parent's path.
// Its first frame's actions run before the main timeline's, whose action tag comes after the
// sprite's placement; a second sprite placed after that tag runs after them ("order").
void ScriptedSprite(SwfBuilder& b) {
    const uint16_t font = b.DefineFont(QFont("DejaVu Sans"), kLetters);
    ShapeWriter dot;
    QPainterPath disc;
    disc.addEllipse(QPointF(0, 0), 18, 18);
    dot.AddPath(disc, dot.AddSolidFill(kGreen), dot.AddLineStyle(2, kInk));
    const uint16_t dotId = b.DefineShape(dot);
    // The field sits at (-60, 24) in the sprite's coordinates, below the dot drawn around the
    // origin.
    const uint16_t ownField = VariableField(b, font, QRectF(-60, 24, 120, 30), "n");
    SwfBuilder counter(300, 200, 12);
    counter.Place(1, dotId);
    counter.Place(2, ownField);
    for (int f = 0; f < 4; ++f) {
        ActionWriter w;
        // The first frame sets n to 1 and each later frame adds 1, so the field counts 1 to 4.
        if (f == 0)
            w.Push("n").Push(1);
        else
            w.Push("n").Push("n").Op(act::kGetVariable).Push(1).Op(act::kAdd2);
        w.Op(act::kSetVariable);
        // The slash path reaches the main timeline's variable total; each counter frame adds 10 to
        // it.
        w.Push("/:total").Push("/:total").Op(act::kGetVariable).Push(10).Op(act::kAdd2);
        w.Op(act::kSetVariable);
        // The sprite moves itself 30 pixels right each frame by reaching itself through its parent
        // under its instance name "spot".
        w.Push("_parent.spot").Push(act::kX);
        w.Push("_parent.spot").Push(act::kX).Op(act::kGetProperty).Push(30).Op(act::kAdd2);
        w.Op(act::kSetProperty);
        // Only the first frame appends, so order records when each of the three scripts first ran.
        if (f == 0) Append(w, "/:order", "a");
        counter.Actions(w);
        counter.ShowFrame();
    }
    SwfBuilder late(300, 200, 12);
    late.Actions(Append(ActionWriter(), "/:order", "b"));
    late.ShowFrame();
    b.Place(1, b.DefineSprite(counter), QTransform::fromTranslate(60, 60), std::nullopt, 0, "spot");
    b.Place(2, VariableField(b, font, QRectF(10, 150, 200, 30), "total"));
    b.Place(3, VariableField(b, font, QRectF(150, 150, 140, 30), "order"));
    ActionWriter start;
    start.Push("total").Push(0).Op(act::kSetVariable);
    // In the order stated above, the counter's "a" comes first, this appends "m", and the late
    // sprite adds "b", so order reads "amb". total is set back to 0 after the counter's first 10.
    b.Actions(Append(start, "order", "m"));
    b.Place(4, b.DefineSprite(late));
    b.ShowFrame();
    // Five more frames give six main frames, so the four-frame counter keeps playing past its end.
    for (int f = 1; f < 6; ++f)
        b.ShowFrame();
}

// A sprite used as a mask over coloured bars, moved and stretched by the main timeline's script.
void ScriptedMask(SwfBuilder& b) {
    ShapeWriter bars, lens;
    const QColor colours[] = {kRed, kGreen, kBlue, kInk};
    // Eight stripes of 25 pixels fill the 300 by 200 stage, cycling through four colours.
    for (int i = 0; i < 8; ++i)
        bars.AddPath(Rect(0, i * 25, 300, 25), bars.AddSolidFill(colours[i % 4]), 0);
    QPainterPath disc;
    disc.addEllipse(QPointF(0, 0), 40, 40);
    lens.AddPath(disc, lens.AddSolidFill(Qt::black), 0);
    SwfBuilder sprite(300, 200, 12);
    sprite.Place(1, b.DefineShape(lens));
    sprite.ShowFrame();
    // The lens is placed at depth 1 with 2 where the other placements pass 0, above the bars at
    // depth 2.
    b.Place(1, b.DefineSprite(sprite), QTransform::fromTranslate(60, 100), std::nullopt, 2, "lens");
    b.Place(2, b.DefineShape(bars));
    for (int f = 0; f < 4; ++f) {
        ActionWriter w;
        AddToProperty(w, "lens", act::kX, 50);
        // Each frame moves the lens 50 pixels right and sets its x scale to 100, 130, 160 and then
        // 190.
        SetProperty(w, "lens", act::kXScale, 100 + 30 * f);
        b.Actions(w);
        b.ShowFrame();
    }
}

int Corpus(const QString& dir) {
    struct Written {
        const char* name;
        std::function<void(SwfBuilder&)> write;
        // Only script-sprite uses 6; the others keep 8.
        int version = 8; // 6: undefined reads as "" and 0
    };
    const Written movies[] = {
        {"shapes", Shapes},
        {"tween", Tween},
        {"button", Button},
        {"static-text", StaticText},
        {"fields-embedded", [](SwfBuilder& b) { Fields(b, true); }},
        {"fields-device", [](SwfBuilder& b) { Fields(b, false); }},
        {"script-properties", ScriptedProperties},
        {"script-sprite", ScriptedSprite, 6},
        {"script-mask", ScriptedMask},
    };
    QDir().mkpath(dir);
    // Each movie gets a fresh 300 by 200 builder with a white background; the first file that
    // cannot be opened or written stops the loop with 1, and earlier files stay.
    for (const auto& [name, write, version] : movies) {
        SwfBuilder b(300, 200, 12);
        b.Background(Qt::white);
        write(b);
        QFile out(dir + "/" + name + ".swf");
        if (!out.open(QIODevice::WriteOnly) || out.write(b.Finish('F', version)) < 0) return 1;
    }
    return 0;
}

// pointer: "over" or "down" with a stage point in pixels, or empty.
int Render(const QString& file, int frame, const QString& png, const QString& pointer = {},
           QPointF at = {}) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return 1;
    const QByteArray bytes = in.readAll();
    // A movie that cannot be read gives a null result and exit code 1.
    const auto m = movie::ReadMovie(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (!m) return 1;
    // The stage is in twentieths of a pixel, so 6000 by 4000 gives a 300 by 200 image.
    const QSize size(m->Stage.Width() / 20, m->Stage.Height() / 20);
    QImage out(size, QImage::Format_ARGB32);
    out.fill(m->Background.value_or(Qt::white));
    movie::MovieRenderer renderer(m);
    std::unique_ptr<movie::actions::Scene> scene;
    // A scene is built only for scripted movies not flagged NeedsScript; other movies are drawn
    // straight from their frames.
    if (m->Scripted && !m->NeedsScript) {
        // Played as the player plays it: the first frame, then a tick a frame.
        scene = std::make_unique<movie::actions::Scene>(m);
        // Frame 0 needs no tick; frame 3 runs three ticks after the first frame.
        for (int i = 0; i < frame; ++i)
            scene->Tick();
        renderer.SetScene(scene.get());
        // Fields bound to variables read their text from the scene's state.
        renderer.SetTextSource(
            [s = scene.get()](const std::string& variable, const movie::actions::Clip* timeline) {
                return s->VariableText(variable, timeline);
            });
    }
    if (!pointer.isEmpty()) {
        // The pixel point is turned into stage units and offset by the stage origin: (100, 50)
        // with origin (0, 0) becomes (2000, 1000). A negative depth means no button lies there,
        // and the render fails.
        const int depth = renderer.ButtonAt(frame, QPointF(at.x() * 20, at.y() * 20) +
                                                       QPointF(m->Stage.XMin, m->Stage.YMin));
        if (depth < 0) return 1;
        renderer.SetButtonState(static_cast<uint16_t>(depth), pointer == "down"
                                                                  ? movie::ButtonRecord::Down
                                                                  : movie::ButtonRecord::Over);
    }
    QPainter p(&out);
    renderer.DrawInto(p, QRectF(QPointF(0, 0), size), frame, 0);
    p.end();
    return out.save(png) ? 0 : 1;
}

int Diff(const QString& a, const QString& b, const QString& picture) {
    // Both images drop alpha. B is scaled to A's size when they differ, so every count is per
    // pixel of A.
    const QImage x = QImage(a).convertToFormat(QImage::Format_RGB32);
    QImage y = QImage(b).convertToFormat(QImage::Format_RGB32);
    if (x.isNull() || y.isNull()) return 1;
    if (y.size() != x.size())
        y = y.scaled(x.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage shown(x.size(), QImage::Format_RGB32);
    double sum = 0;
    long differing = 0;
    for (int j = 0; j < x.height(); ++j) {
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            const int d[3] = {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))};
            // The first printed number is the mean, over all pixels, of each pixel's average
            // channel difference.
            sum += (d[0] + d[1] + d[2]) / 3.0;
            const int most = std::max({d[0], d[1], d[2]});
            differing += most > 32;
            // A pixel within the threshold is drawn light, from 191 to 255 by A's brightness, with
            // green lowered by twice its largest difference. Grey 200 gives 205, and a difference
            // of 10 gives (205, 185, 205).
            const int grey = 255 - qGray(p) / 4;
            shown.setPixel(i, j,
                           most > 32 ? qRgb(255, 0, 0) : qRgb(grey, grey - most * 4 / 2, grey));
        }
    }
    const double pixels = double(x.width()) * x.height();
    // The second number is a percentage: 600 differing pixels out of 60000 prints 1.00.
    std::printf("%.2f %.2f\n", sum / pixels, 100.0 * differing / pixels);
    // Without OUT the numbers are only printed and the result is 0.
    return picture.isEmpty() || shown.save(picture) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // args[0] is the program, so "corpus DIR" makes three arguments; any form that does not match
    // falls through to the usage line and exit code 2.
    if (args.size() == 3 && args[1] == "corpus") return Corpus(args[2]);
    // toInt gives 0 for a frame that is not a number, so such input renders the first frame.
    if (args.size() == 5 && args[1] == "render") return Render(args[2], args[3].toInt(), args[4]);
    if (args.size() == 8 && args[1] == "render" && (args[5] == "over" || args[5] == "down"))
        return Render(args[2], args[3].toInt(), args[4], args[5],
                      QPointF(args[6].toDouble(), args[7].toDouble()));
    if ((args.size() == 4 || args.size() == 5) && args[1] == "diff")
        return Diff(args[2], args[3], args.value(4));
    std::fprintf(stderr, "usage: movie-compare corpus DIR | render FILE FRAME OUT.png "
                         "[over|down X Y] | diff A.png B.png [OUT.png]\n");
    return 2;
}
