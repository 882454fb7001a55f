/*
 * Finds a title folder, one whose media/defin1.htm the content resolver can find, and sets the
 * global AppDir to it. FindTitle accepts the title folder, its media folder or the definition file
 * itself, and climbs up to the title folder. LocateTitle tries a named folder first, then the
 * executable's folder, then an installed title beneath it. Every result passes through Title,
 * which makes the folder absolute and normalised and ends it with a separator. The result carries
 * the fault that Reason and ReasonCs turn into messages, and ChooseTitle repeats FindTitle on
 * folders the user names.
 */
#include "shell/AppDir.h"

#include "content/ContentResolver.h"
#include "ui/Cp1250.h"

#include <filesystem>

namespace fs = std::filesystem;

std::string AppDir;

std::string FolderWithSeparator(const std::string& executablePath) {
    const size_t cut = executablePath.find_last_of("/\\");
    // A path without a separator gives the current folder "./".
    if (cut == std::string::npos) return "./";
    // Example: "/opt/sib/player" gives "/opt/sib/", and "/player" gives "/".
    std::string folder = executablePath.substr(0, cut + 1);
    return folder;
}

namespace {
std::string NormalFolder(const fs::path& folder) {
    std::string dir = fs::absolute(folder).lexically_normal().string();
    // A separator is appended only when missing, so a root such as "/" keeps its single one.
    if (dir.empty() || (dir.back() != '/' && dir.back() != '\\')) dir += '/';
    return dir;
}

bool HoldsTitle(const fs::path& folder) {
    std::error_code ec;
    // The error code keeps a file-system failure from throwing; it counts as no folder.
    if (!fs::is_directory(folder, ec)) return false;
    return ContentResolver(folder).Find(kDefinitionFile).has_value();
}

bool NamedLike(const fs::path& path, std::string_view lowerName) {
    return LowerCase(path.filename().string()) == lowerName;
}

TitleLookup Title(const fs::path& folder, TitleLookup::Problem fault = TitleLookup::Problem::None) {
    return {NormalFolder(folder), fault};
}
} // namespace

std::string TitleLookup::Reason() const {
    switch (Fault) {
    case Problem::Missing:
        return Folder + " does not exist";
    case Problem::NoDefinition:
        return Folder + " holds no media/defin1.htm, so it is no title";
    case Problem::None:
        break;
    }
    return Folder + " holds a title";
}

std::string TitleLookup::ReasonCs() const {
    switch (Fault) {
    case Problem::Missing:
        return "Složka „" + Folder + "“ neexistuje.";
    case Problem::NoDefinition:
        return "Ve složce „" + Folder + "“ chybí soubor media/defin1.htm, není to složka titulu.";
    case Problem::None:
        break;
    }
    return "Složka „" + Folder + "“ obsahuje titul.";
}

TitleLookup FindTitle(const std::string& path) {
    // A trailing separator would leave an empty last component.
    const fs::path p = fs::absolute(fs::path(path)).lexically_normal();
    // Example: "/t/media/" normalises to a path with an empty filename, so its parent "/t/media"
    // is checked.
    const fs::path named = p.has_filename() ? p : p.parent_path();
    std::error_code ec;
    if (!fs::exists(named, ec)) return Title(named, TitleLookup::Problem::Missing);
    // A file counts only as media/defin1.htm inside a title folder. Any other file puts the fault
    // on the folder that holds it.
    if (!fs::is_directory(named, ec)) {
        const fs::path media = named.parent_path();
        if (NamedLike(named, "defin1.htm") && NamedLike(media, "media") &&
            HoldsTitle(media.parent_path()))
            return Title(media.parent_path());
        return Title(media, TitleLookup::Problem::NoDefinition);
    }
    if (HoldsTitle(named)) return Title(named);
    if (NamedLike(named, "media") && HoldsTitle(named.parent_path()))
        return Title(named.parent_path());
    return Title(named, TitleLookup::Problem::NoDefinition);
}

TitleLookup LocateTitle(const std::string& titleDir, const std::string& executablePath,
                        const std::string& installedTitle) {
    if (!titleDir.empty()) return FindTitle(titleDir);
    const fs::path own = FolderWithSeparator(executablePath);
    if (HoldsTitle(own)) return Title(own);
    if (!installedTitle.empty() && HoldsTitle(own / installedTitle))
        return Title(own / installedTitle);
    return Title(own, TitleLookup::Problem::NoDefinition);
}

void ComputeAppDir(const std::string& titleDir, const std::string& executablePath,
                   const std::string& installedTitle) {
    AppDir = LocateTitle(titleDir, executablePath, installedTitle).Folder;
}

std::optional<TitleLookup> ChooseTitle(const std::function<std::optional<std::string>()>& askFolder,
                                       const std::function<void(const TitleLookup&)>& tell) {
    // The loop ends only on a found title or when askFolder returns nothing.
    while (const auto folder = askFolder()) {
        const TitleLookup title = FindTitle(*folder);
        if (title.Found()) return title;
        tell(title);
    }
    return std::nullopt;
}
