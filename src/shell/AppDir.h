#pragma once
// The title folder: the folder of the executable, or the folder given by --title.
#include <string>

extern std::string AppDir; // always ends with the separator

// The definition file that makes a folder a title.
inline constexpr const char* kDefinitionFile = "media\\defin1.htm";

// The folder of an executable path plus one separator; a root folder keeps its single one.
std::string FolderWithSeparator(const std::string& executablePath);
// Sets AppDir from --title (when not empty) or from the executable's folder. When the
// executable's folder holds no title but installedTitle (a folder, relative to the executable's
// folder) does, AppDir is that folder: an installed program plays the demo installed with it.
void ComputeAppDir(const std::string& titleDir, const std::string& executablePath,
                   const std::string& installedTitle = {});
