#pragma once
// The program's command-line options. Ours are taken out of the arguments; what is left for Qt
// (its -platform, -style, ... options) is kept apart, so that Qt never reads one of ours as its
// own (it would take --title DIR for its -title option).
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    std::string TitleDir;      // DIR or --title DIR: the title folder, its media folder or
                               // its media/defin1.htm
    std::string ScriptPath;    // --script FILE
    std::string MovieInfoPath; // --movie-info FILE: report on a movie and exit
    std::string CheckDir;      // --check DIR: list the faults of a title and exit
    std::optional<unsigned> Seed;
    // How the window shows the page: a fixed scale, the largest that fits the screen, or full
    // screen. Without them the page is shown 1:1, or scaled down when the screen is too small.
    std::optional<double> Scale; // --scale FACTOR
    bool Fit = false;            // --fit
    bool FullScreen = false;     // --fullscreen
    // --verify-paint: under --script, compare the kept frame with a whole paint after every step.
    bool VerifyPaint = false;
    // --warnings: faults of the title that play passes over in silence go to standard error.
    bool Warnings = false;
    // --mute: no sound is played (no sound device is opened).
    bool Mute = false;
    bool Help = false;
    bool Version = false;
    std::string Error; // a malformed command line, in one line naming the option
    // The program name and the arguments that Qt may read.
    std::vector<std::string> QtArguments;
};

CommandLine ParseCommandLine(int argc, char** argv);
// The text of --help.
std::string UsageText();
