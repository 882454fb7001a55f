#include "controls/TLineObj.h"

#include <algorithm>
#include <cmath>

std::vector<TLineObj> BreakLines(std::string_view text, int wrapWidth, const TextMeasurer& measurer,
                                 std::size_t maxLines) {
    if (maxLines == 0) return {};
    std::string s(text); // working copy: tabs become spaces as they are scanned
    const int n = static_cast<int>(s.size());
    // Characters from..to, counted from 1 and inclusive. A return at the end of the text moves
    // the line start past it, so the range is clamped to the text.
    const auto part = [&s, n](int from, int to) {
        from = std::max(from, 1);
        to = std::min(to, n);
        return from > to ? std::string() : s.substr(from - 1, to - from + 1);
    };

    std::vector<TLineObj> lines;
    int p = 1;
    int start = 1;
    int count = -1; // spaces seen in the line, less the one it may break at
    int last = 1;   // the most recent space
    // The last character is only ever measured as part of a probe; p moves forward on every
    // pass except after a break at a space, which moves start forward instead.
    while (p < n) {
        const char c = s[p - 1];
        if (c == '\t' || c == ' ') {
            s[p - 1] = ' ';
            ++count;
            last = p;
            ++p;
        } else if (c == '\r') {
            lines.emplace_back(part(start, p - 1), 0, 0);
            if (lines.size() == maxLines) return lines;
            start = p + 1;
            if (start <= n && s[start - 1] == '\n') ++start;
            p = start;
            count = -1;
        } else {
            ++p;
        }

        // The probe includes the next character, not yet examined.
        if (measurer.TextWidth(part(start, p)) <= wrapWidth) continue;
        if (last > start) {
            std::string line = part(start, last - 1);
            const int width = measurer.TextWidth(line);
            lines.emplace_back(std::move(line), wrapWidth - width, count);
            if (lines.size() == maxLines) return lines;
            start = last + 1;
            p = start;
        } else {
            // One word wider than the line: cut it; its character at p begins the next line too.
            lines.emplace_back(part(start, p), 0, 0);
            if (lines.size() == maxLines) return lines;
            start = p;
        }
        count = -1;
    }
    lines.emplace_back(part(start, p), 0, 0);
    return lines;
}

int GapExtra(const TLineObj& line, int k) {
    if (line.Gaps <= 0) return 0;
    const int base = line.FreeWidth / line.Gaps;
    // In extended precision, like the classic floating point: at exact multiples the rounding
    // decides which of two neighbouring spaces gets the spare pixel.
    const long double f = static_cast<long double>(line.FreeWidth) / line.Gaps - base;
    if (k <= 0) return base;
    return std::trunc(k * f) > std::trunc((k - 1) * f) ? base + 1 : base;
}
