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
