// The player's side of the reference comparison (tools/movie-compare/compare):
//   movie-compare corpus DIR          writes the test movies (NAME.swf) into DIR
//   movie-compare render FILE FRAME OUT.png
//                                     draws a frame (from 0) at the stage's size on the movie's
//                                     background (white without one)
//   movie-compare diff A.png B.png [OUT.png]
//                                     prints the mean difference of the channels (0 to 255) and
//                                     the share of pixels differing by more than 32 in a channel;
//                                     OUT shows where they differ (red: more than 32)
#include "movie/MovieReader.h"
#include "movie/MovieRenderer.h"
#include "swf-writer/SwfBuilder.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <functional>

namespace {

using movie::ShapeWriter;
using movie::SwfBuilder;
using movie::TextFieldSetup;

const QColor kRed(220, 30, 30), kBlue(30, 40, 220), kGreen(20, 180, 60), kInk(29, 78, 117);

QPainterPath Rect(double x, double y, double w, double h) {
    QPainterPath p;
    p.addRect(x, y, w, h);
    return p;
}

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
    b.Place(1, b.DefineButton({{ButtonRecord::Up | ButtonRecord::Hit, upId},
                               {ButtonRecord::Over | ButtonRecord::Down, overId}},
                              {}));
    b.ShowFrame();
}

void StaticText(SwfBuilder& b) {
    const QFont font("DejaVu Sans");
    const QString text = QString::fromUtf8("Žluťoučký kůň");
    const uint16_t id = b.DefineFont(font, text);
    b.Place(1, b.DefineText(id, text, 32, kInk, QPointF(20, 60)));
    b.Place(2, b.DefineText(id, "kůň", 64, kRed, QPointF(40, 150)));
    b.ShowFrame();
}

void Fields(SwfBuilder& b, bool embedded) {
    const QString letters = QString::fromUtf8("AaBbcdeěfhijklmNnoprsštuvyzž .,1234567890");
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

int Corpus(const QString& dir) {
    const std::pair<const char*, std::function<void(SwfBuilder&)>> movies[] = {
        {"shapes", Shapes},
        {"tween", Tween},
        {"button", Button},
        {"static-text", StaticText},
        {"fields-embedded", [](SwfBuilder& b) { Fields(b, true); }},
        {"fields-device", [](SwfBuilder& b) { Fields(b, false); }},
    };
    QDir().mkpath(dir);
    for (const auto& [name, write] : movies) {
        SwfBuilder b(300, 200, 12);
        b.Background(Qt::white);
        write(b);
        QFile out(dir + "/" + name + ".swf");
        if (!out.open(QIODevice::WriteOnly) || out.write(b.Finish()) < 0) return 1;
    }
    return 0;
}

int Render(const QString& file, int frame, const QString& png) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return 1;
    const QByteArray bytes = in.readAll();
    const auto m = movie::ReadMovie(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (!m) return 1;
    const QSize size(m->Stage.Width() / 20, m->Stage.Height() / 20);
    QImage out(size, QImage::Format_ARGB32);
    out.fill(m->Background.value_or(Qt::white));
    QPainter p(&out);
    movie::MovieRenderer(m).DrawInto(p, QRectF(QPointF(0, 0), size), frame, 0);
    p.end();
    return out.save(png) ? 0 : 1;
}

int Diff(const QString& a, const QString& b, const QString& picture) {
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
            sum += (d[0] + d[1] + d[2]) / 3.0;
            const int most = std::max({d[0], d[1], d[2]});
            differing += most > 32;
            const int grey = 255 - qGray(p) / 4;
            shown.setPixel(i, j,
                           most > 32 ? qRgb(255, 0, 0) : qRgb(grey, grey - most * 4 / 2, grey));
        }
    }
    const double pixels = double(x.width()) * x.height();
    std::printf("%.2f %.2f\n", sum / pixels, 100.0 * differing / pixels);
    return picture.isEmpty() || shown.save(picture) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "corpus") return Corpus(args[2]);
    if (args.size() == 5 && args[1] == "render") return Render(args[2], args[3].toInt(), args[4]);
    if ((args.size() == 4 || args.size() == 5) && args[1] == "diff")
        return Diff(args[2], args[3], args.value(4));
    std::fprintf(stderr, "usage: movie-compare corpus DIR | render FILE FRAME OUT.png | "
                         "diff A.png B.png [OUT.png]\n");
    return 2;
}
