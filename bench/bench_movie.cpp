// Plays movies through the Flash host as the window would: every frame drawn once into the
// player's cached picture and painted over a page. Prints the cost of one frame beside the frame
// time; the cost must stay under a quarter of it. Two movies: the demo's film (640 x 360, 25
// frames a second; from the demo title laid out in the build folder, or from the path given),
// and a labelled diagram written here: static text, a text field in an embedded font and one in
// a device font whose text a script changes every frame, and two shape tweens playing.
// Each movie's frames are also drawn twice over with shapes copied from kept pictures and drawn
// afresh, and the largest difference of a channel between the two is printed.
// Then the film on a page as the window shows it, at 1:1 and fitted to a 3840 x 2160 screen:
// the kept frame brought up to date after each tick (TForm::RenderChanges) and the changed area
// copied to a picture of the window's format, in CPU time per frame.
// `bench_movie --page SCALE N [MOVIE]` only plays the film on the page N frames at a scale (for a
// profiler).
#include "movie/MovieReader.h"
#include "movie/actions/Scene.h"
#include "support/HeadlessBench.h"
#include "support/Processes.h"
#include "swf-writer/SwfBuilder.h"
#include "ui/Clock.h"
#include "ui/TFlashPlayer.h"
#include "ui/TForm.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kMaxShare = 0.25; // of the frame time

QPainterPath Rect(double x, double y, double w, double h) {
    QPainterPath p;
    p.addRect(x, y, w, h);
    return p;
}

// The diagram: 640 x 360 at 25 frames a second, 50 frames.
QByteArray TextAndTweens() {
    namespace act = movie::actions;
    movie::SwfBuilder b(640, 360, 25);
    b.Background(QColor(250, 248, 240));
    const QColor ink(29, 78, 117), red(200, 40, 40), blue(40, 60, 200);
    const QFont face("DejaVu Sans");
    const QString title = QString::fromUtf8("Koloběh vody v přírodě");
    const QString letters = QString::fromUtf8(
        "AaBbCcČčDdEeĚěÉéFfGgHhIiÍíJjKkLlMmNnOoPpQqRrŘřSsŠšTtUuŮůÚúVvWwXxYyÝýZzŽž "
        ".,:;-0123456789");
    const uint16_t font = b.DefineFont(face, letters + title);

    // Two tweens: a sun that grows and turns red, a cloud that drifts and changes its outline.
    movie::ShapeWriter sun0, sun1, cloud0, cloud1;
    QPainterPath small, large;
    small.addEllipse(QPointF(80, 80), 30, 30);
    large.addEllipse(QPointF(110, 90), 55, 50);
    sun0.AddPath(small,
                 sun0.AddGradientFill(true, QRectF(50, 50, 60, 60),
                                      {{0, QColor(255, 240, 120)}, {1, QColor(250, 200, 40)}}),
                 sun0.AddLineStyle(2, QColor(200, 150, 0)));
    sun1.AddPath(large,
                 sun1.AddGradientFill(true, QRectF(55, 40, 110, 100),
                                      {{0, QColor(255, 200, 120)}, {1, red}}),
                 sun1.AddLineStyle(6, QColor(160, 40, 0)));
    QPainterPath puff0, puff1;
    puff0.addRoundedRect(QRectF(300, 40, 160, 60), 30, 30);
    puff1.addRoundedRect(QRectF(420, 70, 200, 90), 45, 45);
    cloud0.AddPath(puff0, cloud0.AddSolidFill(QColor(220, 225, 235)), cloud0.AddLineStyle(2, ink));
    cloud1.AddPath(puff1, cloud1.AddSolidFill(QColor(150, 160, 190)), cloud1.AddLineStyle(3, ink));
    const uint16_t sunTween = b.DefineMorphShape(sun0, sun1);
    const uint16_t cloudTween = b.DefineMorphShape(cloud0, cloud1, true);

    movie::ShapeWriter ground;
    ground.AddPath(Rect(0, 300, 640, 60), ground.AddSolidFill(QColor(90, 150, 80)), 0);
    b.Place(1, b.DefineShape(ground));
    b.Place(2, sunTween);
    b.Place(3, cloudTween);
    b.Place(4, b.DefineText(font, title, 28, ink, QPointF(180, 220)));
    b.Place(5, b.DefineText(font, "Slunce", 16, red, QPointF(40, 170)));
    b.Place(6, b.DefineText(font, QString::fromUtf8("Mrak"), 16, blue, QPointF(360, 30)));

    movie::TextFieldSetup caption;
    caption.box = QRectF(20, 240, 380, 56);
    caption.font = font;
    caption.useOutlines = true;
    caption.heightPx = 14;
    caption.colour = ink;
    caption.wordWrap = caption.multiline = true;
    caption.text = "Voda se ze Slunce ohřeje, vypaří se a stoupá vzhůru. Ve výšce se ochladí, "
                   "z páry vzniknou kapky a mraky, a z nich zase prší na zem.";
    b.Place(7, b.DefineEditText(caption));
    movie::TextFieldSetup counter;
    counter.box = QRectF(420, 240, 200, 50);
    counter.font = b.DefineDeviceFont("_sans");
    counter.heightPx = 16;
    counter.colour = red;
    counter.border = true;
    counter.multiline = true;
    counter.variable = "stav";
    b.Place(8, b.DefineEditText(counter));

    // Each frame: the tweens move on, and the script writes the frame into the device field.
    constexpr int kFrames = 50;
    for (int f = 0; f < kFrames; ++f) {
        if (f > 0) {
            const double ratio = f / double(kFrames - 1);
            b.Move(2, {}, std::nullopt, ratio);
            b.Move(3, {}, std::nullopt, 1 - ratio);
        }
        b.Actions(movie::ActionWriter()
                      .Push("stav")
                      .Push("Snímek ")
                      .Push(f + 1)
                      .Op(act::kAdd2)
                      .Push(" z 50\rteplota ")
                      .Op(act::kAdd2)
                      .Push(12 + f % 9)
                      .Op(act::kAdd2)
                      .Op(act::kSetVariable));
        b.ShowFrame();
    }
    return b.Finish('C');
}

struct Figures {
    double MeanMs = 0, P95Ms = 0, MaxMs = 0, FrameMs = 0, HiddenUs = 0;
    double CpuMeanMs = 0; // the process's CPU time per frame: what a loaded machine cannot inflate
};

// Two rounds of every frame (the second after the loop), then a hidden player asked per tick.
Figures Play(const std::string& path, double frameRate) {
    TFlashPlayer player;
    player.SetMovie(path);
    player.SetBounds(192, 80, 640, 360);
    QImage page(1024, 768, QImage::Format_RGB32);
    page.fill(QColor(200, 220, 235));
    Figures out;
    out.FrameMs = 1000.0 / frameRate;

    using clock = std::chrono::steady_clock;
    std::vector<double> costs;
    double cpu = 0;
    player.Play();
    for (int round = 0; round < 2; ++round) {
        for (int f = 0; f < player.FrameCount(); ++f) {
            const double cpuStart = ProcessCpuMs();
            const auto start = clock::now();
            QPainter p(&page);
            p.translate(player.Left, player.Top);
            p.setClipRect(player.ClientRect());
            player.Paint(p);
            p.end();
            costs.push_back(
                std::chrono::duration<double, std::milli>(clock::now() - start).count());
            cpu += ProcessCpuMs() - cpuStart;
            Clock::Instance().Advance(static_cast<int64_t>(out.FrameMs));
        }
    }
    const auto hiddenStart = clock::now();
    for (int i = 0; i < 1000; ++i) {
        Clock::Instance().Advance(static_cast<int64_t>(out.FrameMs));
        (void)player.CurrentFrame();
    }
    out.HiddenUs =
        std::chrono::duration<double, std::micro>(clock::now() - hiddenStart).count() / 1000;

    std::vector<double> sorted = costs;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double c : costs)
        sum += c;
    out.MeanMs = sum / costs.size();
    out.CpuMeanMs = cpu / costs.size();
    out.P95Ms = sorted[sorted.size() * 95 / 100];
    out.MaxMs = sorted.back();
    return out;
}

// Every frame played twice, onto a page, with kept pictures and drawn afresh: the largest
// difference of a channel, and how many pixels differ.
std::pair<int, int64_t> KeptDifference(const std::shared_ptr<const movie::Movie>& m) {
    struct Side {
        movie::MovieRenderer Renderer;
        std::unique_ptr<movie::actions::Scene> Scene;
        explicit Side(const std::shared_ptr<const movie::Movie>& m, bool keep) : Renderer(m) {
            Renderer.SetKeepPictures(keep);
            if (!m->Scripted || m->NeedsScript) return;
            Scene = std::make_unique<movie::actions::Scene>(m);
            Renderer.SetScene(Scene.get());
            Renderer.SetTextSource([scene = Scene.get()](const std::string& variable,
                                                         const movie::actions::Clip* timeline) {
                return scene->VariableText(variable, timeline);
            });
        }
        QImage Draw(int frame) {
            QImage page(640, 360, QImage::Format_ARGB32_Premultiplied);
            page.fill(QColor(200, 220, 235));
            QPainter p(&page);
            Renderer.DrawInto(p, QRectF(page.rect()), frame, 0);
            if (Scene) Scene->Tick();
            return page;
        }
    };
    Side kept(m, true), afresh(m, false);
    int worst = 0;
    int64_t differing = 0;
    for (int f = 0; f < 2 * m->FrameCount(); ++f) {
        const QImage a = kept.Draw(f % m->FrameCount()), b = afresh.Draw(f % m->FrameCount());
        for (int y = 0; y < a.height(); ++y) {
            const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                const int d = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])),
                                        std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                        std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
                worst = std::max(worst, d);
                differing += d > 0;
            }
        }
    }
    return {worst, differing};
}

// Prints the figures of one movie, with the verdict on its mean cost.
void Report(const char* what, const std::string& path,
            const std::shared_ptr<const movie::Movie>& movie) {
    const movie::Movie& m = *movie;
    const Figures f = Play(path, m.FrameRate);
    std::printf("%s: %s, %d frames at %.3g fps (frame time %.1f ms), %zu characters%s\n", what,
                path.c_str(), m.FrameCount(), m.FrameRate, f.FrameMs, m.Dictionary.size(),
                m.Scripted ? ", scripted" : "");
    std::printf("  frame cost: mean %.2f ms of CPU; wall clock mean %.2f ms, 95th percentile %.2f "
                "ms, max %.2f ms\n",
                f.CpuMeanMs, f.MeanMs, f.P95Ms, f.MaxMs);
    // The verdict is on CPU time: on the shared, loaded machine the wall clock counts the time
    // other processes hold the cores.
    const bool met = f.CpuMeanMs <= kMaxShare * f.FrameMs;
    std::printf("  mean CPU cost / frame time: %.1f %% (wall clock mean %.1f %%, 95th percentile "
                "%.1f %%); target under %.0f %%: %s\n",
                100 * f.CpuMeanMs / f.FrameMs, 100 * f.MeanMs / f.FrameMs,
                100 * f.P95Ms / f.FrameMs, 100 * kMaxShare, met ? "met" : "MISSED");
    std::printf("  hidden player, frame asked per tick: %.2f us\n", f.HiddenUs);
    const auto [worst, differing] = KeptDifference(movie);
    std::printf("  kept pictures against drawing afresh, every frame twice: largest difference %d "
                "of 255, %lld pixels differ (allowed: 1 of 255): %s\n",
                worst, static_cast<long long>(differing), bench::Verdict(worst <= 1));
}

struct PageCost {
    double cpuMsPerFrame = 0;
    double changedShare = 0; // of the film's area, in frame pixels
};

// The film on a 1024 x 768 page at a window scale, frames played in turn.
PageCost FilmOnPage(const std::string& path, double scale, int frames) {
    TForm form;
    form.SetBounds(0, 0, 1024, 768);
    TFlashPlayer player;
    player.SetMovie(path);
    player.SetBounds(192, 80, 640, 360);
    player.SetParent(&form);
    player.Play();
    QImage frame;
    QImage window(form.FrameSize(scale), QImage::Format_ARGB32_Premultiplied);
    (void)form.RenderChanges(frame, scale);
    double changed = 0;
    const Cost cost = Measure(frames, [&](int) {
        Clock::Instance().Advance(40);
        const QRegion region = form.RenderChanges(frame, scale);
        QPainter p(&window);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& r : region) {
            const QRect target = QRectF(QPointF(r.topLeft()) * scale, QSizeF(r.size()) * scale)
                                     .toAlignedRect()
                                     .intersected(window.rect());
            p.drawImage(target, frame, target);
            changed += double(target.width()) * target.height();
        }
    });
    player.SetParent(nullptr);
    return {cost.cpuMs, changed / frames / (640.0 * 360 * scale * scale)};
}

} // namespace

int main(int argc, char** argv) {
    HeadlessBench bench(argc, argv);
    Clock::Instance().UseVirtual();
    const bool pageOnly = argc > 3 && std::string(argv[1]) == "--page";
    const int pathArg = pageOnly ? 4 : 1;
    const std::string path =
        argc > pathArg ? argv[pathArg] : std::string(SIBRENA_BINARY_DIR) + "/media/film.swf";
    if (pageOnly) {
        const double scale = std::atof(argv[2]);
        const int frames = std::max(1, std::atoi(argv[3]));
        const PageCost cost = FilmOnPage(path, scale, frames);
        std::printf("%.2f ms of CPU per frame, %.0f %% of the film's area repainted\n",
                    cost.cpuMsPerFrame, 100 * cost.changedShare);
        return 0;
    }
    const auto bytes = movie::ReadMovieFile(path);
    const auto film = bytes ? movie::ReadMovie(*bytes) : nullptr;
    if (!film) {
        std::fprintf(stderr, "bench_movie: no movie at %s (build the demo title first)\n",
                     path.c_str());
        return 1;
    }
    Report("film", path, film);

    QTemporaryDir dir;
    const QByteArray diagramBytes = TextAndTweens();
    const std::string diagramPath = dir.filePath("diagram.swf").toStdString();
    QFile out(QString::fromStdString(diagramPath));
    if (!out.open(QIODevice::WriteOnly) || out.write(diagramBytes) != diagramBytes.size()) {
        std::fprintf(stderr, "bench_movie: cannot write %s\n", diagramPath.c_str());
        return 1;
    }
    out.close();
    const auto diagram =
        movie::ReadMovie(std::string_view(diagramBytes.constData(), size_t(diagramBytes.size())));
    if (!diagram) return 1;
    Report("text and tweens", diagramPath, diagram);

    // The 3840 x 2160 fit of the 1024 x 768 page.
    const double fit4k = std::min(3840.0 / 1024, 2160.0 / 768);
    for (const double scale : {1.0, fit4k}) {
        const PageCost page = FilmOnPage(path, scale, 300);
        const double frameMs = 1000.0 / film->FrameRate;
        const double share = 100 * page.cpuMsPerFrame / frameMs;
        std::printf("film on a page at scale %.4g: %.2f ms of CPU per frame = %.1f %% of a core at "
                    "%.3g fps; %.0f %% of the film's area copied per frame  (target < 25 %%: %s)\n",
                    scale, page.cpuMsPerFrame, share, film->FrameRate, 100 * page.changedShare,
                    bench::Verdict(share < 25));
    }
    return 0;
}
