#include "PackFile.h"

#include "content/Scrambling.h"
#include "document/TextEncoding.h"
#include "ui/Errors.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Writes a temporary file beside the target and renames it over the target, so that the target
// is never left half written. An existing target keeps its permissions.
std::string WriteReplacing(const fs::path& target, const std::string& bytes) {
    const fs::path temporary =
        target.parent_path() /
        ("." + target.filename().string() + ".sibrena-pack-" + std::to_string(::getpid()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return "nelze zapsat " + temporary.string();
        }
    }
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    if (!ec && fs::exists(status)) fs::permissions(temporary, status.permissions(), ec);
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return "nelze přepsat " + target.string() + ": " + ec.message();
    }
    return {};
}

// The transformed bytes, or the reason for refusing them. The loader picks the layout by the
// name a scrambled file is loaded under, so the name that counts is the scrambled side's.
std::string Transform(const PackRequest& request, const std::string& bytes, std::string& out) {
    if (request.direction == PackDirection::ToCp1250) {
        if (HasScrambleMarker(bytes) || IsLineScrambled(bytes))
            return "soubor je zašifrovaný; nejdřív ho odšifrujte";
        Cp1250Conversion converted = ConvertUtf8ToCp1250(bytes);
        if (!converted.Refusal.empty()) return converted.Refusal;
        out = std::move(converted.Text);
        return {};
    }
    const std::string& scrambledName =
        request.direction == PackDirection::Scramble && !request.output.empty() ? request.output
                                                                                : request.input;
    const bool scrambled = HasScrambleMarker(bytes);
    const bool scramble = request.direction == PackDirection::Scramble;
    if (request.layout == PackLayout::WholeFile) {
        if (scramble && scrambled) return "soubor je už zašifrovaný";
        if (!scramble && !scrambled) return "soubor není zašifrovaný";
        out = scramble ? ScrambleContent(scrambledName, bytes)
                       : UnscrambleContent(scrambledName, bytes);
        return {};
    }
    // Lines are scrambled inside a whole-file layer, so that layer must be off first.
    if (scrambled) return "soubor je zašifrovaný celý; nejdřív ho odšifrujte bez --line-scramble";
    if (scramble && IsLineScrambled(bytes)) return "soubor je už zašifrovaný po řádcích";
    if (!scramble && !IsLineScrambled(bytes)) return "soubor není zašifrovaný po řádcích";
    out = scramble ? ScrambleDefinitionLines(bytes) : UnscrambleDefinitionLines(bytes);
    return {};
}

} // namespace

std::string PackFile(const PackRequest& request) {
    const std::optional<std::string> bytes = ReadFile(request.input);
    if (!bytes) return "nelze přečíst";
    std::string result;
    try {
        if (std::string refused = Transform(request, *bytes, result); !refused.empty())
            return refused;
    } catch (const SibrenaError& e) {
        return e.what();
    }
    return WriteReplacing(request.output.empty() ? request.input : request.output, result);
}
