#pragma once
// A classic font description. Height < 0 is the character height without internal leading
// (Qt's pixel size); Height > 0 is the cell height (ascent plus descent), converted through the
// font's metrics. Changes notify the owner through OnChange (a label re-sizes itself).
#include "ui/TColor.h"

#include <QFont>
#include <functional>
#include <optional>
#include <string>

struct TFontStyles {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool operator==(const TFontStyles&) const = default;
};

enum class TFontPitch { fpDefault, fpVariable, fpFixed };

class TFont {
  public:
    TFont();
    TFont(const TFont& other);
    TFont& operator=(const TFont& other); // copies the description, keeps OnChange

    const std::string& Name() const { return name_; }
    int Height() const { return height_; }
    TColor Color() const { return color_; }
    TFontStyles Style() const { return style_; }
    int Charset() const { return charset_; }
    TFontPitch Pitch() const { return pitch_; }

    void SetName(const std::string& name);
    void SetHeight(int height);
    // Size in points at 96 dots per inch: Height = -(points * 96 / 72).
    void SetSize(int points);
    void SetColor(TColor color);
    void SetStyle(TFontStyles style);
    void SetCharset(int charset);
    void SetPitch(TFontPitch pitch);

    // The Qt font for painting and measuring; made once per description.
    QFont ToQFont() const;

    std::function<void()> OnChange;

  private:
    void Changed();
    QFont MakeQFont() const;
    mutable std::optional<QFont> qfont_;
    std::string name_ = "Tahoma";
    int height_ = -11;
    TColor color_ = clBlack;
    TFontStyles style_;
    int charset_ = 1;
    TFontPitch pitch_ = TFontPitch::fpDefault;
};

// The pixel size of the default height 0 ("let the font mapper choose").
constexpr int kDefaultFontPixelSize = 13;
// The largest pixel size a font is made at: a title may ask for any height, but a glyph taller
// than a few screens shows nothing more, and larger sizes overflow every measure made from them.
constexpr int kMaxFontPixelSize = 4096;
