/*
 * Draws a "ramecek" outline inside a picture: the value splits at "-" into colour and width,
 * falling back to black and 2, and the rectangle is inset by half the pen width.
 */
#include "page/DrawFrame.h"

#include "document/SplitText.h"
#include "document/TitleNumbers.h"
#include "document/ValueSyntax.h"
#include "ui/TImage.h"

#include <string>
#include <vector>

void DrawFrame(TImage& image, std::string_view value) {
    std::vector<std::string> parts;
    SplitText("-", value, parts);
    // Without a "-" there is no width part; the default width applies.
    const std::string colour = parts.empty() ? std::string() : parts[0];
    const std::string width = parts.size() > 1 ? parts[1] : std::string();
    TCanvas& canvas = image.Canvas();
    canvas.Pen.Color = ColorOr(colour, clBlack);
    canvas.Pen.Mode = TPenMode::pmCopy;
    const int w = IntegerOr(width, 2);
    canvas.Pen.Width = w;
    // Width 2 gives h=1 and e=1, so the rectangle runs from 1,1 to Width,Height.
    const int e = w % 2 == 0 ? 1 : 0;
    const int h = w / 2;
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Rectangle(
        Rect(h, h, Wrap32(Wide{image.Width} - h + e), Wrap32(Wide{image.Height} - h + e)));
    canvas.Brush.Style = TBrushStyle::bsSolid;
}
