#include "content/ContentResolver.h"

#include "content/QuotedName.h"
#include "ui/Cp1250.h"
#include "ui/Errors.h"

#include <algorithm>
#include <vector>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ThrowOutside(std::string_view name) {
    throw SibrenaError("Název souboru " + QuotedName(name) + " vede mimo složku titulu.");
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

bool IsDriveLetter(std::string_view component) {
    if (component.size() < 2 || component[1] != ':') return false;
    const char c = component[0];
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The components of a name; throws for names that would leave the title folder.
std::vector<std::string_view> Components(std::string_view name) {
    if (name.find('\0') != std::string_view::npos)
        throw SibrenaError("Název souboru " + QuotedName(name) + " není platný.");
    std::vector<std::string_view> parts;
    bool escapes = !name.empty() && IsSeparator(name.front());
    std::size_t start = 0;
    while (start <= name.size() && !escapes) {
        std::size_t end = start;
        while (end < name.size() && !IsSeparator(name[end]))
            ++end;
        const std::string_view part = name.substr(start, end - start);
        if (part == ".." || (parts.empty() && start == 0 && IsDriveLetter(part))) escapes = true;
        if (!part.empty() && part != ".") parts.push_back(part);
        start = end + 1;
    }
    if (escapes) ThrowOutside(name);
    return parts;
}

// The entry of a folder that a component means: the exact name first, then the first entry
// (in name order, so the choice is stable) equal to it ignoring letter case.
std::optional<fs::path> MatchEntry(const fs::path& folder, std::string_view component) {
    const std::string exact = Cp1250ToUtf8(component);
    std::error_code ec;
    if (fs::exists(folder / exact, ec)) return folder / exact;
    std::optional<std::string> best;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (!SameText(entry, component) && !SameText(Utf8ToCp1250(entry), component)) continue;
        if (!best || entry < *best) best = entry;
    }
    if (!best) return std::nullopt;
    return folder / *best;
}

// The place a path really leads to: every link followed, in its folders and at its end, also a
// link whose target does not exist (a file written through it would land there). Nothing for a
// chain of links that does not end.
std::optional<fs::path> RealPlace(fs::path path) {
    std::error_code ec;
    for (int hops = 0; hops < 40; ++hops) {
        const fs::path folder = fs::weakly_canonical(path.parent_path(), ec);
        if (ec) return std::nullopt;
        path = folder / path.filename();
        if (!fs::is_symlink(fs::symlink_status(path, ec))) {
            const fs::path real = fs::weakly_canonical(path, ec);
            return ec ? std::nullopt : std::optional<fs::path>(real);
        }
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) return std::nullopt;
        path = (target.is_absolute() ? target : folder / target).lexically_normal();
    }
    return std::nullopt;
}

bool IsInside(const fs::path& path, const fs::path& folder) {
    const auto [f, p] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return f == folder.end();
}

} // namespace

ContentResolver::ContentResolver(fs::path appDir) : appDir_(std::move(appDir)) {}

bool ContentResolver::Confined(const fs::path& entry) {
    if (realAppDir_.empty()) {
        std::error_code ec;
        realAppDir_ = fs::weakly_canonical(appDir_, ec);
        if (ec) realAppDir_ = appDir_.lexically_normal();
        // "dir/" would leave an empty last component that no path inside matches.
        if (realAppDir_.filename().empty()) realAppDir_ = realAppDir_.parent_path();
    }
    const std::optional<fs::path> real = RealPlace(entry);
    return real && IsInside(*real, realAppDir_);
}

ContentResolver::Mapping ContentResolver::Map(std::string_view name) {
    const std::vector<std::string_view> parts = Components(name);
    Mapping result{appDir_, true};
    std::string key;
    for (std::string_view part : parts) {
        if (!result.complete) {
            result.path /= Cp1250ToUtf8(part);
            continue;
        }
        if (!key.empty()) key += '/';
        key += part;
        if (auto cached = cache_.find(key); cached != cache_.end()) {
            result.path = cached->second;
        } else if (auto entry = MatchEntry(result.path, part)) {
            // A link that leads out of the title is refused like "..".
            if (!Confined(*entry)) ThrowOutside(name);
            result.path = *entry;
            cache_.emplace(key, *entry);
        } else {
            result.complete = false;
            result.path /= Cp1250ToUtf8(part);
        }
    }
    return result;
}

fs::path ContentResolver::Resolve(std::string_view name) {
    Mapping m = Map(name);
    if (!m.complete) ThrowCannotOpen(name, m.path);
    return m.path;
}

std::optional<fs::path> ContentResolver::Find(std::string_view name) {
    Mapping m = Map(name);
    if (!m.complete) return std::nullopt;
    return m.path;
}

fs::path ContentResolver::ResolveForWriting(std::string_view name) {
    return Map(name).path;
}

void ThrowCannotOpen(std::string_view name, const fs::path& fullPath) {
    std::string path = fullPath.string();
    if (path.size() > kQuotedNameBytes) {
        // Cut at the start of a UTF-8 character.
        std::size_t cut = kQuotedNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(path[cut]) & 0xC0) == 0x80)
            --cut;
        path = path.substr(0, cut) + "…";
    }
    throw SibrenaError("Soubor " + QuotedName(name) + " nelze otevřít (" + path + ").");
}
