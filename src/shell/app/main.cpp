// Program entry: the player in a real window, or headless under a driver script.
#include "AudioDevice.h"
#include "MainWindow.h"
#include "TitleChooser.h"
#include "check/TitleCheck.h"
#include "document/AuthorWarnings.h"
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
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

int RunHeadless(const CommandLine& cl) {
    Clock::Instance().UseVirtual();
    if (cl.Seed) SetRandomSeed(*cl.Seed);
    HeadlessHost host;
    SetWindowHost(&host);
    TForm1 form;
    const bool started = StartPlayer(form);
    DriverOptions options;
    options.FrameScale = cl.Scale.value_or(1.0);
    options.VerifyPaint = cl.VerifyPaint;
    const int code = RunScriptFile(form, host, cl.ScriptPath, options);
    SetWindowHost(nullptr);
    // The script may look at a failed start, but the run does not end well.
    if (!started && code == 0) {
        std::fprintf(stderr, "sibrena: the title in %s did not start\n", AppDir.c_str());
        return 1;
    }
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

int RunWindow(const CommandLine& cl, AudioDevice& audio) {
    if (cl.Seed) SetRandomSeed(*cl.Seed);
    // Movies find their sound device before the first page; without one they play silent.
    if (!cl.Mute) audio.Start();
    TForm1 form;
    MainWindow window(form, {cl.Scale, cl.Fit, cl.FullScreen});
    if (!window.ScaleNote().empty())
        std::fprintf(stderr, "sibrena: %s\n", window.ScaleNote().c_str());
    SetWindowHost(&window);
    window.ShowAsAsked();
    const bool started = StartPlayer(form);
    const int code = form.Closed ? 0 : QApplication::exec();
    SetWindowHost(nullptr);
    // A title that failed to start ends badly however the window was closed.
    return started ? code : 1;
}

std::string ExecutablePath(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::absolute(argv0).string() : self.string();
}

// Whether Qt can open a window at all. Without a platform named and without an X or Wayland
// display, Qt would end the program with its own complaint; the player says it in one line.
bool DisplayReachable(const CommandLine& cl) {
    for (std::size_t k = 0; k + 1 < cl.QtArguments.size(); ++k) {
        if (cl.QtArguments[k] == "-platform") return true;
    }
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// The offscreen and minimal platforms have no user to answer a dialog.
bool UserCanAnswer() {
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

// Qt's own texts (the buttons of message boxes, the file dialogs) in Czech, as the titles are.
void LoadCzechTranslations(QTranslator& translator) {
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    if (translator.load(QLocale(), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine cl = ParseCommandLine(argc, argv);
    if (!cl.Error.empty()) {
        std::fprintf(stderr, "sibrena: %s; see sibrena --help\n", cl.Error.c_str());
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
        const TitleLookup title = FindTitle(cl.CheckDir);
        if (!title.Found()) {
            std::fprintf(stderr, "sibrena: %s\n", title.Reason().c_str());
            return 2;
        }
        // No window and no display: a core application serves the picture readers.
        QCoreApplication app(argc, argv);
        return check::PrintTitleCheck(title.Folder, stdout, stderr);
    }
    SetAuthorWarnings(cl.Warnings);
    const bool headless = !cl.ScriptPath.empty();
    const std::string programPath = ExecutablePath(argv[0]);
    TitleLookup title = LocateTitle(cl.TitleDir, programPath, SIBRENA_INSTALLED_TITLE);
    if (headless) {
        if (!title.Found()) {
            std::fprintf(stderr, "sibrena: %s\n", title.Reason().c_str());
            return 1;
        }
        // The driver never shows a window; it needs no display.
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    } else if (!DisplayReachable(cl)) {
        std::fprintf(stderr, "sibrena: %s\n",
                     title.Found() ? "no display to show the window on (DISPLAY is not set); "
                                     "--script and --check need none"
                                   : title.Reason().c_str());
        return 1;
    }

    // Qt sees its own options only.
    std::vector<char*> qtArgv;
    for (const std::string& arg : cl.QtArguments)
        qtArgv.push_back(const_cast<char*>(arg.c_str()));
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(cl.QtArguments.size());
    QApplication app(qtArgc, qtArgv.data());
    // The sound device's libraries load while the fonts are set up and the window is made.
    std::optional<AudioDevice> audio;
    if (!headless) {
        audio.emplace(AudioDevice::InstalledModulePath(
            std::filesystem::path(programPath).parent_path().string()));
        if (!cl.Mute) audio->LoadAhead();
    }
    QApplication::setApplicationName(kApplicationTitle);
    QTranslator translator;
    LoadCzechTranslations(translator);
    RegisterFonts();
    if (!title.Found() && !headless) {
        if (!UserCanAnswer()) {
            std::fprintf(stderr, "sibrena: %s\n", title.Reason().c_str());
            return 1;
        }
        // Nothing named: the chooser at once. A folder named that is no title: say why first.
        const auto chosen =
            AskForTitle(cl.TitleDir.empty() ? std::nullopt : std::optional<TitleLookup>(title));
        if (!chosen) return 1;
        title = *chosen;
    }
    AppDir = title.Folder;
    return headless ? RunHeadless(cl) : RunWindow(cl, *audio);
}
