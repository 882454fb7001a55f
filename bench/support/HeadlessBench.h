#pragma once
// What an in-process benchmark of the player needs: an offscreen application with the player's
// fonts, the virtual clock and a headless window host for as long as it lives, and durations in
// milliseconds.
#include "ui/Clock.h"
#include "ui/Dialogs.h"
#include "ui/Fonts.h"
#include "ui/HeadlessHost.h"

#include <QGuiApplication>
#include <chrono>
#include <ctime>

class HeadlessBench {
  public:
    HeadlessBench(int& argc, char** argv) : app_(Offscreen(argc), argv) {
        RegisterFonts();
        Clock::Instance().UseVirtual();
        SetWindowHost(&Host);
    }
    ~HeadlessBench() { SetWindowHost(nullptr); }
    HeadlessBench(const HeadlessBench&) = delete;
    HeadlessBench& operator=(const HeadlessBench&) = delete;

  private:
    // The platform must be chosen before the application is made.
    static int& Offscreen(int& argc) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
    QGuiApplication app_;

  public:
    HeadlessHost Host;
};

inline double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// CPU time of the whole process (Qt's painting threads too) in milliseconds: on a shared, loaded
// machine it says more than the wall clock.
inline double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Wall and CPU time of a piece of work, per repetition.
struct Cost {
    double wallMs = 0;
    double cpuMs = 0;
};

template <class Work> Cost Measure(int repetitions, Work&& work) {
    const double c0 = ProcessCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < repetitions; ++i)
        work(i);
    return {Ms(std::chrono::steady_clock::now() - t0) / repetitions,
            (ProcessCpuMs() - c0) / repetitions};
}
