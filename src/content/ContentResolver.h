#pragma once
// Maps content names onto the files of a title folder. Titles write names with "/" or "\" and
// in any letter case, as on the file system they were made on; here each component is matched
// case-insensitively (LowerCase) against the real folder entries, and the results are cached.
// Every file a title opens, and every file the player writes into the title folder, goes through
// this, so no name can reach outside the folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class ContentResolver {
  public:
    explicit ContentResolver(std::filesystem::path appDir);

    const std::filesystem::path& AppDir() const { return appDir_; }

    // The existing file (or folder) a name means. Throws SibrenaError naming the content name and
    // the full path when there is none, and naming the content name when it would leave the
    // title folder (an absolute name, a drive letter, "..", a link that leads outside).
    std::filesystem::path Resolve(std::string_view name);
    // Like Resolve, but a missing entry gives nothing instead of an error.
    std::optional<std::filesystem::path> Find(std::string_view name);
    // The path a file of this name is written to: existing components are matched as above, the
    // missing rest is taken as written. Throws for names that would leave the title folder.
    std::filesystem::path ResolveForWriting(std::string_view name);

  private:
    struct Mapping {
        std::filesystem::path path; // the existing part, matched, then the rest as written
        bool complete = false;      // every component exists
    };
    Mapping Map(std::string_view name);
    // Whether an existing entry, its links followed, lies inside the title folder.
    bool Confined(const std::filesystem::path& entry);

    std::filesystem::path appDir_;
    std::filesystem::path realAppDir_; // appDir_ with its links followed, found on first use
    // Entries that exist, by their names as written with "/" between components. Not lowercased:
    // where a folder holds two spellings of one name, each spelling keeps finding its own.
    std::unordered_map<std::string, std::filesystem::path> cache_;
};

// The file-open error of a content name.
[[noreturn]] void ThrowCannotOpen(std::string_view name, const std::filesystem::path& fullPath);
