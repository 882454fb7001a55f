#pragma once
// The title folder: the folder of the executable, or the folder given by --title.
#include <string>

extern std::string AppDir; // always ends with the separator

// The folder of an executable path plus one separator; a root folder keeps its single one.
std::string FolderWithSeparator(const std::string& executablePath);
// Sets AppDir from --title (when not empty) or from the executable's folder.
void ComputeAppDir(const std::string& titleDir, const std::string& executablePath);
