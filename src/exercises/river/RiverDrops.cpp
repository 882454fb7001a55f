/*
 * Judges three kinds of drops on the river pages: upper-course pictures against fixed columns,
 * spring pictures against a target named by a question, and continent labels against a colour map
 * or rectangles. A correct drop hides the dragged picture and copies its answer from a hidden
 * answer picture (obr2 or nazvy) into the page background. Solved pictures are recorded in their
 * line state, which Describe reads back. The positions and sizes come from attributes of the lines
 * involved.
 */
#include "exercises/river/RiverDrops.h"

#include "commands/PageObjects.h"
#include "commands/RunCommand.h"
#include "document/Taplikace.h"
#include "document/TitleNumbers.h"
#include "exercises/PlacementSupport.h"
#include "exercises/river/DropRules.h"
#include "page/PlayerContext.h"
#include "shell/TForm1.h"

#include <QJsonArray>

namespace {

// "obr2" holds the finished picture of the three columns of the upper course with its corner at
// the corner of column a.
using river::kColumnLeftA;
using river::kColumnTop;

// The patch of background stamped over a solved spring target, and where it lands relative to
// the target's corner.
constexpr TRect kSpringPatch = {780, 120, 970, 170};
constexpr int kSpringPatchDx = -4;
constexpr int kSpringPatchDy = -5;

// The solution of the continents: labels stit1..stit8 on the colour map, stit1..stit2 on the
// rectangles.
constexpr int kPangeaLabels = 8;
constexpr int kPangea2Labels = 2;

constexpr const char* kSpringName2 = "pramen";

// Callers treat a null result as no answer picture.
const TImage* AnswerPicture(PlayerContext& ctx, const char* name) {
    return PictureOfLine(ctx, FirstNamed(ctx, name));
}

// Copies the same rectangle of an answer picture into the background, when the picture exists.
void PaintAnswer(PlayerContext& ctx, const TImage* answers, const TRect& r) {
    // Source and destination are the same rectangle, so the answer lands at the page position it
    // holds in the answer picture.
    if (answers) CopyToBackground(ctx, *answers, r, r);
}

// The rectangle (x, y, w, h) of an attribute as edges.
TRect RectOf(PlayerContext& ctx, std::int32_t line, std::string_view name) {
    const NumberList v = Numbers(ctx, line, name);
    // The first four numbers are read as x, y, width and height.
    return RectAt(v.values[0], v.values[1], v.values[2], v.values[3]);
}

// Labels are named stit followed by their number text.
std::int32_t LabelLine(PlayerContext& ctx, const std::string& number) {
    return FirstNamed(ctx, "stit" + number);
}

void Hide(PlayerContext& ctx, std::int32_t line) {
    SetVisible(PictureOfLine(ctx, line), false);
}

// Runs a fixed command text with no triggering object.
void Run(PlayerContext& ctx, const std::string& text) {
    RunCommand(ctx, text, -1);
}

void Vyhodnotpangea(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    // Without a first field, the command does nothing.
    if (run.Has(1)) ctx.Room<RiverDrops>().EvaluatePangea(ctx, run.Field(1));
}
void Vyhodnotpangea2(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    if (run.Has(1)) ctx.Room<RiverDrops>().EvaluatePangea2(ctx, run.Field(1));
}
void Vyhodnotpram(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    if (!run.Has(1)) return;
    // The command's own line is passed, so its prompt can be painted over and hidden when the
    // spring is solved; the target number comes from field 1.
    ctx.Room<RiverDrops>().EvaluateSpring(ctx, run.Line,
                                          IntegerOf(ctx, run.Field(1), run.Line, "vyhodnotpram"));
}

constexpr CommandRow kRows[] = {
    {14, "vyhodnotpangea", Vyhodnotpangea},
    {15, "vyhodnotpangea2", Vyhodnotpangea2},
    {20, "vyhodnotpram", Vyhodnotpram},
};

} // namespace

std::span<const CommandRow> RiverDrops::CommandRows() {
    return kRows;
}

// Nothing to reset: the solved marks live in the page lines' own state.
void RiverDrops::Reset(ResetPoint) {}

void RiverDrops::Describe(PlayerContext& ctx, QJsonObject& out) const {
    QJsonArray solved;
    // A line counts as solved when it is an upper-course or spring picture with a nonzero state;
    // its line number is reported.
    const LineSpan page = CurrentPageLines(ctx);
    for (std::int32_t n = page.First; n <= page.Last; ++n) {
        const bool dropped =
            Attr(ctx, n, "onup") == "vyhodnothorni" || Attr(ctx, n, "name2") == kSpringName2;
        if (dropped && StateOf(ctx, n)->Get(LineState::State) != 0) solved.append(n);
    }
    out["solvedLines"] = solved;
}

void RiverDrops::DropUpperCourse(PlayerContext& ctx, std::int32_t line) {
    TImage* picture = PictureOfLine(ctx, line);
    LineState* state = StateOf(ctx, line);
    // Solved pictures and drops outside their column are ignored, and the picture stays where it
    // was dropped.
    if (!picture || state->Get(LineState::State) != 0) return;
    if (!river::InUpperColumn(CentreOf(*picture), Attr(ctx, line, "spravne"))) return;

    picture->Visible = false;
    // misto is the place within obr2; the page place is offset by the corner of column a. For
    // example, misto 10, 20 lands at 175, 159.
    const NumberList at = Numbers(ctx, line, "misto");
    const int x = at.values[0], y = at.values[1];
    const TImage* answers = AnswerPicture(ctx, "obr2");
    auto paint = [&](const NumberList& size) {
        if (!answers) return;
        const int w = size.values[0], h = size.values[1];
        CopyToBackground(ctx, *answers, RectAt(x, y, w, h),
                         RectAt(Wide{x} + kColumnLeftA, Wide{y} + kColumnTop, w, h));
    };
    // velikost1, when present, replaces velikost for the first rectangle; velikost2 adds a second
    // rectangle from the same corner.
    paint(Numbers(ctx, line, Attr(ctx, line, "velikost1").empty() ? "velikost" : "velikost1"));
    if (!Attr(ctx, line, "velikost2").empty()) paint(Numbers(ctx, line, "velikost2"));
    // State 1 marks the line solved, so a later drop of the same picture returns early.
    state->Set(LineState::State, 1);
}

void RiverDrops::EvaluateSpring(PlayerContext& ctx, std::int32_t line, std::int32_t target) {
    // The wanted spring is the line whose second name is the target number; nothing happens when
    // it has no state or is already solved.
    const std::int32_t wanted = FirstWithSecondName(ctx, std::to_string(target));
    LineState* wantedState = StateOf(ctx, wanted);
    if (!wantedState || wantedState->Get(LineState::State) != 0) return;
    // spravne gives the corner of the target area, and velikost gives its size.
    const NumberList area = Numbers(ctx, wanted, "spravne");
    const NumberList size = Numbers(ctx, wanted, "velikost");
    const int x = area.values[0], y = area.values[1];
    const int w = size.values[0], h = size.values[1];

    const LineSpan page = CurrentPageLines(ctx);
    for (std::int32_t n = page.First; n <= page.Last; ++n) {
        if (Attr(ctx, n, "name2") != kSpringName2 || StateOf(ctx, n)->Get(LineState::State) != 0)
            continue;
        TImage* picture = PictureOfLine(ctx, n);
        if (!picture) continue;
        // Every picture is probed with the offsets of the wanted one.
        const QPoint probe = river::SpringProbe({picture->Left, picture->Top}, w, h);
        // Example: a wanted size of 100 by 60 probes each picture 50, 30 from its corner, and that
        // point must fall inside the target area.
        if (!InsideArea(probe, x, y, w, h)) continue;
        // A wrong spring inside the target goes back to its pozice. The loop goes on, so several
        // wrong ones can be sent back in one pass.
        if (n != wanted) {
            const NumberList home = Numbers(ctx, n, "pozice");
            picture->Left = home.values[0];
            picture->Top = home.values[1];
            continue;
        }
        picture->Visible = false;
        // The patch is part of the background itself: copy it aside first.
        CopyToBackground(ctx, *ctx.Form().Image1, kSpringPatch,
                         RectAt(Wide{x} + kSpringPatchDx, Wide{y} + kSpringPatchDy,
                                kSpringPatch.Width(), kSpringPatch.Height()));
        // A negative line means there is no question line, so only the target is solved.
        if (line >= 0) {
            const NumberList p = Numbers(ctx, line, "pozice");
            const NumberList s = Numbers(ctx, line, "prepis");
            // The painted rectangle is prepis wide and high, and its bottom edge is at the pozice
            // y of the question line.
            PaintAnswer(
                ctx, AnswerPicture(ctx, "obr2"),
                RectAt(p.values[0], Wide{p.values[1]} - s.values[1], s.values[0], s.values[1]));
            SetVisible(VisualObjectOfLine(ctx, line), false);
        }
        // Stops the target from being solved again on a later call.
        wantedState->Set(LineState::State, 1);
    }
}

void RiverDrops::EvaluatePangea(PlayerContext& ctx, const std::string& label) {
    const TImage* names = AnswerPicture(ctx, "nazvy");
    // Label "0" shows the whole solution: each label is hidden by command and its name is painted
    // in.
    if (label == "0") {
        for (int n = 1; n <= kPangeaLabels; ++n) {
            Run(ctx, "offobr-stit" + std::to_string(n));
            const std::int32_t l = LabelLine(ctx, std::to_string(n));
            if (l >= 0) PaintAnswer(ctx, names, RectOf(ctx, l, "spravne2"));
        }
        return;
    }
    const std::int32_t l = LabelLine(ctx, label);
    const TImage* picture = PictureOfLine(ctx, l);
    const TImage* map = AnswerPicture(ctx, "resenigif");
    if (!picture || !map) return;
    // The middle of the label's right edge points at the continent.
    const QPoint probe =
        river::LabelProbe({picture->Left, picture->Top}, picture->Width, picture->Height);
    const NumberList point = Numbers(ctx, l, "spravne");
    // The drop is right when the map pixel under the probe has the same colour as the reference
    // point spravne; otherwise the label stays where it was dropped.
    if (!SameColour(ColourAt(map, probe.x(), probe.y()),
                    ColourAt(map, point.values[0], point.values[1])))
        return;
    Hide(ctx, l);
    PaintAnswer(ctx, names, RectOf(ctx, l, "spravne2"));
}

void RiverDrops::EvaluatePangea2(PlayerContext& ctx, const std::string& label) {
    const TImage* names = AnswerPicture(ctx, "nazvy");
    // The solution also turns on each label's dotek picture, and runs the dotek3 command once per
    // label.
    if (label == "0") {
        for (int n = 1; n <= kPangea2Labels; ++n) {
            const std::string number = std::to_string(n);
            Run(ctx, "offobr-stit" + number);
            const std::int32_t l = LabelLine(ctx, number);
            if (l >= 0) PaintAnswer(ctx, names, RectOf(ctx, l, "spravne2"));
            Run(ctx, "onobr-dotek" + number);
            Run(ctx, "onobr-dotek3");
        }
        return;
    }
    const std::int32_t l = LabelLine(ctx, label);
    const TImage* picture = PictureOfLine(ctx, l);
    if (!picture) return;
    const NumberList r = Numbers(ctx, l, "spravne");
    // Here spravne is a rectangle x, y, w, h, and the label's centre must lie inside it.
    if (!InsideArea(CentreOf(*picture), r.values[0], r.values[1], r.values[2], r.values[3])) return;
    Hide(ctx, l);
    PaintAnswer(ctx, names, RectOf(ctx, l, "spravne2"));
    // A correct drop reveals the label's own dotek picture and dotek3.
    Run(ctx, "onobr-dotek" + label);
    Run(ctx, "onobr-dotek3");
}
