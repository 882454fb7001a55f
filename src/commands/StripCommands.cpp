// The scrolling strip: a picture wider than the visible band, moved by 15 pixels while an arrow is
// held. The texts with second name "pruh" travel with it; the arrows "leva" and "prava" show
// while there is more strip to see on their side. Holding repeats through RepeatTimer.
#include "commands/CommandFamilies.h"
#include "commands/PageObjects.h"
#include "document/TitleNumbers.h"
#include "exercises/drag/ScrollStrip.h"
#include "page/PlayerContext.h"
#include "shell/TForm1.h"
#include "ui/TImage.h"

namespace {

constexpr int kStep = 15;
constexpr int kRepeatMs = 50;

enum class Direction { ContentFromRight, ContentFromLeft };

void Scroll(const CommandRun& run, Direction direction) {
    if (!run.Has(1)) return;
    TImage* strip = PictureOfLine(run.Ctx, FirstNamedArgument(run.Ctx, run.Line, run.Field(1)));
    if (!strip) return;
    // A strip may be as wide as a title likes: the bounds are tested on wide values.
    Wide left;
    if (direction == Direction::ContentFromRight) {
        left = Wide{strip->Left} - kStep;
        if (strip->Width + left < kStripBandRight) left = kStripBandRight - Wide{strip->Width};
    } else {
        left = Wide{strip->Left} + kStep;
        if (left > kStripBandLeft) left = kStripBandLeft;
    }
    PlaceStrip(run.Ctx, *strip, *strip, Wrap32(left));

    // The repetition runs the arrow's "ondown" again; without an arrow there is nothing to repeat.
    if (run.Line < 0) return;
    TTimer& timer = run.Ctx.Form().RepeatTimer;
    timer.Tag = run.Line;
    timer.SetInterval(kRepeatMs);
    timer.SetEnabled(true);
}

void Abiotprav(CommandRun& run) {
    Scroll(run, Direction::ContentFromRight);
}
void Abiotlev(CommandRun& run) {
    Scroll(run, Direction::ContentFromLeft);
}
void Abiotoff(CommandRun& run) {
    run.Ctx.Form().RepeatTimer.SetEnabled(false);
}

constexpr CommandRow kRows[] = {
    {60, "abiotprav", Abiotprav},
    {61, "abiotlev", Abiotlev},
    {62, "abiotoff", Abiotoff},
};

} // namespace

std::span<const CommandRow> StripCommandRows() {
    return kRows;
}
