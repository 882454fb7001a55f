/*
 * Applies and reverses two scramblings of title files, both marked by a trailing marker. A picture
 * has its first block moved behind the rest and zeros put in its place, while any other file has
 * every byte shifted by a fixed offset modulo 256. Definition lines are shifted byte by byte
 * except for line breaks, so they still split into the same lines. UnscrambleStream works in place
 * and leaves the moved block behind the picture, and UnscrambleContent trims it off.
 */
#include "content/Scrambling.h"

#include "content/QuotedName.h"
#include "ui/Cp1250.h"
#include "ui/Dialogs.h"
#include "ui/Errors.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::array<std::string_view, 5> kPictureExtensions = {".jpg", ".jpeg", ".bmp", ".gif",
                                                                ".png"};
constexpr std::string_view kBufferPrefix = "buffer:";

std::string ShiftBytes(std::string_view text, unsigned char by) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(static_cast<unsigned char>(c) + by);
    return out;
}

// Line breaks stay; every other byte moves by the offset.
std::string ShiftLineBytes(std::string_view text, unsigned char by) {
    std::string out(text);
    for (char& c : out) {
        if (c != '\r' && c != '\n') c = static_cast<char>(static_cast<unsigned char>(c) + by);
    }
    return out;
}

bool IsLineBreakOrEnd(unsigned char c) {
    return c == '\r' || c == '\n' || c == '\0';
}

} // namespace

bool IsPictureName(std::string_view name) {
    // Matches the extension anywhere in the lowercased name, not only at its end: "a.JPG.bak"
    // counts as a picture and gets the picture scrambling.
    const std::string lower = LowerCase(name);
    for (std::string_view ext : kPictureExtensions) {
        if (lower.find(ext) != std::string::npos) return true;
    }
    return false;
}

bool HasScrambleMarker(std::string_view bytes) {
    return bytes.ends_with(kScrambleMarker);
}

bool IsLineScrambled(std::string_view bytes) {
    return !bytes.empty() && bytes.front() == kLineScrambleMark;
}

void UnscrambleStream(std::string_view name, MemoryStream& stream) {
    if (name.empty()) return;
    std::string lower = LowerCase(name);
    // The prefix is dropped so that the picture test and the messages see the file name itself.
    if (lower.starts_with(kBufferPrefix)) lower.erase(0, kBufferPrefix.size());

    const std::size_t size = stream.Size();
    // The warning is shown for any large stream, scrambled or not, before the marker is checked.
    if (size > kLargeFileLimit)
        ShowMessageCp1250("Pozor velky soubor: " + lower + " : " + std::to_string(size));
    if (!HasScrambleMarker(stream.View())) return;

    // A picture of n bytes was stored as n + block + marker bytes, so plainSize is n + block and
    // the moved block starts at n.
    const std::size_t plainSize = size - kScrambleMarker.size();
    if (IsPictureName(lower)) {
        if (size < kPictureBlock + kScrambleMarker.size()) {
            throw SibrenaError("Soubor " + QuotedName(lower) +
                               " je poškozený: zašifrovaný obrázek má jen " + std::to_string(size) +
                               " bajtů, potřebuje nejméně " +
                               std::to_string(kPictureBlock + kScrambleMarker.size()) + ".");
        }
        // The block and its home overlap when the picture is shorter than two blocks.
        std::memmove(stream.Data(), stream.Data() + plainSize - kPictureBlock, kPictureBlock);
    } else {
        // This is the same ceiling that ScrambleContent checks against the plain size plus the
        // marker, so whatever it writes can be read back here.
        if (size > kWorkingBufferSize) {
            throw SibrenaError("Soubor " + QuotedName(lower) +
                               " je na odšifrování příliš velký: " + std::to_string(size) +
                               " bajtů, nejvýše " + std::to_string(kWorkingBufferSize) + ".");
        }
        char* data = stream.Data();
        for (std::size_t i = 0; i < plainSize; ++i)
            data[i] = static_cast<char>(static_cast<unsigned char>(data[i]) - kScrambleOffset);
    }
    // Dropping the marker and rewinding leaves the stream ready to be read from its first byte.
    stream.SetSize(plainSize);
    stream.SetPosition(0);
}

std::string UnscrambleLine(std::string_view text) {
    // Adding 256 minus the offset wraps modulo 256 and undoes ScrambleLine's addition.
    return ShiftBytes(text, static_cast<unsigned char>(256 - kScrambleOffset));
}

std::string ScrambleLine(std::string_view text) {
    return ShiftBytes(text, kScrambleOffset);
}

std::string ScrambleContent(std::string_view name, std::string_view plain) {
    std::string out;
    if (IsPictureName(name)) {
        if (plain.size() < kPictureBlock) {
            throw SibrenaError("Obrázek " + QuotedName(name) + " má jen " +
                               std::to_string(plain.size()) +
                               " bajtů; zašifrovat lze obrázek o nejméně " +
                               std::to_string(kPictureBlock) + " bajtech.");
        }
        out.reserve(plain.size() + kPictureBlock + kScrambleMarker.size());
        // The front block is zeros; the real first block goes behind the rest, where
        // UnscrambleStream fetches it from.
        out.append(kPictureBlock, '\0');
        out.append(plain.substr(kPictureBlock));
        out.append(plain.substr(0, kPictureBlock));
    } else {
        if (plain.size() + kScrambleMarker.size() > kWorkingBufferSize) {
            throw SibrenaError("Soubor " + QuotedName(name) + " je na zašifrování příliš velký: " +
                               std::to_string(plain.size()) + " bajtů, nejvýše " +
                               std::to_string(kWorkingBufferSize - kScrambleMarker.size()) + ".");
        }
        out = ScrambleLine(plain);
    }
    out.append(kScrambleMarker);
    return out;
}

std::string UnscrambleContent(std::string_view name, std::string_view scrambled) {
    if (!HasScrambleMarker(scrambled))
        throw SibrenaError("Soubor " + QuotedName(name) + " není zašifrovaný.");
    MemoryStream stream(scrambled);
    UnscrambleStream(name, stream);
    // The loader leaves the moved block behind the picture; the original file ends before it.
    if (IsPictureName(name)) stream.SetSize(stream.Size() - kPictureBlock);
    return std::string(stream.View());
}

std::string ScrambleDefinitionLines(std::string_view plain) {
    // The text always starts with a space: one is added unless the first byte already is one.
    std::string text(plain.starts_with(' ') ? 0 : 1, ' ');
    text += plain;
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A lone CR or an LF ends a line; the CR of a CRLF is skipped below, so the pair counts
        // once.
        if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++line;
            continue;
        }
        if (c == '\r') continue;
        // Line breaks stay unshifted, so a byte that is NUL, or that would become CR, LF or NUL
        // after shifting, cannot be scrambled line by line and is refused together with its line
        // number.
        if (c == '\0' || IsLineBreakOrEnd(static_cast<unsigned char>(c + kScrambleOffset))) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", c);
            throw SibrenaError("Řádek " + std::to_string(line) + " obsahuje bajt " + hex +
                               (c == '\t' ? " (tabulátor)" : "") +
                               ", který nelze zašifrovat po řádcích.");
        }
    }
    return ShiftLineBytes(text, kScrambleOffset);
}

std::string UnscrambleDefinitionLines(std::string_view scrambled) {
    // The leading space that ScrambleDefinitionLines added comes back as a space and is kept.
    return ShiftLineBytes(scrambled, static_cast<unsigned char>(256 - kScrambleOffset));
}
