#pragma once
// What the justified label needs from a font: widths of one-line texts, the width of every prefix
// and the line height. The label uses the metrics of its font; tests use fixed widths per
// character so that every expected position is exact.
#include "ui/CellMetrics.h"

#include <QFont>
#include <QFontMetrics>
#include <array>
#include <string_view>
#include <vector>

class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // Width in pixels of a code page 1250 text on one line.
    virtual int TextWidth(std::string_view text) const = 0;
    // result[i] is the width of the first i + 1 characters of the text.
    virtual std::vector<int> PrefixWidths(std::string_view text) const = 0;
    // Height of a line holding the text: the font's cell height, whatever the characters.
    virtual int TextHeight(std::string_view text) const = 0;
};

// Measures with a Qt font. A text is as wide as the sum of its characters' advances, so that
// drawing character by character at those advances lands exactly where the measurements say.
class FontTextMeasurer : public TextMeasurer {
  public:
    explicit FontTextMeasurer(const QFont& font);

    int TextWidth(std::string_view text) const override;
    std::vector<int> PrefixWidths(std::string_view text) const override;
    // The classic cell of the font, accents over capitals included.
    int TextHeight(std::string_view) const override { return cell_.CellHeight(); }
    int Ascent() const { return cell_.Ascent; }

  private:
    int Advance(char c) const;

    QFontMetrics metrics_;
    CellMetrics cell_;
    // Advance of each code page 1250 byte; -1 until it is first needed.
    mutable std::array<int, 256> advances_;
};
