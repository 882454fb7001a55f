// Program entry: the player in a real window, or headless under a driver script.
#include "MainWindow.h"
#include "check/TitleCheck.h"
#include "driver/ScriptDriver.h"
#include "movie/MovieInfo.h"
#include "movie/MovieReader.h"
#include "shell/AppDir.h"
#include "shell/CommandLine.h"
#include "shell/StartUp.h"
#include "shell/TForm1.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"
#include "ui/Fonts.h"
#include "ui/HeadlessHost.h"
#include "ui/Random.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>

namespace {

int RunHeadless(const CommandLine& cl) {
    Clock::Instance().UseVirtual();
    if (cl.Seed) SetRandomSeed(*cl.Seed);
    HeadlessHost host;
    SetWindowHost(&host);
    TForm1 form;
    StartPlayer(form);
    DriverOptions options;
    options.FrameScale = cl.Scale.value_or(1.0);
    options.VerifyPaint = cl.VerifyPaint;
    const int code = RunScriptFile(form, host, cl.ScriptPath, options);
    SetWindowHost(nullptr);
    return code;
}

int PrintMovieInfo(const std::string& path) {
    const auto bytes = movie::ReadMovieFile(path);
    if (!bytes) {
        std::fprintf(stderr, "sibrena: cannot read %s\n", path.c_str());
        return 1;
    }
    std::fputs(movie::MovieInfoText(path, *bytes).c_str(), stdout);
    return 0;
}

int RunWindow(const CommandLine& cl) {
    if (cl.Seed) SetRandomSeed(*cl.Seed);
    TForm1 form;
    MainWindow window(form, {cl.Scale, cl.Fit, cl.FullScreen});
    SetWindowHost(&window);
    window.ShowAsAsked();
    StartPlayer(form);
    const int code = form.Closed ? 0 : QApplication::exec();
    SetWindowHost(nullptr);
    return code;
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine cl = ParseCommandLine(argc, argv);
    if (!cl.Error.empty()) {
        std::fprintf(stderr, "sibrena: %s\n\n%s", cl.Error.c_str(), UsageText().c_str());
        return 2;
    }
    if (cl.Help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (cl.Version) {
        std::printf("sibrena %s\n", SIBRENA_VERSION);
        return 0;
    }
    if (!cl.MovieInfoPath.empty()) return PrintMovieInfo(cl.MovieInfoPath);
    if (!cl.CheckDir.empty()) {
        // No window and no display: a core application serves the picture readers.
        QCoreApplication app(argc, argv);
        return check::PrintTitleCheck(cl.CheckDir, stdout, stderr);
    }
    // The driver never shows a window; it needs no display.
    if (!cl.ScriptPath.empty() && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    QApplication app(argc, argv);
    QApplication::setApplicationName(kApplicationTitle);
    RegisterFonts();
    ComputeAppDir(cl.TitleDir, QCoreApplication::applicationFilePath().toStdString(),
                  SIBRENA_INSTALLED_TITLE);
    return cl.ScriptPath.empty() ? RunWindow(cl) : RunHeadless(cl);
}
