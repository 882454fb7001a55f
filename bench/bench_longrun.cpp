// Long runs on the virtual clock, on a copy of the demo title laid out in the build folder: the
// relation grid's search for 100,000 trials, the floodplain's return animation restarted 10,000
// times, the film looping for an hour of clock time and the title page's animated GIFs for an
// hour. Each run samples the resident memory ten times; after the first tenth (warm-up: caches
// fill, pictures decode) it must stay flat. Prints the samples, the growth after warm-up and
// whether it stays under 4 MiB.
#include "commands/RunCommand.h"
#include "shell/AppDir.h"
#include "shell/CoreObjects.h"
#include "shell/TForm1.h"
#include "support/HeadlessBench.h"
#include "ui/Clock.h"
#include "ui/Random.h"

#include <QImage>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kMaxGrowthMiB = 4.0;
constexpr int kSamples = 10;

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * sysconf(_SC_PAGESIZE) / (1 << 20);
}

// What the demo generator lays out next to the build.
fs::path CopyDemo() {
    const fs::path from = SIBRENA_BINARY_DIR;
    const fs::path to = fs::temp_directory_path() / "sibrena-bench-longrun";
    fs::remove_all(to);
    fs::create_directories(to);
    for (const char* entry : {"bitm", "dokumenty", "dreviny", "hry", "media", "obr", "otazkovnik",
                              "texty", "velkeobr", "maxbodu.txt"}) {
        if (fs::exists(from / entry))
            fs::copy(from / entry, to / entry, fs::copy_options::recursive);
    }
    return to;
}

// Runs steps rounds of one step, sampling the resident memory after every tenth of them.
void LongRun(const char* what, int rounds, const std::function<void(int)>& step) {
    std::vector<double> samples;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r) {
        step(r);
        if ((r + 1) % (rounds / kSamples) == 0) samples.push_back(ResidentMiB());
    }
    const double seconds = Ms(std::chrono::steady_clock::now() - start) / 1000;
    double peakAfterWarmUp = samples[1];
    for (std::size_t k = 1; k < samples.size(); ++k)
        peakAfterWarmUp = std::max(peakAfterWarmUp, samples[k]);
    const double growth = peakAfterWarmUp - samples[0];
    std::printf("%s (%.1f s of work)\n  resident MiB:", what, seconds);
    for (const double s : samples)
        std::printf(" %.1f", s);
    std::printf("\n  growth after the first tenth: %+.2f MiB (target < %.0f MiB: %s)\n", growth,
                kMaxGrowthMiB, growth < kMaxGrowthMiB ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv) {
    // The runs take minutes: each figure shows as soon as it is known.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    HeadlessBench player(argc, argv);
    SetRandomSeed(1);
    const fs::path title = CopyDemo();
    if (!fs::exists(title / "media" / "defin1.htm")) {
        std::fprintf(stderr, "bench_longrun: no demo title in %s (build demo-title-layout)\n",
                     SIBRENA_BINARY_DIR);
        return 1;
    }
    AppDir = title.string() + "/";
    TForm1 form;
    form.FormCreate();
    std::printf("start: %.1f MiB resident\n", ResidentMiB());
    auto run = [&form](const char* command) { RunCommand(MainContext(), command, -1); };
    Clock& clock = Clock::Instance();

    // The search makes one trial per 1 ms tick; every 100 trials the window is painted.
    run("ns-strednihra");
    clock.Advance(50);
    run("resenistredni2");
    LongRun("grid search, 100,000 trials", 1000, [&](int) {
        clock.Advance(100);
        (void)form.RenderImage();
    });
    run("ns-luzcviceni");
    clock.Advance(50);

    // The solution slides every specimen home; it is asked again before the slide ends, and
    // every hundredth time on a page built afresh.
    LongRun("return animation restarted 10,000 times", 10'000, [&](int r) {
        if (r % 100 == 0) run("ns-luzcviceni");
        run("spravneluz");
        clock.Advance(r % 10 == 0 ? 2000 : 40);
        if (r % 50 == 0) (void)form.RenderImage();
    });

    // An hour of clock time in frames of 40 ms, painted once a second of clock time.
    run("ns-film");
    clock.Advance(50);
    LongRun("the film looping for an hour", 3600, [&](int) {
        for (int f = 0; f < 25; ++f)
            clock.Advance(40);
        (void)form.RenderImage();
    });
    run("ns-uvod");
    clock.Advance(50);
    LongRun("the title page's animated GIFs for an hour", 3600, [&](int) {
        for (int f = 0; f < 10; ++f)
            clock.Advance(100);
        (void)form.RenderImage();
    });
    std::printf("end: %.1f MiB resident\n", ResidentMiB());
    fs::remove_all(title);
    return 0;
}
