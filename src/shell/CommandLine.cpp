/*
 * Parses the program's arguments into a CommandLine, separating its own options from the Qt
 * options it passes on. Each argument is matched in turn. A long option written as "--name=value"
 * is split first, and the value and flag helpers read a value or reject one. The first error stops
 * the loop and is kept in Error, and later arguments are not read. A bare argument is the title
 * folder, Qt's listed options and flags go to QtArguments after the program name, and any other
 * argument that starts with '-' and is longer than one character is an error.
 */
#include "shell/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace {

// Qt's own options that a user may reasonably give the program; they go to Qt untouched.
constexpr const char* kQtOptionsWithValue[] = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin",
    "-style",    "-stylesheet",         "-display",       "-qwindowgeometry"};
constexpr const char* kQtFlags[] = {"-reverse", "-nograb", "-dograb", "-sync"};

template <class Table> bool InTable(const Table& table, const std::string& arg) {
    // The comparison is exact and case-sensitive.
    return std::any_of(std::begin(table), std::end(table),
                       [&](const char* name) { return arg == name; });
}

// A scale factor; a decimal comma is as good as a point.
std::optional<double> ParseFactor(std::string text) {
    // Example: "1,5" becomes "1.5" and parses as 1.5.
    std::replace(text.begin(), text.end(), ',', '.');
    double factor = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), factor);
    // The whole text must be consumed, so "1.5x" fails. The negated range test also rejects a NaN
    // that from_chars accepts.
    if (ec != std::errc() || end != text.data() + text.size() || !(factor >= 0.25 && factor <= 8))
        return std::nullopt;
    return factor;
}

std::optional<unsigned> ParseSeed(const std::string& text) {
    unsigned seed = 0;
    // For unsigned, from_chars accepts no sign, and a value above the range sets ec, so "-3" and
    // "+3" both give nullopt.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return seed;
}

} // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine cl;
    // With argc 0 the name "sibrena" is used instead.
    cl.QtArguments.push_back(argc > 0 ? argv[0] : "sibrena");
    auto setTitle = [&](const std::string& dir) {
        // A second folder, bare or through --title, is an error naming both; an empty folder, as
        // from "--title=", is rejected.
        if (!cl.TitleDir.empty())
            cl.Error = "the title folder is given twice ('" + cl.TitleDir + "' and '" + dir + "')";
        else if (dir.empty())
            cl.Error = "the title folder is empty";
        else
            cl.TitleDir = dir;
    };
    for (int i = 1; i < argc && cl.Error.empty(); ++i) {
        std::string arg = argv[i];
        // --option=value is the same as --option value.
        std::optional<std::string> inlineValue;
        // Only arguments that start with "--" are split at '='. "-style=x" stays whole and ends as
        // an unknown option.
        if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
            inlineValue = arg.substr(arg.find('=') + 1);
            arg.resize(arg.find('='));
        }
        // Returns the inline value, or takes the next argument and advances i. When no argument
        // follows, it sets Error and returns an empty string.
        auto value = [&]() -> std::string {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= argc) {
                cl.Error = arg + " needs a value";
                return {};
            }
            return argv[++i];
        };
        // A flag given with "=value" is an error, not ignored.
        auto flag = [&](bool& option) {
            if (inlineValue)
                cl.Error = arg + " takes no value";
            else
                option = true;
        };
        // -h and -v are the only short forms of the program's own options.
        if (arg == "--help" || arg == "-h")
            flag(cl.Help);
        else if (arg == "--version" || arg == "-v")
            flag(cl.Version);
        else if (arg == "--title") {
            const std::string dir = value();
            // setTitle runs only when a value was found, so a missing value is reported and not an
            // empty folder.
            if (cl.Error.empty()) setTitle(dir);
        } else if (arg == "--script")
            cl.ScriptPath = value();
        else if (arg == "--movie-info")
            cl.MovieInfoPath = value();
        else if (arg == "--check")
            cl.CheckDir = value();
        else if (arg == "--seed") {
            const std::string v = value();
            // Error is checked before parsing, so a missing value is not reported as a bad number.
            if (!cl.Error.empty()) break;
            cl.Seed = ParseSeed(v);
            // Example: "--seed -3" ends here with "--seed needs a whole number, not '-3'".
            if (!cl.Seed) cl.Error = "--seed needs a whole number, not '" + v + "'";
        } else if (arg == "--scale") {
            const std::string v = value();
            if (!cl.Error.empty()) break;
            cl.Scale = ParseFactor(v);
            // Example: "--scale=0.2" is out of range and gives this message.
            if (!cl.Scale) cl.Error = "--scale needs a factor from 0.25 to 8, not '" + v + "'";
        } else if (arg == "--fit")
            flag(cl.Fit);
        else if (arg == "--fullscreen")
            flag(cl.FullScreen);
        else if (arg == "--verify-paint")
            flag(cl.VerifyPaint);
        else if (arg == "--warnings")
            flag(cl.Warnings);
        else if (arg == "--mute")
            flag(cl.Mute);
        else if (InTable(kQtOptionsWithValue, arg)) {
            // Qt options take their value only from the next argument: they start with one dash,
            // so no '=' splitting applies to them.
            if (i + 1 >= argc) {
                cl.Error = arg + " needs a value";
                break;
            }
            cl.QtArguments.push_back(arg);
            // The option and its value are copied as a pair, in command-line order.
            cl.QtArguments.push_back(argv[++i]);
        } else if (InTable(kQtFlags, arg))
            cl.QtArguments.push_back(arg);
        else if (arg.size() > 1 && arg[0] == '-')
            cl.Error = "unknown option '" + std::string(argv[i]) + "'";
        else
            setTitle(arg);
    }
    // Fields filled before an error keep their values beside Error.
    return cl;
}

std::string UsageText() {
    // The text names the options parsed above and the ranges they check, such as 0.25 to 8 for
    // --scale.
    return "Usage: sibrena [DIR] [--scale FACTOR | --fit] [--fullscreen] [--warnings] [--mute]\n"
           "       sibrena [DIR] --script FILE [--seed N] [--scale FACTOR] [--verify-paint]\n"
           "       sibrena --movie-info FILE\n"
           "       sibrena --check DIR\n"
           "\n"
           "Plays an interactive educational title: the folder that holds media/defin1.htm.\n"
           "DIR may be that folder, its media folder or media/defin1.htm itself. Without DIR\n"
           "the player plays the title in its own folder, or the demo installed with it, or\n"
           "asks for a folder.\n"
           "\n"
           "Options:\n"
           "  --title DIR    the same as DIR\n"
           "  --script FILE  run the driver script FILE headless, on a virtual clock, and exit\n"
           "  --scale FACTOR show the page FACTOR times its size (0.25 to 8, e.g. 1.5 or 1,5;\n"
           "                 reduced to the largest that fits the screen)\n"
           "  --fit          show the page as large as the screen allows\n"
           "  --fullscreen   start in full screen (F11 switches, Esc leaves)\n"
           "  --warnings     print what the title gets wrong while it plays (unknown commands,\n"
           "                 names and files not found) as media/defin1.htm:LINE: message\n"
           "  --mute         play without sound\n"
           "  --seed N       seed the random generator with N (repeatable runs)\n"
           "  --verify-paint with --script: after every step compare the frame the window keeps\n"
           "                 with a whole paint; on a difference write both beside the script\n"
           "                 and exit with status 3 (--scale sets the frame's scale)\n"
           "  --movie-info FILE  print what the player makes of a Flash movie and exit\n"
           "  --check DIR    list the faults of the title in DIR as FILE:LINE: message and\n"
           "                 exit (0 when there are none, 1 when there are)\n"
           "  --version      print the version and exit\n"
           "  --help         print this help and exit\n"
           "\n"
           "Keys in the window: F1 shows the keys, F11 switches full screen, Esc leaves it,\n"
           "Ctrl+Q closes the player.\n";
}
