// Page switching and painting on two generated pages of 500 elements each (pictures from cached
// content, texts, justified texts, panels): the first visit to a page beside the time to decode
// its pictures alone, coming back to a page shown before, painting the whole window, moving a
// picture over the page as a drag does, and the resident memory beside the decoded bytes.
#include "content/Tbuffik.h"
#include "document/Taplikace.h"
#include "page/ShowPage.h"
#include "page/Tstrana.h"
#include "shell/AppDir.h"
#include "shell/TForm1.h"
#include "support/HeadlessBench.h"
#include "support/Processes.h"
#include "ui/Clock.h"
#include "ui/Cp1250.h"
#include "ui/Dialogs.h"
#include "ui/TRect.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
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

// Average time of a picture's moves over the page, each followed by repainting what changed.
struct MoveFigures {
    double ms = 0;
    double dirtyPixels = 0; // per move
    bool samePixels = false;
    int largestDifference = 0; // of a colour channel, between the kept frame and a whole paint
};

int LargestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 255;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

// The whole window painted at a scale, as a scaled window's first frame is.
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
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kMoves; ++i) {
        // What the drag handlers do on a pointer move: set the picture's Left and Top.
        picture.Left = 100 + (i * 3) % 700;
        picture.Top = 100 + (i * 2) % 500;
        const QRegion changed = form.RenderChanges(frame, scale);
        for (const QRect& r : changed)
            f.dirtyPixels += double(r.width()) * r.height();
    }
    f.ms = Ms(std::chrono::steady_clock::now() - t0) / kMoves;
    f.dirtyPixels /= kMoves;
    const QImage whole = form.RenderImage(scale);
    f.samePixels = frame == whole;
    f.largestDifference = f.samePixels ? 0 : LargestDifference(frame, whole);
    picture.SetParent(nullptr);
    (void)form.RenderChanges(frame);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    HeadlessBench player(argc, argv);
    player.Host.EchoMessages = true;

    const Title title = MakeTitle();
    AppDir = title.dir.string() + "/";
    TForm1 form;
    form.FormCreate();
    Taplikace& doc = *form.Aplikace;
    ShowPage(doc, "prazdna", 0);
    (void)form.RenderImage();
    const long emptyKb = StatusKb("VmRSS:");

    // Warm up: fills the content cache and the font caches.
    ShowPage(doc, "strana1", 0);
    ShowPage(doc, "strana2", 0);

    Tbuffik& loader = *form.Buffik;
    PictureCache& cache = loader.DecodedPictures();
    const std::size_t limit = cache.LimitBytes();

    // Decoding alone: every picture line of the page, nothing kept decoded.
    cache.SetLimitBytes(0);
    long long decoded = 0;
    const auto d0 = std::chrono::steady_clock::now();
    for (int r = 0; r < kSwitches; ++r) {
        decoded = 0;
        for (const std::string& name : title.pictureNames) {
            loader.LoadPicture(name);
            const TPicture& pic = loader.Png.Width() && name.find(".png") != std::string::npos
                                      ? loader.Png
                                      : loader.Bitmap;
            decoded += static_cast<long long>(pic.Width()) * pic.Height() * 4;
        }
    }
    const double decodeMs = Ms(std::chrono::steady_clock::now() - d0) / kSwitches;
    cache.SetLimitBytes(limit);

    // A first visit: from the other page, with none of the pictures decoded yet.
    double firstMs = 0;
    for (int r = 0; r < kSwitches; ++r) {
        ShowPage(doc, r % 2 ? "strana2" : "strana1", 0);
        cache.Clear();
        const auto s0 = std::chrono::steady_clock::now();
        ShowPage(doc, r % 2 ? "strana1" : "strana2", 0);
        firstMs += Ms(std::chrono::steady_clock::now() - s0);
    }
    firstMs /= kSwitches;

    // Coming back: both pages were shown before.
    ShowPage(doc, "strana1", 0);
    ShowPage(doc, "strana2", 0);
    const auto b0 = std::chrono::steady_clock::now();
    for (int r = 0; r < kSwitches; ++r)
        ShowPage(doc, r % 2 ? "strana2" : "strana1", 0);
    const double backMs = Ms(std::chrono::steady_clock::now() - b0) / kSwitches;

    const auto p0 = std::chrono::steady_clock::now();
    for (int r = 0; r < 5; ++r)
        (void)form.RenderImage();
    const double paintMs = Ms(std::chrono::steady_clock::now() - p0) / 5;

    const MoveFigures big = MeasureMoves(form, 200, 150);
    const MoveFigures small = MeasureMoves(form, 100, 75);
    // The page fitted to a 1920 x 1080 screen.
    constexpr double kFullHd = 1080.0 / 768;
    const auto q0 = std::chrono::steady_clock::now();
    for (int r = 0; r < 5; ++r)
        (void)form.RenderImage(kFullHd);
    const double scaledPaintMs = Ms(std::chrono::steady_clock::now() - q0) / 5;
    const MoveFigures scaled = MeasureMoves(form, 200, 150, kFullHd);

    const long peakKb = StatusKb("VmHWM:");
    const double decodedKb = decoded / 1024.0;
    using bench::Verdict;
    std::printf("page of %d elements (%d pictures, %d texts, %d justified texts, %d panels)\n",
                kPictures + kTexts + kJustified + kPanels, kPictures, kTexts, kJustified, kPanels);
    std::printf("decode the page's pictures alone:    %8.2f ms\n", decodeMs);
    const double switchTarget = 1.1 * decodeMs + 2.0;
    std::printf("switch to the page, first visit:     %8.2f ms = %.2f x decode  (target <= 1.1 x "
                "decode + 2 ms = %.2f ms: %s)\n",
                firstMs, firstMs / decodeMs, switchTarget, Verdict(firstMs <= switchTarget));
    std::printf("switch back to a page shown before:  %8.2f ms = %.2f x first visit  (target <= "
                "0.3 x: %s)\n",
                backMs, backMs / firstMs, Verdict(backMs <= 0.3 * firstMs));
    std::printf("paint the whole 1024 x 768 window:   %8.2f ms  (target <= 8 ms: %s)\n", paintMs,
                Verdict(paintMs <= 8.0));
    std::printf("move a 200 x 150 picture and paint:  %8.3f ms, %.0f pixels repainted  (target <= "
                "2 ms: %s; repaint equals a whole paint: %s)\n",
                big.ms, big.dirtyPixels, Verdict(big.ms <= 2.0), big.samePixels ? "yes" : "NO");
    // Proportional to the area: a quarter of the area costs clearly less, and a move costs far
    // less than a whole paint.
    const bool proportional = small.ms < big.ms && big.ms < paintMs / 4;
    std::printf("move a 100 x 75 picture and paint:   %8.3f ms, %.0f pixels repainted  (cost "
                "follows the changed area: %s)\n",
                small.ms, small.dirtyPixels, Verdict(proportional));
    std::printf("paint the whole window fitted to 1920 x 1080 (1440 x 1080): %8.2f ms = %.2f x "
                "1:1\n",
                scaledPaintMs, scaledPaintMs / paintMs);
    // Scaled, smooth picture scaling may round a colour channel differently where a partial
    // repaint's clip begins: one step of 255 at most, never a seam.
    std::printf("move a 200 x 150 picture and paint, fitted to 1920 x 1080: %8.3f ms = %.2f x 1:1  "
                "(repaint differs from a whole paint by at most %d of 255 per channel: %s)\n",
                scaled.ms, scaled.ms / big.ms, scaled.largestDifference,
                bench::Verdict(scaled.largestDifference <= 1));
    std::printf("memory: empty page %ld KiB, peak %ld KiB, decoded pictures of a page %.0f KiB, "
                "decoded-picture cache %.0f KiB in %zu entries\n",
                emptyKb, peakKb, decodedKb, cache.Bytes() / 1024.0, cache.Count());
    const double memTarget = emptyKb + 1.5 * decodedKb;
    std::printf("peak <= empty + 1.5 x decoded = %.0f KiB: %s\n", memTarget,
                Verdict(peakKb <= memTarget));
    fs::remove_all(title.dir);
    return 0;
}
