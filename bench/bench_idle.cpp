// Idle cost in a real window under Xvfb (started here when no DISPLAY is set):
//  - wake-ups of the main thread over 10 s while the window shows a static page (a generated
//    title of pictures and texts), read from the thread's voluntary context switches, beside
//    the same count for a minimal Qt window;
//  - CPU used over 10 s while the demo title's first page sits idle, and while a page of nine
//    small animated GIFs (the demo's dragonfly and dipper) sits idle;
//  - CPU while the demo's film (640 x 360, 25 frames a second) plays at 1:1 and fitted to a
//    3840 x 2160 screen (a second Xvfb of that size).
#include "support/Processes.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr auto kSettle = 3s;
constexpr int kSeconds = 10;

fs::path MakeStaticTitle() {
    const fs::path dir = fs::temp_directory_path() / "sibrena-bench-idle";
    fs::remove_all(dir);
    fs::create_directories(dir / "media");
    fs::create_directories(dir / "obr");
    QImage back(1024, 768, QImage::Format_RGB32);
    back.fill(QColor(200, 220, 240));
    back.save(QString::fromStdString((dir / "obr/pozadi.jpg").string()), "JPEG");
    QImage pic(120, 90, QImage::Format_ARGB32);
    pic.fill(QColor(30, 120, 60, 200));
    pic.save(QString::fromStdString((dir / "obr/obr.png").string()), "PNG");
    std::string def = "<page pagename=\"uvod\" src=\"obr/pozadi.jpg\">\n";
    for (int i = 0; i < 20; ++i) {
        def += "<img src=\"obr/obr.png\" pozice=\"" + std::to_string(40 + i % 5 * 190) + "," +
               std::to_string(60 + i / 5 * 160) + "\" name=\"o" + std::to_string(i) +
               "\" hint=\"obrazek\">\n";
        def += "<text pozice=\"" + std::to_string(40 + i % 5 * 190) + "," +
               std::to_string(160 + i / 5 * 160) + "\" obsah=\"Popisek " + std::to_string(i) +
               "\" size=\"14\">\n";
    }
    def += "</page>\n";
    std::ofstream(dir / "media" / "defin1.htm", std::ios::binary) << def;
    return dir;
}

// Nine small animated GIFs taken from the laid-out demo title, on a plain background.
fs::path MakeAnimatedTitle(const fs::path& demo) {
    const fs::path dir = fs::temp_directory_path() / "sibrena-bench-idle-gif";
    fs::remove_all(dir);
    fs::create_directories(dir / "media");
    for (const char* name : {"vazka.gif", "skorec.gif"})
        fs::copy_file(demo / "obr" / "hornitok" / name, dir / name);
    std::string def = "<page pagename=\"uvod\">\n";
    for (int i = 0; i < 9; ++i) {
        def += std::string("<img src=\"") + (i % 2 ? "skorec.gif" : "vazka.gif") +
               "\" gif=\"ano\" pozice=\"" + std::to_string(40 + i % 3 * 300) + "," +
               std::to_string(60 + i / 3 * 220) + "\">\n";
    }
    def += "</page>\n";
    std::ofstream(dir / "media" / "defin1.htm", std::ios::binary) << def;
    return dir;
}

// The demo's film playing on a page of its own.
fs::path MakeFilmTitle(const fs::path& demo) {
    const fs::path dir = fs::temp_directory_path() / "sibrena-bench-idle-film";
    fs::remove_all(dir);
    fs::create_directories(dir / "media");
    fs::copy_file(demo / "media" / "film.swf", dir / "media" / "film.swf");
    std::ofstream(dir / "media" / "defin1.htm", std::ios::binary)
        << "<page pagename=\"uvod\">\n<flash src=\"media/film.swf\" name=\"film\" "
           "pozice=\"192,80\" velikost=\"640,360\" play=\"yes\">\n</page>\n";
    return dir;
}

// Starts Xvfb on a display with a screen of a size; its pid, or -1.
pid_t StartXvfb(const std::string& display, const std::string& screen) {
    const pid_t pid =
        bench::Spawn({"/usr/bin/Xvfb", display, "-screen", "0", screen, "-nolisten", "tcp"});
    const fs::path socket = "/tmp/.X11-unix/X" + display.substr(1);
    for (int i = 0; pid >= 0 && i < 50 && !fs::exists(socket); ++i)
        std::this_thread::sleep_for(100ms);
    return pid;
}

struct Idle {
    double wakeupsPerSecond = -1;
    double cpuPercent = -1;
};

Idle MeasureIdle(const std::vector<std::string>& args, const std::string& display) {
    Idle idle;
    const pid_t pid = bench::Spawn(args, {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"});
    if (pid < 0) return idle;
    std::this_thread::sleep_for(kSettle);
    const long w0 = bench::VoluntarySwitches(pid);
    const double c0 = bench::CpuSeconds(pid);
    std::this_thread::sleep_for(std::chrono::seconds(kSeconds));
    const long w1 = bench::VoluntarySwitches(pid);
    const double c1 = bench::CpuSeconds(pid);
    bench::Stop(pid);
    if (w0 < 0 || w1 < 0) return idle;
    idle.wakeupsPerSecond = double(w1 - w0) / kSeconds;
    idle.cpuPercent = 100.0 * (c1 - c0) / kSeconds;
    return idle;
}

} // namespace

int main(int argc, char** argv) {
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    pid_t xvfb = -1;
    if (display.empty()) {
        display = ":87";
        xvfb = StartXvfb(display, "1280x1024x24");
        if (xvfb < 0) {
            std::printf("idle: no DISPLAY and no Xvfb (scripts/install-deps with "
                        "SIBRENA_WITH_XVFB=1)\n");
            return 1;
        }
    }
    const fs::path title = [&] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return MakeStaticTitle();
    }();

    const Idle still = MeasureIdle({SIBRENA_PROGRAM, "--title", title.string()}, display);
    const Idle minimal = MeasureIdle({MINIMAL_WINDOW_PROGRAM}, display);
    const Idle demo = MeasureIdle({SIBRENA_PROGRAM, "--title", bench::DemoTitleDir()}, display);
    const fs::path gifs = MakeAnimatedTitle(bench::DemoTitleDir());
    const Idle animated = MeasureIdle({SIBRENA_PROGRAM, "--title", gifs.string()}, display);
    const fs::path film = MakeFilmTitle(bench::DemoTitleDir());
    const Idle filmOne = MeasureIdle({SIBRENA_PROGRAM, "--title", film.string()}, display);
    const std::string display4k = ":88";
    const pid_t xvfb4k = StartXvfb(display4k, "3840x2160x24");
    const Idle film4k =
        MeasureIdle({SIBRENA_PROGRAM, "--title", film.string(), "--fit"}, display4k);
    bench::Stop(xvfb4k);
    bench::Stop(xvfb);
    fs::remove_all(title);
    fs::remove_all(gifs);
    fs::remove_all(film);

    std::printf("wake-ups of the main thread, static page, window open, %d s idle: %.1f per "
                "second (minimal Qt window: %.1f)  (target 0: %s)\n",
                kSeconds, still.wakeupsPerSecond, minimal.wakeupsPerSecond,
                bench::Verdict(still.wakeupsPerSecond >= 0 && still.wakeupsPerSecond < 0.5));
    std::printf("CPU while the demo's first page sits idle: %.2f %% of a core, %.1f wake-ups per "
                "second  (target <= 2 %%: %s)\n",
                demo.cpuPercent, demo.wakeupsPerSecond,
                bench::Verdict(demo.cpuPercent >= 0 && demo.cpuPercent <= 2.0));
    std::printf("CPU while a page of nine small animated GIFs sits idle: %.2f %% of a core, %.1f "
                "wake-ups per second  (target <= 2 %%: %s)\n",
                animated.cpuPercent, animated.wakeupsPerSecond,
                bench::Verdict(animated.cpuPercent >= 0 && animated.cpuPercent <= 2.0));
    std::printf("wake-ups while the animated GIFs sit idle: %.1f per second  (target <= 50: %s)\n",
                animated.wakeupsPerSecond,
                bench::Verdict(animated.wakeupsPerSecond >= 0 && animated.wakeupsPerSecond <= 50));
    // 25 frames a second: a frame's share of a core is the CPU over 25.
    constexpr double kFilmFps = 25;
    std::printf("film playing at 1:1: %.1f %% of a core, %.2f ms of CPU per frame\n",
                filmOne.cpuPercent, filmOne.cpuPercent * 10 / kFilmFps);
    std::printf("film playing fitted to 3840 x 2160: %.1f %% of a core, %.2f ms of CPU per frame  "
                "(target < 25 %%: %s)\n",
                film4k.cpuPercent, film4k.cpuPercent * 10 / kFilmFps,
                bench::Verdict(film4k.cpuPercent >= 0 && film4k.cpuPercent < 25));
    return 0;
}
