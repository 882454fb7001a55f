#pragma once
// Per-character text output: every character is placed by its own advance, which is how the
// justified label widens its spaces.
#include "ui/TColor.h"
#include "ui/TRect.h"

#include <QFont>
#include <QRawFont>
#include <span>
#include <string_view>

class QPainter;

// Output options, the bits of the classic glyph-output call that have a visible effect.
enum TextOutOption : unsigned {
    kTextOutOpaque = 0x2,  // fill the rectangle with the background first
    kTextOutClipped = 0x4, // draw nothing outside the rectangle
};

class TextOutput {
  public:
    virtual ~TextOutput() = default;
    // Draws the code page 1250 characters with the top left of the first character cell at
    // (x, y); character i is followed by advances[i] pixels (one advance per character).
    virtual void TextOut(int x, int y, unsigned options, const TRect& rect, std::string_view text,
                         std::span<const int> advances, TColor color) = 0;
};

// Draws with a QPainter in a Qt font. The painter and the font must outlive the output.
class PainterTextOutput : public TextOutput {
  public:
    PainterTextOutput(QPainter& painter, const QFont& font, TColor background);

    void TextOut(int x, int y, unsigned options, const TRect& rect, std::string_view text,
                 std::span<const int> advances, TColor color) override;

  private:
    void DrawCharacters(int x, int baseline, const QString& chars, std::span<const int> advances);

    QPainter& painter_;
    const QFont& font_;
    TColor background_;
    int ascent_;
    QRawFont rawFont_; // invalid when the text must be drawn character by character
};
