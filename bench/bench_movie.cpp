// Plays the demo's film (640 x 360, 25 frames a second) through the Flash host as the window
// would: every frame drawn once into the player's cached picture and painted over a page. Prints
// the cost of one frame beside the frame time; the cost must stay under a quarter of it.
// Then the film on a page as the window shows it, at 1:1 and fitted to a 3840 x 2160 screen:
// the kept frame brought up to date after each tick (TForm::RenderChanges) and the changed area
// copied to a picture of the window's format, in CPU time per frame.
// The film comes from the demo title laid out in the build folder, or from the path given.
#include "movie/MovieReader.h"
#include "support/HeadlessBench.h"
#include "support/Processes.h"
#include "ui/Clock.h"
#include "ui/TFlashPlayer.h"
#include "ui/TForm.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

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
    const std::string path =
        argc > 1 ? argv[1] : std::string(SIBRENA_BINARY_DIR) + "/media/film.swf";
    const auto bytes = movie::ReadMovieFile(path);
    const auto film = bytes ? movie::ReadMovie(*bytes) : nullptr;
    if (!film) {
        std::fprintf(stderr, "bench_movie: no movie at %s (build the demo title first)\n",
                     path.c_str());
        return 1;
    }
    Clock::Instance().UseVirtual();
    TFlashPlayer player;
    player.SetMovie(path);
    player.SetBounds(192, 80, 640, 360);
    QImage page(1024, 768, QImage::Format_RGB32);
    page.fill(QColor(200, 220, 235));
    const double frameMs = 1000.0 / film->FrameRate;

    using clock = std::chrono::steady_clock;
    std::vector<double> costs;
    player.Play();
    for (int round = 0; round < 2; ++round) { // the second round plays after the loop
        for (int f = 0; f < player.FrameCount(); ++f) {
            const auto start = clock::now();
            QPainter p(&page);
            p.translate(player.Left, player.Top);
            p.setClipRect(player.ClientRect());
            player.Paint(p);
            p.end();
            costs.push_back(
                std::chrono::duration<double, std::milli>(clock::now() - start).count());
            Clock::Instance().Advance(static_cast<int64_t>(frameMs));
        }
    }
    // A hidden player: asking it for its frame is all the clock ever costs.
    const auto hiddenStart = clock::now();
    for (int i = 0; i < 1000; ++i) {
        Clock::Instance().Advance(static_cast<int64_t>(frameMs));
        (void)player.CurrentFrame();
    }
    const double hiddenUs =
        std::chrono::duration<double, std::micro>(clock::now() - hiddenStart).count() / 1000;

    std::vector<double> sorted = costs;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double c : costs)
        sum += c;
    const double mean = sum / costs.size();
    const double p95 = sorted[sorted.size() * 95 / 100];
    std::printf("film: %s, %d frames at %.3g fps (frame time %.1f ms), %zu characters\n",
                path.c_str(), film->FrameCount(), film->FrameRate, frameMs,
                film->Dictionary.size());
    std::printf("frame cost: mean %.2f ms, 95th percentile %.2f ms, max %.2f ms\n", mean, p95,
                sorted.back());
    std::printf(
        "mean cost / frame time: %.1f %% (95th percentile %.1f %%; must stay under 25 %%)\n",
        100 * mean / frameMs, 100 * p95 / frameMs);
    std::printf("hidden player, frame asked per tick: %.2f us\n", hiddenUs);

    // The 3840 x 2160 fit of the 1024 x 768 page.
    const double fit4k = std::min(3840.0 / 1024, 2160.0 / 768);
    for (const double scale : {1.0, fit4k}) {
        const PageCost page = FilmOnPage(path, scale, 300);
        const double share = 100 * page.cpuMsPerFrame / frameMs;
        std::printf("film on a page at scale %.4g: %.2f ms of CPU per frame = %.1f %% of a core at "
                    "%.3g fps; %.0f %% of the film's area copied per frame  (target < 25 %%: %s)\n",
                    scale, page.cpuMsPerFrame, share, film->FrameRate, 100 * page.changedShare,
                    bench::Verdict(share < 25));
    }
    return 0;
}
