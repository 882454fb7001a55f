/*
 * Converts script values to numbers, truth and text, with the movie's Version choosing how
 * undefined, null and blank strings read: NaN and "undefined" from version 7 on, 0 and "" before.
 * Clip and field references get their text and truth only through the ClipPath and FieldPath
 * callbacks, so one whose target is gone reads as "" and false. Add, Less and Equals are built on
 * these three conversions. The string functions count characters over UTF-8 by skipping
 * continuation bytes, while before version 6 character codes go through the 1250 code page.
 */
#include "movie/actions/Value.h"

#include "ui/Cp1250.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace movie::actions {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Trims the six ASCII white-space characters from both ends; what remains must be wholly a number
// or the result is NaN, so "12px" gives NaN.
double ParseNumber(const std::string& s, int version) {
    size_t begin = 0, end = s.size();
    while (begin < end && IsSpace(s[begin]))
        ++begin;
    while (end > begin && IsSpace(s[end - 1]))
        --end;
    if (begin == end) return version >= 7 ? kNaN : 0;
    const std::string t = s.substr(begin, end - begin);
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        char* stop = nullptr;
        const unsigned long long v = std::strtoull(t.c_str() + 2, &stop, 16);
        // The hex value keeps only its low 32 bits, read as signed: "0xFFFFFFFF" gives -1. A bare
        // "0x" fails the size test and then the character check below, giving NaN.
        return *stop ? kNaN : static_cast<double>(static_cast<int32_t>(v));
    }
    // Only plain decimal notation: strtod would also take "inf", "nan" and hex floats.
    for (const char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' ||
              c == '+' || c == '-'))
            return kNaN;
    // The character check still lets through strings like "1e" or "."; strtod then stops before
    // their end, and the leftover makes NaN.
    char* stop = nullptr;
    const double d = std::strtod(t.c_str(), &stop);
    return *stop ? kNaN : d;
}

// A byte of the form 10xxxxxx; every other byte starts a character for Length and Substring.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

// Whole numbers below 1e15 print with no exponent or decimals (1234567 gives "1234567"); others
// use 15 significant digits, so 0.1 + 0.2 prints "0.3" and 1e20 prints "1e+20". Negative zero also
// prints "0".
std::string Conversions::NumberText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    if (d == 0) return "0";
    char text[40];
    if (std::abs(d) < 1e15 && d == std::trunc(d)) {
        std::snprintf(text, sizeof text, "%.0f", d);
        return text;
    }
    std::snprintf(text, sizeof text, "%.15g", d);
    return text;
}

// Booleans give 1 and 0, while clip, object and field references give NaN.
double Conversions::Number(const Value& v) const {
    if (std::holds_alternative<double>(v)) return std::get<double>(v);
    if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (const auto* s = std::get_if<std::string>(&v)) return ParseNumber(*s, Version);
    if (std::holds_alternative<Undefined>(v) || std::holds_alternative<Null>(v))
        return Version >= 7 ? kNaN : 0;
    return kNaN;
}

// From version 7 any non-empty string is true, even "0"; before, the string is parsed as a number,
// so "0" and "abc" are false. Every object reference is true; undefined and null are false.
bool Conversions::Boolean(const Value& v) const {
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    if (const auto* d = std::get_if<double>(&v)) return *d != 0 && !std::isnan(*d);
    if (const auto* s = std::get_if<std::string>(&v)) {
        if (Version >= 7) return !s->empty();
        const double n = ParseNumber(*s, Version);
        return n != 0 && !std::isnan(n);
    }
    if (const auto* c = std::get_if<ClipRef>(&v)) return ClipPath && !ClipPath(c->Id).empty();
    if (const auto* f = std::get_if<FieldRef>(&v)) return FieldPath && !FieldPath(*f).empty();
    return std::holds_alternative<ObjectRef>(v);
}

std::string Conversions::String(const Value& v) const {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* d = std::get_if<double>(&v)) return NumberText(*d);
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (std::holds_alternative<Null>(v)) return "null";
    if (const auto* c = std::get_if<ClipRef>(&v)) return ClipPath ? ClipPath(c->Id) : "";
    if (const auto* f = std::get_if<FieldRef>(&v)) return FieldPath ? FieldPath(*f) : "";
    if (std::holds_alternative<ObjectRef>(v)) return "[object Object]";
    return Version >= 7 ? "undefined" : "";
}

// "1" + 2 gives "12"; true + 1 gives 2.
Value Conversions::Add(const Value& a, const Value& b) const {
    if (std::holds_alternative<std::string>(a) || std::holds_alternative<std::string>(b))
        return String(a) + String(b);
    return Number(a) + Number(b);
}

// Two strings compare by bytes, so "10" < "9" is true, while "10" < 9 compares numbers and is
// false.
Value Conversions::Less(const Value& a, const Value& b) const {
    const auto* sa = std::get_if<std::string>(&a);
    const auto* sb = std::get_if<std::string>(&b);
    if (sa && sb) return *sa < *sb;
    const double x = Number(a), y = Number(b);
    if (std::isnan(x) || std::isnan(y)) return Undefined{};
    return x < y;
}

// Undefined and null equal each other and nothing else. Values of one type compare directly, so
// NaN never equals NaN. Across types, a side that is a reference compares as text, so a clip
// equals its path string; otherwise both become numbers, so "1" == true.
bool Conversions::Equals(const Value& a, const Value& b) const {
    const auto nothing = [](const Value& v) {
        return std::holds_alternative<Undefined>(v) || std::holds_alternative<Null>(v);
    };
    if (nothing(a) || nothing(b)) return nothing(a) && nothing(b);
    if (a.index() == b.index()) {
        if (const auto* d = std::get_if<double>(&a)) return *d == std::get<double>(b);
        return a == b;
    }
    const auto object = [](const Value& v) {
        return std::holds_alternative<ClipRef>(v) || std::holds_alternative<ObjectRef>(v) ||
               std::holds_alternative<FieldRef>(v);
    };
    const bool objectA = object(a), objectB = object(b);
    if (objectA || objectB) return String(a) == String(b);
    return Number(a) == Number(b);
}

size_t Conversions::Length(const std::string& s) const {
    size_t n = 0;
    for (const char c : s)
        n += !IsContinuation(static_cast<unsigned char>(c));
    return n;
}

// For "héllo", whose é takes two bytes, starts holds 0, 1, 3, 4, 5 and then 6; from 1 with count 2
// takes bytes 1 to 4, "él". A start past the end gives "".
std::string Conversions::Substring(const std::string& s, int64_t from, int64_t count) const {
    // Byte offsets of the characters, plus the end.
    std::vector<size_t> starts;
    for (size_t i = 0; i < s.size(); ++i)
        if (!IsContinuation(static_cast<unsigned char>(s[i]))) starts.push_back(i);
    const int64_t length = static_cast<int64_t>(starts.size());
    starts.push_back(s.size());
    from = std::clamp<int64_t>(from, 0, length);
    const int64_t to = count < 0 ? length : std::min(length, from + count);
    if (to <= from) return {};
    return s.substr(starts[static_cast<size_t>(from)],
                    starts[static_cast<size_t>(to)] - starts[static_cast<size_t>(from)]);
}

// Only the low byte of an older movie's code counts. From version 6 the code is written as UTF-8:
// 0xE9 gives C3 A9, and codes above 0x10FFFF give U+FFFD.
std::string Conversions::FromCode(uint32_t code) const {
    // Older movies' codes are bytes of their code page.
    if (Version < 6) {
        const char byte = static_cast<char>(code & 0xFF);
        return Cp1250ToUtf8(std::string_view(&byte, 1));
    }
    if (code < 0x80) return std::string(1, static_cast<char>(code));
    std::string out;
    if (code > 0x10FFFF) code = 0xFFFD;
    if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (code & 0x3F));
    return out;
}

// Reads no more continuation bytes than the string holds, so a cut-off sequence gives a shorter
// code; an empty string gives 0.
uint32_t Conversions::FirstCode(const std::string& s) const {
    if (s.empty()) return 0;
    const auto c0 = static_cast<unsigned char>(s[0]);
    if (c0 < 0x80) return c0;
    const int extra = c0 >= 0xF0 ? 3 : c0 >= 0xE0 ? 2 : c0 >= 0xC0 ? 1 : 0;
    uint32_t code = c0 & (0x3F >> extra);
    for (int i = 1; i <= extra && i < static_cast<int>(s.size()); ++i)
        code = (code << 6) | (static_cast<unsigned char>(s[static_cast<size_t>(i)]) & 0x3F);
    // Older movies' codes are bytes of their code page.
    if (Version < 6)
        if (const auto byte = Cp1250Byte(code)) return static_cast<unsigned char>(*byte);
    return code;
}

// Truncates, then wraps modulo 2^32: 4294967297 gives 1, 2147483648 gives -2147483648 and -1 stays
// -1. NaN and infinities give 0.
int32_t ToInt32(double d) {
    if (std::isnan(d) || std::isinf(d)) return 0;
    const double m = std::fmod(std::trunc(d), 4294967296.0);
    const auto u = static_cast<uint32_t>(static_cast<int64_t>(m < 0 ? m + 4294967296.0 : m));
    return static_cast<int32_t>(u);
}

} // namespace movie::actions
