// The scrolling strip: a picture wider than the visible band, moved by 15 pixels while an arrow is
// held. The texts with second name "pruh" travel with it; the arrows "leva" and "prava" show
// while there is more strip to see on their side. Holding repeats through RepeatTimer.
#include "commands/CommandFamilies.h"
#include "commands/PageObjects.h"
#include "document/Taplikace.h"
#include "shell/TForm1.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"

namespace {

// The visible band of the strip's parent.
constexpr int kBandLeft = 28;
constexpr int kBandRight = 996;
constexpr int kStep = 15;
constexpr int kRepeatMs = 50;

enum class Direction { ContentFromRight, ContentFromLeft };

void Scroll(const CommandRun& run, Direction direction) {
    if (!run.Has(1)) return;
    TImage* strip = PictureOfLine(FirstNamed(run.Field(1)));
    if (!strip) return;
    const int old = strip->Left;
    int left;
    if (direction == Direction::ContentFromRight) {
        left = old - kStep;
        if (strip->Width + left < kBandRight) left = kBandRight - strip->Width;
    } else {
        left = old + kStep;
        if (left > kBandLeft) left = kBandLeft;
    }
    strip->Left = left;

    const LineSpan lines = CurrentPageLines();
    for (std::int32_t line = lines.First; line <= lines.Last; ++line) {
        if (Doc().GetAttr(line, "name1") != "pruh") continue;
        if (TLabel* text = TextOfLine(line)) text->Left += left - old;
    }
    SetVisible(PictureOfLine(FirstWithSecondName("leva")), left < kBandLeft);
    SetVisible(PictureOfLine(FirstWithSecondName("prava")), left + strip->Width > kBandRight);

    // The repetition runs the arrow's "ondown" again; without an arrow there is nothing to repeat.
    if (run.Line < 0) return;
    TTimer& timer = Form().RepeatTimer;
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
void Abiotoff(CommandRun&) {
    Form().RepeatTimer.SetEnabled(false);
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
