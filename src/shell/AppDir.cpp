#include "shell/AppDir.h"

#include "content/ContentResolver.h"

#include <filesystem>

std::string AppDir;

std::string FolderWithSeparator(const std::string& executablePath) {
    const size_t cut = executablePath.find_last_of("/\\");
    if (cut == std::string::npos) return "./";
    std::string folder = executablePath.substr(0, cut + 1);
    return folder;
}

namespace {
std::string NormalFolder(const std::filesystem::path& folder) {
    std::string dir = std::filesystem::absolute(folder).lexically_normal().string();
    if (dir.empty() || (dir.back() != '/' && dir.back() != '\\')) dir += '/';
    return dir;
}

bool HoldsTitle(const std::string& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return false;
    return ContentResolver(folder).Find(kDefinitionFile).has_value();
}
} // namespace

void ComputeAppDir(const std::string& titleDir, const std::string& executablePath,
                   const std::string& installedTitle) {
    if (!titleDir.empty()) {
        AppDir = NormalFolder(titleDir);
        return;
    }
    AppDir = FolderWithSeparator(executablePath);
    if (installedTitle.empty() || HoldsTitle(AppDir)) return;
    const std::string installed = NormalFolder(std::filesystem::path(AppDir) / installedTitle);
    if (HoldsTitle(installed)) AppDir = installed;
}
