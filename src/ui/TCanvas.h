#pragma once
// Drawing on a picture with the classic conventions: FillRect and Rectangle treat right and
// bottom as exclusive, LineTo does not paint its end point, a wide pen is centred on the outline
// (an even width reaches one pixel further out than in), and reading a pixel outside the picture
// gives kInvalidColor, which equals no colour.
#include "ui/TColor.h"
#include "ui/TFont.h"
#include "ui/TRect.h"

#include <QImage>
#include <string>

class TPicture;

constexpr TColor kInvalidColor = static_cast<TColor>(0xFFFFFFFF);

enum class TPenMode { pmCopy };
enum class TBrushStyle { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenMode Mode = TPenMode::pmCopy;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

class TCanvas {
  public:
    // Draws on the pixels of a bitmap or PNG image; the image must outlive the canvas.
    explicit TCanvas(QImage* target) : target_(target) {}

    TPen Pen;
    TBrush Brush;
    TFont Font;

    void FillRect(const TRect& r);
    void Rectangle(const TRect& r);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor c);
    // Draws a picture with its top-left corner at x, y (PNG alpha is blended).
    void Draw(int x, int y, const TPicture& picture);
    void DrawImage(int x, int y, const QImage& image);
    // Copies a rectangle of another image onto a rectangle of this one (plain source copy;
    // pixels outside the source are left as they were).
    void CopyRect(const TRect& dest, const QImage& source, const TRect& src);
    void TextOut(int x, int y, const std::string& textCp1250);
    // The size TextOut gives a text in the canvas's font.
    int TextWidth(const std::string& textCp1250) const;
    int TextHeight(const std::string& textCp1250) const;

    QImage* Target() const { return target_; }

  private:
    void FillBand(int left, int top, int right, int bottom, const QColor& c);
    QImage* target_;
    QPoint penPos_;
};
