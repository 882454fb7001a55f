#pragma once
// The program's command-line options.
#include <optional>
#include <string>

struct CommandLine {
    std::string TitleDir;      // --title DIR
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
    bool Help = false;
    bool Version = false;
    std::string Error; // a malformed command line
};

CommandLine ParseCommandLine(int argc, char** argv);
// The text of --help.
std::string UsageText();
