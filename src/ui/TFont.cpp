/*
 * Implements the setters and the conversion to a Qt font. Each setter that really changes a value
 * drops the cached Qt font and calls OnChange. ToQFont rebuilds that cache on demand and shares
 * built fonts through one process-wide table, so equal descriptions are made only once. MakeQFont
 * maps the classic height to a Qt pixel size.
 */
#include "ui/TFont.h"

#include "ui/CellMetrics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

TFont::TFont() = default;

// OnChange and the cached Qt font are not copied, so the copy builds its own font on first use.
TFont::TFont(const TFont& other)
    : name_(other.name_), height_(other.height_), color_(other.color_), style_(other.style_),
      charset_(other.charset_), pitch_(other.pitch_) {}

TFont& TFont::operator=(const TFont& other) {
    if (this == &other) return *this;
    name_ = other.name_;
    height_ = other.height_;
    color_ = other.color_;
    style_ = other.style_;
    charset_ = other.charset_;
    pitch_ = other.pitch_;
    // Notifies this object's own OnChange even when the copied values equal the old ones.
    Changed();
    return *this;
}

void TFont::Changed() {
    qfont_.reset();
    if (OnChange) OnChange();
}

void TFont::SetName(const std::string& name) {
    if (name == name_) return;
    name_ = name;
    Changed();
}

void TFont::SetHeight(int height) {
    if (height == height_) return;
    height_ = height;
    Changed();
}

void TFont::SetSize(int points) {
    // Example: 8 points give 8 * 96 / 72 = 10.67, rounded to 11, so Height becomes -11.
    SetHeight(-static_cast<int>(std::lround(points * 96.0 / 72.0)));
}

void TFont::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

void TFont::SetStyle(TFontStyles style) {
    if (style == style_) return;
    style_ = style;
    Changed();
}

void TFont::SetCharset(int charset) {
    // Only stored: the charset takes no part in MakeQFont or the cache key, so no Qt font is
    // dropped and nothing is notified.
    charset_ = charset;
}

void TFont::SetPitch(TFontPitch pitch) {
    if (pitch == pitch_) return;
    pitch_ = pitch;
    Changed();
}

namespace {
// Pixel size whose cell (ascent plus descent) is the wanted height; the metrics scale linearly.
int PixelSizeForCell(const QFont& base, int cell) {
    // Example: with a ratio of 1.25, a cell of 20 gives pixel size 16; the result is kept within 1
    // to kMaxFontPixelSize.
    const double size = std::round(cell / CellToPixelRatio(base));
    return static_cast<int>(std::clamp(size, 1.0, static_cast<double>(kMaxFontPixelSize)));
}
} // namespace

QFont TFont::ToQFont() const {
    if (!qfont_) {
        // Pages make hundreds of labels in a handful of fonts, and making a Qt font (the cell
        // height conversion above all) costs more than looking it up.
        static std::unordered_map<std::string, QFont> made;
        // The '\0' keeps the name apart from the height digits, so "A1" at height 2 and "A" at
        // height 12 get different keys. Colour is left out because a QFont does not carry it.
        const std::string key = name_ + '\0' + std::to_string(height_) + (style_.Bold ? 'b' : '-') +
                                (style_.Italic ? 'i' : '-') + (style_.Underline ? 'u' : '-') +
                                (style_.StrikeOut ? 's' : '-') +
                                static_cast<char>('0' + static_cast<int>(pitch_));
        auto it = made.find(key);
        if (it == made.end()) {
            // Clearing the whole table keeps it bounded. Fonts already copied into descriptions
            // stay as they are; later lookups rebuild the fonts.
            if (made.size() >= 1024) made.clear();
            it = made.emplace(key, MakeQFont()).first;
        }
        qfont_ = it->second;
    }
    return *qfont_;
}

QFont TFont::MakeQFont() const {
    QFont f(QString::fromLatin1(name_.c_str()));
    f.setBold(style_.Bold);
    f.setItalic(style_.Italic);
    f.setUnderline(style_.Underline);
    f.setStrikeOut(style_.StrikeOut);
    if (pitch_ == TFontPitch::fpFixed) f.setFixedPitch(true);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::NoSubpixelAntialias);
    // Heights as wide as int: negate and compare in 64 bits.
    const std::int64_t height = height_;
    // Example: -11 gives pixel size 11; the lowest int negates to 2147483648 in 64 bits and is
    // capped at 4096; a positive cell goes through the styled font's metrics; 0 gives 13.
    if (height < 0)
        f.setPixelSize(static_cast<int>(std::min<std::int64_t>(-height, kMaxFontPixelSize)));
    else if (height > 0)
        f.setPixelSize(PixelSizeForCell(f, height_));
    else
        f.setPixelSize(kDefaultFontPixelSize);
    return f;
}
