/*
 * Converts between code page 1250 bytes and Unicode through one table for bytes 0x80 and up, and a
 * reverse map built from it on first use. Bytes below 0x80 pass through unchanged. Undefined high
 * bytes read as U+FFFD, and characters the code page lacks become '?' or no byte. One 256-entry
 * byte table, built from the same table, serves every lowercasing.
 */
#include "ui/Cp1250.h"

#include <array>
#include <unordered_map>

namespace {

// Unicode of the bytes 0x80..0xFF; 0 marks the few undefined bytes, which map to U+FFFD.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

// The byte of every character above 0x7F that code page 1250 has, built once.
const std::unordered_map<char16_t, char>& HighBytes() {
    // Built once, on the first call; zero entries are skipped, so no character maps back to an
    // undefined byte.
    static const std::unordered_map<char16_t, char> bytes = [] {
        std::unordered_map<char16_t, char> m;
        for (int i = 0; i < 128; ++i) {
            if (kHigh[i] != 0) m.emplace(kHigh[i], static_cast<char>(0x80 + i));
        }
        return m;
    }();
    return bytes;
}

// Lowercase of every byte, built once from the Unicode table.
std::array<char, 256> BuildLowerTable() {
    std::array<char, 256> t{};
    for (int b = 0; b < 256; ++b) {
        // Every byte starts as itself, so a byte without a lowercase partner stays unchanged.
        t[b] = static_cast<char>(b);
        if (b >= 'A' && b <= 'Z') {
            // ASCII capitals move by 32: 'A' (0x41) becomes 'a' (0x61).
            t[b] = static_cast<char>(b + 32);
        } else if (b >= 0x80 && kHigh[b - 0x80] != 0) {
            const QChar u(kHigh[b - 0x80]);
            const QChar l = u.toLower();
            const auto lower = HighBytes().find(l.unicode());
            // A high byte changes only when Qt gives a different lowercase that the code page also
            // has; otherwise the byte keeps itself.
            if (l != u && lower != HighBytes().end()) t[b] = lower->second;
        }
    }
    return t;
}

const std::array<char, 256>& LowerTable() {
    // Built on the first call; BuildLowerTable uses HighBytes, which builds its own map first if
    // needed.
    static const std::array<char, 256> table = BuildLowerTable();
    return table;
}

} // namespace

QString Cp1250ToQString(std::string_view text) {
    QString out;
    // Each byte gives exactly one UTF-16 unit, so the input size is the output size.
    out.reserve(static_cast<qsizetype>(text.size()));
    for (unsigned char b : text) {
        if (b < 0x80) {
            out.append(QChar(b));
        } else {
            const char16_t u = kHigh[b - 0x80];
            out.append(QChar(u ? u : 0xFFFD));
        }
    }
    return out;
}

std::string QStringToCp1250(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Each UTF-16 unit is looked up alone; the map has no surrogate keys, so a surrogate pair
        // gives two '?'.
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
            continue;
        }
        const auto found = HighBytes().find(u);
        out.push_back(found == HighBytes().end() ? '?' : found->second);
    }
    return out;
}

std::string Cp1250ToUtf8(std::string_view text) {
    return Cp1250ToQString(text).toStdString();
}

std::string Utf8ToCp1250(std::string_view text) {
    // Any character without a code page byte becomes '?'.
    return QStringToCp1250(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::optional<char> Cp1250Byte(char32_t character) {
    if (character < 0x80) return static_cast<char>(character);
    // Above 0xFFFF no entry can match, because the map keys are 16-bit.
    if (character > 0xFFFF) return std::nullopt;
    const auto found = HighBytes().find(static_cast<char16_t>(character));
    if (found == HighBytes().end()) return std::nullopt;
    return found->second;
}

char LowerChar(char c) {
    return LowerTable()[static_cast<unsigned char>(c)];
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = LowerChar(c);
    return out;
}

bool SameText(std::string_view a, std::string_view b) {
    // Lowercasing maps each byte to one byte, so strings of different lengths can never be equal.
    if (a.size() != b.size()) return false;
    const auto& lower = LowerTable(); // attribute lookups compare names all the time
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower[static_cast<unsigned char>(a[i])] != lower[static_cast<unsigned char>(b[i])])
            return false;
    }
    return true;
}
