/*
 * Measures code page 1250 text as the sum of per-byte advances. Each advance is taken from the
 * font once and then cached, so TextWidth and PrefixWidths always agree.
 */
#include "controls/TextMeasurer.h"

#include "ui/Cp1250.h"

FontTextMeasurer::FontTextMeasurer(const QFont& font) : metrics_(font), cell_(CellMetricsOf(font)) {
    advances_.fill(-1);
}

int FontTextMeasurer::Advance(char c) const {
    int& advance = advances_[static_cast<unsigned char>(c)];
    if (advance < 0) {
        const QString s = Cp1250ToQString(std::string_view(&c, 1));
        // When the conversion yields no character, the byte is given width 0, and that value is
        // cached like any other.
        advance = s.isEmpty() ? 0 : metrics_.horizontalAdvance(s.at(0));
    }
    return advance;
}

int FontTextMeasurer::TextWidth(std::string_view text) const {
    int width = 0;
    for (char c : text)
        width += Advance(c);
    return width;
}

std::vector<int> FontTextMeasurer::PrefixWidths(std::string_view text) const {
    std::vector<int> widths;
    widths.reserve(text.size());
    int width = 0;
    for (char c : text) {
        width += Advance(c);
        widths.push_back(width);
    }
    return widths;
}
