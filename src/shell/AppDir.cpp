#include "shell/AppDir.h"

#include <filesystem>

std::string AppDir;

std::string FolderWithSeparator(const std::string& executablePath) {
    const size_t cut = executablePath.find_last_of("/\\");
    if (cut == std::string::npos) return "./";
    std::string folder = executablePath.substr(0, cut + 1);
    return folder;
}

void ComputeAppDir(const std::string& titleDir, const std::string& executablePath) {
    if (titleDir.empty()) {
        AppDir = FolderWithSeparator(executablePath);
        return;
    }
    std::string dir = std::filesystem::absolute(titleDir).lexically_normal().string();
    if (dir.empty() || (dir.back() != '/' && dir.back() != '\\')) dir += '/';
    AppDir = dir;
}
