/*
 * Parses attribute integers by hand, with a range check at each digit. It accepts an optional sign
 * and the hex prefixes. IntegerOr and RequiredInteger wrap ParseInteger with a fallback or an
 * exception. ParseColor turns "#RRGGBB" into "$BBGGRR" and parses that as an integer.
 */
#include "document/ValueSyntax.h"

#include "ui/Cp1250.h"
#include "ui/Errors.h"

#include <string>

namespace {

int DigitValue(char c, int base) {
    // 99 is at least as large as any base, so a character that is not a hex digit comes out as -1.
    // A hex letter in base 10 also comes out as -1 ('a' gives 10, which is not below 10).
    int v = 99;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    return v < base ? v : -1;
}

} // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    } else if (!text.empty() &&
               (text.front() == '$' || text.front() == 'x' || text.front() == 'X')) {
        base = 16;
        text.remove_prefix(1);
    }
    // A bare sign or prefix is refused here: "", "-", "$" and "0x" all give nothing.
    if (text.empty()) return std::nullopt;

    // A negative decimal may reach 0x80000000, so "-2147483648" fits. A hex value may use all 32
    // bits.
    const std::uint64_t limit =
        base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t magnitude = 0;
    for (char c : text) {
        const int d = DigitValue(c, base);
        if (d < 0) return std::nullopt;
        magnitude = magnitude * base + d;
        // Checking after every digit keeps the magnitude below limit × 16 + 16, well within 64
        // bits.
        if (magnitude > limit) return std::nullopt;
    }
    // The negation is done in unsigned 64 bits and then truncated: "-1" gives 0xFFFFFFFF, and so
    // does "$FFFFFFFF", both read back as -1.
    const auto bits = static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude);
    return static_cast<std::int32_t>(bits);
}

std::int32_t IntegerOr(std::string_view text, std::int32_t fallback) {
    return ParseInteger(text).value_or(fallback);
}

std::int32_t RequiredInteger(std::string_view text) {
    if (auto value = ParseInteger(text)) return *value;
    throw SibrenaError("„" + Cp1250ToUtf8(text) + "“ není platné celé číslo.");
}

std::optional<TColor> ParseColor(std::string_view text) {
    if (!text.starts_with('#')) return ParseInteger(text);
    if (text.size() < 7) return std::nullopt;
    // #RRGGBB becomes $BBGGRR: blue is the high byte of a colour number.
    std::string swapped = "$";
    // For example, "#102030" becomes "$302010".
    for (std::size_t at : {5, 3, 1})
        swapped.append(text.substr(at, 2));
    return ParseInteger(swapped);
}

TColor ColorOr(std::string_view text, TColor fallback) {
    return ParseColor(text).value_or(fallback);
}
