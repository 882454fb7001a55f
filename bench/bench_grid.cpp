// The relation grid's arrangement search: one trial (draw a layout, score the 40 neighbour pairs,
// paint their borders on the hatching picture, show the score) on a grid page of 25 cards with
// about 60 relations. Prints the cost of one trial, the cost of a trial that also appends to the
// log, the trials per second that the 1 ms search timer reaches with the page shown, and the cost
// of painting the window. Target: one trial under 0.5 ms.
#include "commands/RunCommand.h"
#include "exercises/grid/RelationGrid.h"
#include "shell/AppDir.h"
#include "shell/CoreObjects.h"
#include "shell/TForm1.h"
#include "support/HeadlessBench.h"
#include "ui/Clock.h"
#include "ui/Cp1250.h"
#include "ui/Dialogs.h"
#include "ui/Random.h"

#include <QGuiApplication>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kTrials = 5000;
constexpr int kLoggedTrials = 300;
constexpr int kTimerMs = 2000;
constexpr int kPaints = 20;

void Save(const QImage& image, const fs::path& path) {
    image.save(QString::fromStdString(path.string()), "BMP");
}

// Classes 1..12 spread over the 25 cards; relations of neighbouring classes in three lists.
fs::path MakeTitle() {
    const fs::path dir = fs::temp_directory_path() / "sibrena-bench-grid";
    fs::remove_all(dir);
    fs::create_directories(dir / "media");
    QImage slot(80, 79, QImage::Format_RGB32);
    slot.fill(Qt::white);
    Save(slot, dir / "slot.bmp");
    QImage hatching(400, 395, QImage::Format_RGB32);
    hatching.fill(QColor(230, 240, 250));
    Save(hatching, dir / "sraf.bmp");
    QImage card(70, 70, QImage::Format_RGB32);
    card.fill(Qt::darkCyan);
    Save(card, dir / "card.bmp");

    std::string def = "<page pagename=\"stredni\">\n";
    for (int n = 1; n <= 25; ++n) {
        def += "<img src=\"slot.bmp\" pozice=\"" + std::to_string(100 + 80 * ((n - 1) % 5)) + "," +
               std::to_string(100 + 79 * ((n - 1) / 5)) + "\" velikost=\"80,79\" name=\"odp" +
               std::to_string(n) + "\">\n";
    }
    def += "<img src=\"sraf.bmp\" pozice=\"100,100\" name=\"sraf\" transparent=\"1\">\n";
    for (int k = 1; k <= 25; ++k) {
        def += "<img src=\"card.bmp\" pozice=\"" + std::to_string(600 + 15 * k) +
               ",100\" velikost=\"70,70\" name=\"zd" + std::to_string(k) + "\" stredni=\"" +
               std::to_string((k - 1) % 12 + 1) +
               "\" onup=\"vyhodnotstredni\" presouvani=\"on\">\n";
    }
    const char* lists[] = {"vztahyzelene", "vztahyzlute", "vztahyhnede"};
    for (int l = 0; l < 3; ++l) {
        std::string tokens;
        for (int a = 1; a <= 12; ++a) {
            for (int b = a + 1 + l; b <= 12; b += 5)
                tokens += "[" + std::to_string(a) + "–" + std::to_string(b) + "]";
        }
        def += std::string("<seznam name=\"") + lists[l] + "\" vztahy=\"" + tokens + "\">\n";
    }
    def += "<text pozice=\"600,600\" obsah=\"0\" name=\"skore\" size=\"20\">\n</page>\n";
    std::ofstream(dir / "media" / "defin1.htm", std::ios::binary) << Utf8ToCp1250(def);
    std::ofstream(dir / "maxbodu.txt", std::ios::binary) << "";
    return dir;
}

} // namespace

int main(int argc, char** argv) {
    HeadlessBench player(argc, argv);
    SetRandomSeed(1);

    const fs::path dir = MakeTitle();
    AppDir = dir.string() + "/";
    TForm1 form;
    form.FormCreate();
    RelationGrid& grid = MainContext().Room<RelationGrid>();

    // Trials that never reach the best score: draw, score and paint only.
    grid.BestScore = 1000;
    grid.SearchBestArrangement(MainContext());
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kTrials; ++i) {
        grid.BestScore = 1000;
        grid.SearchBestArrangement(MainContext());
    }
    const double trialMs = Ms(std::chrono::steady_clock::now() - t0) / kTrials;

    // Trials that all append to the log.
    const auto l0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kLoggedTrials; ++i) {
        grid.BestScore = 0;
        grid.GridScore = 0;
        grid.SearchBestArrangement(MainContext());
    }
    const double loggedMs = Ms(std::chrono::steady_clock::now() - l0) / kLoggedTrials;

    // The search as the timer runs it: one trial per 1 ms tick of the virtual clock.
    grid.BestScore = 0;
    RunCommand(MainContext(), "resenistredni2", -1);
    const auto s0 = std::chrono::steady_clock::now();
    Clock::Instance().Advance(kTimerMs);
    const double searchMs = Ms(std::chrono::steady_clock::now() - s0);
    RunCommand(MainContext(), "ns-stredni",
               -1); // leaving (here: rebuilding) the page stops the search
    Clock::Instance().Advance(5);

    const auto p0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kPaints; ++i)
        (void)form.RenderImage();
    const double paintMs = Ms(std::chrono::steady_clock::now() - p0) / kPaints;

    std::printf("one trial (draw, score, paint 80 border lines, show the score): %.4f ms  "
                "(target < 0.5 ms: %s)\n",
                trialMs, trialMs < 0.5 ? "met" : "MISSED");
    std::printf("one trial that also rewrites the log (best score %d):          %.4f ms\n",
                grid.BestScore, loggedMs);
    std::printf("search on the 1 ms timer: %d trials in %.1f ms of work = %.0f trials/s of work; "
                "the timer allows at most 1000/s\n",
                kTimerMs, searchMs, kTimerMs / searchMs * 1000.0);
    std::printf("painting the whole window once (the repaint a live trial asks for): %.3f ms\n",
                paintMs);
    fs::remove_all(dir);
    return 0;
}
