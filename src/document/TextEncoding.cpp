/*
 * Checks UTF-8 by hand and converts UTF-8 titles to code page 1250. SequenceLength accepts one
 * valid sequence at the start of a view and CodePoint decodes it. Utf8EvidenceLine runs
 * SequenceLength over the whole text, and ConvertUtf8ToCp1250 additionally decodes each sequence
 * and maps it through Cp1250Byte. Both count lines by LF bytes only, so the line they name is the
 * one a reader sees in a file with LF or CR LF breaks.
 */
#include "document/TextEncoding.h"

#include "ui/Cp1250.h"

#include <cstdio>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the valid UTF-8 sequence at the start of the text, 0 when there is none.
// Overlong forms, surrogates and values past U+10FFFF are not valid.
std::size_t SequenceLength(std::string_view text) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = b(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // The narrowed second-byte ranges reject invalid forms: E0 needs A0 or more (no overlong
    // three-byte forms), ED stops at 9F (no surrogates), F0 needs 90 or more (no overlong
    // four-byte forms), and F4 stops at 8F (nothing past U+10FFFF). C0, C1 and F5 to FF fall to
    // the final else as invalid leads.
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size test comes first so that a sequence cut off at the end of the text is refused
    // before any byte past the end is read.
    if (text.size() < length || b(1) < low || b(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (b(i) < 0x80 || b(i) > 0xBF) return 0;
    }
    return length;
}

// The character of a valid sequence.
char32_t CodePoint(std::string_view sequence) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    if (sequence.size() == 1) return b(0);
    constexpr unsigned char kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
    // For example, C3 A9 gives 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9, which is U+00E9.
    char32_t c = b(0) & kLeadBits[sequence.size()];
    for (std::size_t i = 1; i < sequence.size(); ++i)
        c = (c << 6) | (b(i) & 0x3F);
    return c;
}

} // namespace

std::optional<int> Utf8EvidenceLine(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) return 1;
    int line = 1;
    std::optional<int> first;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = SequenceLength(bytes.substr(i));
        // A single invalid byte anywhere means the text is not UTF-8, so the result is nothing
        // even when a multi-byte line came earlier.
        if (length == 0) return std::nullopt;
        // The scan goes on after the first multi-byte line so that the rest of the text is still
        // checked.
        if (length > 1 && !first) first = line;
        if (bytes[i] == '\n') ++line;
        i += length;
    }
    return first;
}

Cp1250Conversion ConvertUtf8ToCp1250(std::string_view bytes) {
    Cp1250Conversion out;
    // The mark is dropped so that it is neither converted nor refused as a character the code page
    // lacks.
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    out.Text.reserve(bytes.size());
    int line = 1;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = SequenceLength(bytes.substr(i));
        // Conversion stops at the first problem, and Text then holds only what was converted up to
        // that point.
        if (length == 0) {
            out.Refusal = "řádek " + std::to_string(line) +
                          ": soubor není uložený v UTF-8 (bajt, který UTF-8 nezná)";
            return out;
        }
        const std::string_view sequence = bytes.substr(i, length);
        const char32_t character = CodePoint(sequence);
        const std::optional<char> byte = Cp1250Byte(character);
        if (!byte) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
            out.Refusal = "řádek " + std::to_string(line) + ": znak „" + std::string(sequence) +
                          "“ (" + code + ") kódová stránka 1250 nemá";
            return out;
        }
        if (*byte == '\n') ++line;
        out.Text.push_back(*byte);
        i += length;
    }
    return out;
}
