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
    bool Help = false;
    bool Version = false;
    std::string Error; // a malformed command line
};

CommandLine ParseCommandLine(int argc, char** argv);
// The text of --help.
std::string UsageText();
