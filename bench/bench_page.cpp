// Page switching: two generated pages of 500 elements each (pictures from cached content, texts,
// justified texts, panels), switched back and forth. Prints the switch time beside the time to
// decode the same pictures alone, and the resident memory beside the decoded picture bytes.
#include "content/Tbuffik.h"
#include "document/Taplikace.h"
#include "page/ShowPage.h"
#include "page/Tstrana.h"
#include "shell/AppDir.h"
#include "shell/TForm1.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"
#include "ui/Fonts.h"
#include "ui/HeadlessHost.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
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
    std::ofstream(t.dir / "media" / "defin1.htm", std::ios::binary) << def;
    return t;
}

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    RegisterFonts();
    Clock::Instance().UseVirtual();
    HeadlessHost host;
    host.EchoMessages = true;
    SetWindowHost(&host);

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

    const auto s0 = std::chrono::steady_clock::now();
    for (int r = 0; r < kSwitches; ++r)
        ShowPage(doc, r % 2 ? "strana1" : "strana2", 0);
    const double switchMs = Ms(std::chrono::steady_clock::now() - s0) / kSwitches;

    const auto p0 = std::chrono::steady_clock::now();
    for (int r = 0; r < 5; ++r)
        (void)form.RenderImage();
    const double paintMs = Ms(std::chrono::steady_clock::now() - p0) / 5;

    const long peakKb = StatusKb("VmHWM:");
    const double decodedKb = decoded / 1024.0;
    const double target = 1.3 * decodeMs + 2.0;
    std::printf("page of %d elements (%d pictures, %d texts, %d justified texts, %d panels)\n",
                kPictures + kTexts + kJustified + kPanels, kPictures, kTexts, kJustified, kPanels);
    std::printf("decode the page's pictures alone: %8.2f ms\n", decodeMs);
    std::printf("switch to the page:               %8.2f ms  (target <= 1.3 x decode + 2 ms = %.2f "
                "ms: %s)\n",
                switchMs, target, switchMs <= target ? "met" : "MISSED");
    std::printf("paint the whole window once:      %8.2f ms\n", paintMs);
    std::printf("memory: empty page %ld KiB, peak %ld KiB, decoded pictures of a page %.0f KiB\n",
                emptyKb, peakKb, decodedKb);
    const double memTarget = emptyKb + 1.5 * decodedKb;
    std::printf("peak <= empty + 1.5 x decoded = %.0f KiB: %s\n", memTarget,
                peakKb <= memTarget ? "met" : "MISSED");
    fs::remove_all(title.dir);
    SetWindowHost(nullptr);
    return 0;
}
