/*
 * Places the scroll strip at a new left edge. The texts with second name pruh move by the same
 * amount, and the left and right arrows show only while strip lies beyond the band's edge on their
 * side.
 */
#include "exercises/drag/ScrollStrip.h"

#include "commands/PageObjects.h"
#include "document/Taplikace.h"
#include "document/TitleNumbers.h"
#include "page/PlayerContext.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"

void PlaceStrip(PlayerContext& ctx, const TImage& strip, TControl& moved, int newLeft) {
    // This is read before moved.Left changes, because moved may be the strip itself. A strip at 28
    // moved to -72 shifts each text by -100.
    const int oldLeft = strip.Left;
    const int width = strip.Width;
    const LineSpan lines = CurrentPageLines(ctx);
    for (std::int32_t line = lines.First; line <= lines.Last; ++line) {
        if (ctx.Doc().GetAttr(line, "name1") != "pruh") continue;
        if (TLabel* text = TextOfLine(ctx, line))
            text->Left = Wrap32(text->Left + (Wide{newLeft} - oldLeft));
    }
    moved.Left = newLeft;
    // The left arrow shows while the strip starts left of 28, and the right arrow while newLeft
    // plus width passes 996.
    SetVisible(PictureOfLine(ctx, FirstWithSecondName(ctx, "leva")), newLeft < kStripBandLeft);
    SetVisible(PictureOfLine(ctx, FirstWithSecondName(ctx, "prava")),
               Wide{newLeft} + width > kStripBandRight);
}
