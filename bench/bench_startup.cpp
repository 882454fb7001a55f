// Start-up: the player started headless on the demo title's first page and ended at once,
// against a minimal Qt window program that shows a window of the same size and ends; median of
// ten runs each, alternating so both see the same machine load.
#include "support/Processes.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}
} // namespace

int main() {
    const fs::path program = SIBRENA_PROGRAM;
    const std::string title = bench::DemoTitleDir();
    if (!fs::exists(fs::path(title) / "media" / "defin1.htm")) {
        std::printf("start-up: no demo title in %s; build everything first\n", title.c_str());
        return 1;
    }
    const fs::path script = fs::temp_directory_path() / "sibrena-bench-startup.txt";
    std::ofstream(script) << "quit\n";
    const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen"};
    std::vector<double> player, minimal;
    // One run each first, so both start from a warm file cache.
    bench::RunTimed({program.string(), "--title", title, "--script", script.string()}, env);
    bench::RunTimed({MINIMAL_WINDOW_PROGRAM, "--quit"}, env);
    for (int i = 0; i < 10; ++i) {
        player.push_back(bench::RunTimed(
            {program.string(), "--title", title, "--script", script.string()}, env));
        minimal.push_back(bench::RunTimed({MINIMAL_WINDOW_PROGRAM, "--quit"}, env));
    }
    fs::remove(script);
    const double p = Median(player), m = Median(minimal);
    if (p < 0 || m < 0) {
        std::printf("start-up: a run failed\n");
        return 1;
    }
    const double ratio = p / m;
    std::printf("start-up to the first page, headless (median of 10): player %.1f ms, minimal Qt "
                "window %.1f ms\n",
                p, m);
    std::printf("start-up ratio: %.2f x  (target <= 1.3 x: %s)\n", ratio,
                bench::Verdict(ratio <= 1.3));
    return 0;
}
