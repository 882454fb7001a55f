// Page switching and painting on two generated pages of 500 elements each (pictures from cached
// content, texts, justified texts, panels): the first visit to a page beside the time to decode
// its pictures alone, coming back to a page shown before, painting the whole window, moving a
// picture over the page as a drag does, and the resident memory beside the decoded bytes.
#include "content/Tbuffik.h"
#include "document/Taplikace.h"
#include "page/ShowPage.h"
#include "page/Tstrana.h"
#include "shell/AppDir.h"
#include "shell/CoreObjects.h"
#include "shell/TForm1.h"
#include "support/HeadlessBench.h"
#include "support/Processes.h"
#include "ui/Clock.h"
#include "ui/Cp1250.h"
#include "ui/Dialogs.h"
#include "ui/ScaledCopies.h"
#include "ui/TRect.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kPictures = 300, kTexts = 100, kJustified = 50, kPanels = 50;
constexpr int kDistinctPictures = 30;
constexpr int kSwitches = 20;

long StatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    }
    return 0;
}

struct Title {
    fs::path dir;
    std::vector<std::string> pictureNames; // as the page lines name them, per page
    long long decodedBytes = 0;            // of one page's pictures
};

Title MakeTitle() {
    Title t;
    t.dir = fs::temp_directory_path() / "sibrena-bench-page";
    fs::remove_all(t.dir);
    fs::create_directories(t.dir / "media");
    fs::create_directories(t.dir / "obr");
    const char* formats[] = {"JPEG", "PNG", "BMP"};
    const char* extensions[] = {"jpg", "png", "bmp"};
    for (int i = 0; i < kDistinctPictures; ++i) {
        QImage img(120, 90, i % 3 == 1 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        img.fill(QColor::fromHsv(i * 12 % 360, 160, 220));
        QPainter p(&img);
        p.setBrush(Qt::darkGreen);
        p.drawEllipse(10, 10, 100, 70);
        p.end();
        const std::string name = "obr/p" + std::to_string(i) + "." + extensions[i % 3];
        img.save(QString::fromStdString((t.dir / name).string()), formats[i % 3]);
    }
    std::string def;
    for (int page = 1; page <= 2; ++page) {
        def += "<page pagename=\"strana" + std::to_string(page) + "\">\n";
        for (int i = 0; i < kPictures; ++i) {
            const int k = (i + page) % kDistinctPictures;
            const std::string name = "buffer:obr/p" + std::to_string(k) + "." + extensions[k % 3];
            if (page == 1) t.pictureNames.push_back(name);
            def += "<img src=\"" + name + "\" pozice=\"" + std::to_string(i * 7 % 900) + "," +
                   std::to_string(i * 13 % 680) + "\" name=\"o" + std::to_string(i) +
                   "\" onclick=\"onobr-x\">\n";
        }
        for (int i = 0; i < kTexts; ++i) {
            def += "<text pozice=\"" + std::to_string(i * 9 % 900) + "," +
                   std::to_string(i * 7 % 700) + "\" obsah=\"Text číslo " + std::to_string(i) +
                   " na stránce\" size=\"14\" onover=\"texton-b\">\n";
        }
        for (int i = 0; i < kJustified; ++i) {
            def += "<textjst pozice=\"" + std::to_string(i * 17 % 700) + "," +
                   std::to_string(i * 11 % 600) +
                   "\" velikost=\"300,120\" obsah=\"Řeka teče od pramene přes horní, střední a "
                   "dolní tok "
                   "až do lužního lesa, kde se rozlévá do širokých luk a tůní.\">\n";
        }
        for (int i = 0; i < kPanels; ++i) {
            def += "<panel pozice=\"" + std::to_string(i * 19 % 900) + "," +
                   std::to_string(i * 5 % 700) +
                   "\" velikost=\"60,40\" color=\"#AACCEE\" visible=\"yes\">\n";
        }
        def += "</page>\n";
    }
    def += "<page pagename=\"prazdna\">\n</page>\n";
    std::ofstream(t.dir / "media" / "defin1.htm", std::ios::binary) << Utf8ToCp1250(def);
    return t;
}

// Average cost of a picture's moves over the page, each followed by repainting what changed.
struct MoveFigures {
    Cost cost;
    double dirtyPixels = 0;    // per move, in page pixels
    int largestDifference = 0; // of a colour channel, between the kept frame and a whole paint
};

int LargestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 255;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({largest, std::abs(qRed(p[x]) - qRed(q[x])),
                                std::abs(qGreen(p[x]) - qGreen(q[x])),
                                std::abs(qBlue(p[x]) - qBlue(q[x]))});
        }
    }
    return largest;
}

// A picture moved over the page as a drag does, in a window kept at a scale.
MoveFigures MeasureMoves(TForm1& form, int width, int height, double scale = 1.0) {
    TImage picture;
    picture.SetBounds(100, 100, width, height);
    picture.Picture.NewBitmap(width, height);
    picture.Canvas().Brush.Color = 0x3366CC;
    picture.Canvas().FillRect(Rect(10, 10, width - 10, height - 10));
    picture.SetParent(&form);
    QImage frame;
    (void)form.RenderChanges(frame, scale);
    constexpr int kMoves = 200;
    MoveFigures f;
    f.cost = Measure(kMoves, [&](int i) {
        // What the drag handlers do on a pointer move: set the picture's Left and Top.
        picture.Left = 100 + (i * 3) % 700;
        picture.Top = 100 + (i * 2) % 500;
        const QRegion changed = form.RenderChanges(frame, scale);
        for (const QRect& r : changed)
            f.dirtyPixels += double(r.width()) * r.height();
    });
    f.dirtyPixels /= kMoves;
    f.largestDifference = LargestDifference(frame, form.RenderImage(scale));
    picture.SetParent(nullptr);
    (void)form.RenderChanges(frame);
    return f;
}

// A screen the page is shown on: fitted to a screen's height, or at a HiDPI screen's ratio.
struct Screen {
    const char* name;
    double scale;
};

struct ScreenFigures {
    Cost whole;       // a whole paint, the scaled copies made
    Cost wholeFresh;  // a whole paint without copies (painted directly, the copies queued)
    Cost copiesMade;  // making the queued copies of that paint, in idle time
    Cost firstVisit;  // switching to a page shown first, its window painted
    Cost firstIdle;   // the idle work after it: making its pictures' scaled copies
    Cost secondVisit; // coming back to it once (after the idle work), its window painted
    Cost laterVisit;  // coming back to it again
    MoveFigures move; // 200 x 150
    double framePixels = 0;
    std::size_t copiesBytes = 0;
};

std::string Figure(const Cost& c) {
    char text[64];
    std::snprintf(text, sizeof text, "%7.2f ms (CPU %7.2f ms)", c.wallMs, c.cpuMs);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    HeadlessBench player(argc, argv);
    player.Host.EchoMessages = true;

    const Title title = MakeTitle();
    AppDir = title.dir.string() + "/";
    TForm1 form;
    form.FormCreate();
    ShowPage(MainContext(), "prazdna", 0);
    (void)form.RenderImage();
    const long emptyKb = StatusKb("VmRSS:");

    // Warm up: fills the content cache and the font caches.
    ShowPage(MainContext(), "strana1", 0);
    ShowPage(MainContext(), "strana2", 0);

    // For a profiler: `bench_page --paint SCALE N [direct]` paints the whole window N times at a
    // scale, its pictures' scaled copies made (or, direct, keeping none), and ends.
    if ((argc == 4 || argc == 5) && std::string(argv[1]) == "--paint") {
        const double scale = std::atof(argv[2]);
        if (argc == 5 && std::string(argv[4]) == "direct")
            ScaledCopies::Instance().SetLimitBytes(0);
        (void)form.RenderImage(scale);
        ScaledCopies::Instance().MakeAllQueued();
        const Cost paint = Measure(std::atoi(argv[3]), [&](int) { (void)form.RenderImage(scale); });
        std::printf("whole paint at %.4f: %s\n", scale, Figure(paint).c_str());
        fs::remove_all(title.dir);
        return 0;
    }
    // `bench_page --drag SCALE` moves a 200 x 150 picture over the page as a drag does, at a
    // scale, and ends.
    if (argc == 3 && std::string(argv[1]) == "--drag") {
        const double scale = std::atof(argv[2]);
        (void)form.RenderImage(scale);
        ScaledCopies::Instance().MakeAllQueued();
        const MoveFigures move = MeasureMoves(form, 200, 150, scale);
        std::printf("200 x 150 drag move at %.4f: %s, differs from a whole paint by %d of 255\n",
                    scale, Figure(move.cost).c_str(), move.largestDifference);
        fs::remove_all(title.dir);
        return 0;
    }

    Tbuffik& loader = MainContext().Content();
    PictureCache& cache = loader.DecodedPictures();
    const std::size_t limit = cache.LimitBytes();

    // Decoding alone: every picture line of the page, nothing kept decoded.
    cache.SetLimitBytes(0);
    long long decoded = 0;
    const Cost decode = Measure(kSwitches, [&](int) {
        decoded = 0;
        for (const std::string& name : title.pictureNames) {
            loader.LoadPicture(name);
            const TPicture& pic = loader.Png.Width() && name.find(".png") != std::string::npos
                                      ? loader.Png
                                      : loader.Bitmap;
            decoded += static_cast<long long>(pic.Width()) * pic.Height() * 4;
        }
    });
    const double decodeMs = decode.wallMs;
    cache.SetLimitBytes(limit);

    // A first visit: from the other page, with none of the pictures decoded yet.
    double firstMs = 0;
    for (int r = 0; r < kSwitches; ++r) {
        ShowPage(MainContext(), r % 2 ? "strana2" : "strana1", 0);
        cache.Clear();
        const auto s0 = std::chrono::steady_clock::now();
        ShowPage(MainContext(), r % 2 ? "strana1" : "strana2", 0);
        firstMs += Ms(std::chrono::steady_clock::now() - s0);
    }
    firstMs /= kSwitches;

    // Coming back: both pages were shown before.
    ShowPage(MainContext(), "strana1", 0);
    ShowPage(MainContext(), "strana2", 0);
    const auto b0 = std::chrono::steady_clock::now();
    for (int r = 0; r < kSwitches; ++r)
        ShowPage(MainContext(), r % 2 ? "strana2" : "strana1", 0);
    const double backMs = Ms(std::chrono::steady_clock::now() - b0) / kSwitches;

    const MoveFigures big = MeasureMoves(form, 200, 150);
    const MoveFigures small = MeasureMoves(form, 100, 75);
    const long peakKb = StatusKb("VmHWM:");

    // The window at each screen's scale: a whole paint with the pictures' scaled copies made and
    // while they are made, a drag, and the first visit to a page with its window painted.
    const Screen screens[] = {{"1:1 (1024 x 768)", 1.0},
                              {"fit 1920 x 1080", 1080.0 / 768},
                              {"fit 2560 x 1440", 1440.0 / 768},
                              {"fit 3840 x 2160", 2160.0 / 768},
                              {"HiDPI, scale 2", 2.0}};
    ScaledCopies& copies = ScaledCopies::Instance();
    std::vector<ScreenFigures> figures;
    for (const Screen& screen : screens) {
        ScreenFigures f;
        f.framePixels =
            double(form.FrameSize(screen.scale).width()) * form.FrameSize(screen.scale).height();
        for (int r = 0; r < 3; ++r) {
            copies.Clear();
            const Cost direct = Measure(1, [&](int) { (void)form.RenderImage(screen.scale); });
            const Cost idle = Measure(1, [&](int) { copies.MakeAllQueued(); });
            f.wholeFresh.wallMs += direct.wallMs / 3;
            f.wholeFresh.cpuMs += direct.cpuMs / 3;
            f.copiesMade.wallMs += idle.wallMs / 3;
            f.copiesMade.cpuMs += idle.cpuMs / 3;
        }
        f.whole = Measure(5, [&](int) { (void)form.RenderImage(screen.scale); });
        f.copiesBytes = copies.Bytes();
        f.move = MeasureMoves(form, 200, 150, screen.scale);
        QImage frame;
        (void)form.RenderChanges(frame, screen.scale);
        // Each page's first visit with nothing decoded or copied, then coming back to it twice.
        // After every frame the window is left idle, as a learner reads the page: the copies of
        // what was painted directly are made then, and measured apart.
        constexpr int kVisits = 6;
        Cost visits[3] = {};
        for (int r = 0; r < kVisits; ++r) {
            const char* other = r % 2 ? "strana2" : "strana1";
            const char* page = r % 2 ? "strana1" : "strana2";
            ShowPage(MainContext(), other, 0);
            (void)form.RenderChanges(frame, screen.scale);
            cache.Clear();
            copies.Clear();
            for (Cost& visit : visits) {
                const Cost c = Measure(1, [&](int) {
                    ShowPage(MainContext(), page, 0);
                    (void)form.RenderChanges(frame, screen.scale);
                });
                visit.wallMs += c.wallMs / kVisits;
                visit.cpuMs += c.cpuMs / kVisits;
                const Cost idle = Measure(1, [&](int) { copies.MakeAllQueued(); });
                if (&visit == &visits[0]) {
                    f.firstIdle.wallMs += idle.wallMs / kVisits;
                    f.firstIdle.cpuMs += idle.cpuMs / kVisits;
                }
                ShowPage(MainContext(), other, 0);
                (void)form.RenderChanges(frame, screen.scale);
                copies.MakeAllQueued();
            }
        }
        f.firstVisit = visits[0];
        f.secondVisit = visits[1];
        f.laterVisit = visits[2];
        figures.push_back(f);
    }

    const double decodedKb = decoded / 1024.0;
    using bench::Verdict;
    std::printf("page of %d elements (%d pictures, %d texts, %d justified texts, %d panels)\n",
                kPictures + kTexts + kJustified + kPanels, kPictures, kTexts, kJustified, kPanels);
    std::printf("decode the page's pictures alone:    %8.2f ms (CPU %.2f ms)\n", decodeMs,
                decode.cpuMs);
    const double switchTarget = 1.1 * decodeMs + 2.0;
    std::printf("switch to the page, first visit:     %8.2f ms = %.2f x decode  (target <= 1.1 x "
                "decode + 2 ms = %.2f ms: %s)\n",
                firstMs, firstMs / decodeMs, switchTarget, Verdict(firstMs <= switchTarget));
    std::printf("switch back to a page shown before:  %8.2f ms = %.2f x first visit  (target <= "
                "0.3 x: %s)\n",
                backMs, backMs / firstMs, Verdict(backMs <= 0.3 * firstMs));
    const Cost& one = figures.front().whole;
    std::printf("paint the whole 1024 x 768 window:   %s  (target <= 8 ms: %s)\n",
                Figure(one).c_str(), Verdict(one.wallMs <= 8.0));
    std::printf("move a 200 x 150 picture and paint:  %s, %.0f pixels repainted  (target <= 2 ms: "
                "%s; repaint equals a whole paint: %s)\n",
                Figure(big.cost).c_str(), big.dirtyPixels, Verdict(big.cost.wallMs <= 2.0),
                big.largestDifference == 0 ? "yes" : "NO");
    // Proportional to the area: a quarter of the area costs clearly less, and a move costs far
    // less than a whole paint.
    const bool proportional = small.cost.cpuMs < big.cost.cpuMs && big.cost.cpuMs < one.cpuMs / 4;
    std::printf("move a 100 x 75 picture and paint:   %s, %.0f pixels repainted  (cost follows the "
                "changed area: %s)\n",
                Figure(small.cost).c_str(), small.dirtyPixels, Verdict(proportional));

    // Costs per screen, compared by CPU time: the machine the figures come from is shared.
    std::printf("\nscaled windows (CPU time compared; wall time beside it):\n");
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const ScreenFigures& f = figures[i];
        const double pixels = f.framePixels / figures.front().framePixels;
        const double ratio = f.whole.cpuMs / one.cpuMs;
        std::printf("%s, %.0f x %.1f the pixels:\n", screens[i].name, std::sqrt(pixels), pixels);
        std::printf("  whole paint                  %s = %.2f x 1:1  (target <= %.1f x, the "
                    "pixels; aim 5 x at 4K: %s)\n",
                    Figure(f.whole).c_str(), ratio, pixels, Verdict(ratio <= pixels * 1.0001));
        std::printf("  whole paint without copies   %s = %.2f x 1:1; making them when idle "
                    "%s\n",
                    Figure(f.wholeFresh).c_str(), f.wholeFresh.cpuMs / one.cpuMs,
                    Figure(f.copiesMade).c_str());
        std::printf("  move a 200 x 150 picture     %s = %.2f x 1:1  (target at 4K <= 2 ms: %s; "
                    "differs from a whole paint by %d of 255)\n",
                    Figure(f.move.cost).c_str(), f.move.cost.cpuMs / big.cost.cpuMs,
                    i == 3 ? Verdict(f.move.cost.cpuMs <= 2.0) : "-", f.move.largestDifference);
        const double visitTarget = 1.1 * decode.cpuMs + f.whole.cpuMs;
        std::printf("  switch, first visit, painted %s  (target <= 1.1 x decode + whole paint = "
                    "%.2f ms: %s)\n",
                    Figure(f.firstVisit).c_str(), visitTarget,
                    Verdict(f.firstVisit.cpuMs <= visitTarget));
        std::printf("  then idle: copies made       %s\n", Figure(f.firstIdle).c_str());
        std::printf("  switch back once, painted    %s\n", Figure(f.secondVisit).c_str());
        std::printf("  switch back again, painted   %s\n", Figure(f.laterVisit).c_str());
        std::printf("  scaled copies of the page    %8.0f KiB\n", f.copiesBytes / 1024.0);
    }

    std::printf("\nmemory (before the scaled windows): empty page %ld KiB, peak %ld KiB, decoded "
                "pictures of a page %.0f KiB, decoded-picture cache %.0f KiB in %zu entries, "
                "bound %zu MiB with the scaled copies\n",
                emptyKb, peakKb, decodedKb, cache.Bytes() / 1024.0, cache.Count(), limit >> 20);
    const double memTarget = emptyKb + 1.5 * decodedKb;
    std::printf("peak <= empty + 1.5 x decoded = %.0f KiB: %s\n", memTarget,
                Verdict(peakKb <= memTarget));
    fs::remove_all(title.dir);
    return 0;
}
