#include "exercises/drag/ScrollStrip.h"

#include "commands/PageObjects.h"
#include "document/Taplikace.h"
#include "document/TitleNumbers.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"

void PlaceStrip(const TImage& strip, TControl& moved, int newLeft) {
    const int oldLeft = strip.Left;
    const int width = strip.Width;
    const LineSpan lines = CurrentPageLines();
    for (std::int32_t line = lines.First; line <= lines.Last; ++line) {
        if (Doc().GetAttr(line, "name1") != "pruh") continue;
        if (TLabel* text = TextOfLine(line))
            text->Left = Wrap32(text->Left + (Wide{newLeft} - oldLeft));
    }
    moved.Left = newLeft;
    SetVisible(PictureOfLine(FirstWithSecondName("leva")), newLeft < kStripBandLeft);
    SetVisible(PictureOfLine(FirstWithSecondName("prava")),
               Wide{newLeft} + width > kStripBandRight);
}
