#include "shell/CommandLine.h"

#include <charconv>
#include <cstring>

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* option) -> std::string {
            if (i + 1 >= argc) {
                cl.Error = std::string(option) + " needs a value";
                return {};
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h")
            cl.Help = true;
        else if (arg == "--version" || arg == "-v")
            cl.Version = true;
        else if (arg == "--title")
            cl.TitleDir = value("--title");
        else if (arg == "--script")
            cl.ScriptPath = value("--script");
        else if (arg == "--movie-info")
            cl.MovieInfoPath = value("--movie-info");
        else if (arg == "--check")
            cl.CheckDir = value("--check");
        else if (arg == "--seed") {
            const std::string v = value("--seed");
            if (!cl.Error.empty()) break;
            unsigned seed = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (ec != std::errc() || p != v.data() + v.size())
                cl.Error = "--seed needs a whole number, not '" + v + "'";
            else
                cl.Seed = seed;
        } else if (arg == "--scale") {
            const std::string v = value("--scale");
            if (!cl.Error.empty()) break;
            double factor = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), factor);
            if (ec != std::errc() || p != v.data() + v.size() || !(factor >= 0.25 && factor <= 8))
                cl.Error = "--scale needs a factor from 0.25 to 8, not '" + v + "'";
            else
                cl.Scale = factor;
        } else if (arg == "--fit")
            cl.Fit = true;
        else if (arg == "--fullscreen")
            cl.FullScreen = true;
        else if (arg == "--verify-paint")
            cl.VerifyPaint = true;
        else if (arg.rfind("-platform", 0) == 0 || arg.rfind("-style", 0) == 0) {
            ++i; // Qt's own options, handled by Qt
        } else {
            cl.Error = "unknown option '" + arg + "'";
        }
        if (!cl.Error.empty()) break;
    }
    return cl;
}

std::string UsageText() {
    return "Usage: sibrena [--title DIR] [--scale FACTOR | --fit] [--fullscreen]\n"
           "       sibrena [--title DIR] --script FILE [--seed N] [--scale FACTOR] "
           "[--verify-paint]\n"
           "       sibrena --movie-info FILE\n"
           "       sibrena --check DIR\n"
           "\n"
           "Plays an interactive educational title: the folder that holds media/defin1.htm.\n"
           "\n"
           "Options:\n"
           "  --title DIR    play the title in DIR (default: the folder of this program, or\n"
           "                 the demo installed with it when that folder holds no title)\n"
           "  --script FILE  run the driver script FILE headless, on a virtual clock, and exit\n"
           "  --scale FACTOR show the page FACTOR times its size (0.25 to 8, e.g. 1.5)\n"
           "  --fit          show the page as large as the screen allows\n"
           "  --fullscreen   start in full screen (F11 switches, Esc leaves)\n"
           "  --seed N       seed the random generator with N (repeatable runs)\n"
           "  --verify-paint with --script: after every step compare the frame the window keeps\n"
           "                 with a whole paint; on a difference write both beside the script\n"
           "                 and exit with status 3 (--scale sets the frame's scale)\n"
           "  --movie-info FILE  print what the player makes of a Flash movie and exit\n"
           "  --check DIR    list the faults of the title in DIR as FILE:LINE: message and\n"
           "                 exit (0 when there are none, 1 when there are)\n"
           "  --version      print the version and exit\n"
           "  --help         print this help and exit\n";
}
