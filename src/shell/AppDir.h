#pragma once
// The title folder: the folder a user names, the folder of the executable, or the demo installed
// with the program.
#include <functional>
#include <optional>
#include <string>

extern std::string AppDir; // always ends with the separator

// The definition file that makes a folder a title.
inline constexpr const char* kDefinitionFile = "media\\defin1.htm";

// The folder of an executable path plus one separator; a root folder keeps its single one.
std::string FolderWithSeparator(const std::string& executablePath);

// Where a title was looked for and what was found there.
struct TitleLookup {
    enum class Problem {
        None,         // Folder is the title folder
        Missing,      // Folder does not exist
        NoDefinition, // Folder holds no media/defin1.htm
    };
    std::string Folder; // absolute, normalised, ending with the separator
    Problem Fault = Problem::None;

    bool Found() const { return Fault == Problem::None; }
    // One line for standard error: "FOLDER holds no media/defin1.htm", ...
    std::string Reason() const;
    // The same for the user, in Czech.
    std::string ReasonCs() const;
};

// The title a path names: the title folder itself, its media folder, or its media/defin1.htm
// (letter case as the title's names: any). A path that is none of these gives the folder at
// fault.
TitleLookup FindTitle(const std::string& path);
// The title to play: FindTitle(titleDir) when one is named; otherwise the executable's folder
// when it holds a title, else installedTitle (a folder relative to the executable's folder) when
// that does: an installed program plays the demo installed with it. Without either, the
// executable's folder with its fault.
TitleLookup LocateTitle(const std::string& titleDir, const std::string& executablePath,
                        const std::string& installedTitle = {});
// Sets AppDir to the folder LocateTitle gives, found or not (the start then says what is wrong).
void ComputeAppDir(const std::string& titleDir, const std::string& executablePath,
                   const std::string& installedTitle = {});

// Asks the user for a title folder until one holds a title: askFolder gives a folder or nothing
// when the user cancels, tell shows why a chosen folder is no title before asking again.
std::optional<TitleLookup> ChooseTitle(const std::function<std::optional<std::string>()>& askFolder,
                                       const std::function<void(const TitleLookup&)>& tell);
