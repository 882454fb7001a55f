// Dragging of placeable objects and of the scroll strip. The handlers carry the exercise
// reactions that must happen exactly at a press or a release; everything else belongs to the
// exercises they call.
#include "commands/HandlerTable.h"
#include "commands/PageObjects.h"
#include "commands/RunCommand.h"
#include "document/Taplikace.h"
#include "document/TitleNumbers.h"
#include "exercises/drag/ScrollStrip.h"
#include "exercises/floodplain/Floodplain.h"
#include "exercises/grid/RelationGrid.h"
#include "exercises/river/RiverDrops.h"
#include "page/PlayerContext.h"
#include "shell/TForm1.h"
#include "ui/TImage.h"

#include <string>

namespace {

// The coordinates readout of the authoring mode, in Label1.
void ShowReadout(TForm1& form, int x, int y) {
    if (!form.ShowCoordinates) return;
    form.Label1->Visible = true;
    form.Label1->BringToFront();
    form.Label1->SetCaption("s: " + std::to_string(x) + "," + std::to_string(y));
}

void ShowPicture(const PlayerContext& ctx, std::int32_t line, bool visible) {
    SetVisible(PictureOfLine(ctx, line), visible);
}

// Hides the pictures named <prefix>1 .. <prefix><count>, then shows the one named shown.
void ShowOneOfGroup(const PlayerContext& ctx, const std::string& prefix, int count,
                    const std::string& shown) {
    for (int i = 1; i <= count; ++i)
        ShowPicture(ctx, FirstNamed(ctx, prefix + std::to_string(i)), false);
    ShowPicture(ctx, FirstNamed(ctx, shown), true);
}

// A specimen's description: every description picture (second name "d...") is hidden, then the
// specimen's own one is shown. Returns the description's line, or -1 when there is none.
std::int32_t ShowDescription(const PlayerContext& ctx, std::int32_t specimen) {
    const Taplikace& doc = ctx.Doc();
    const std::string name1 = doc.GetAttr(specimen, "name1");
    const std::string id = name1.empty() ? name1 : name1.substr(1);
    const LineSpan lines = CurrentPageLines(ctx);
    for (std::int32_t line = lines.First; line <= lines.Last; ++line) {
        if (doc.GetAttr(line, "name1").starts_with("d")) ShowPicture(ctx, line, false);
    }
    const std::int32_t description = FirstWithSecondName(ctx, "d" + id);
    ShowPicture(ctx, description, true);
    return description;
}

// The press reactions on the examined line: a label group ("onstit-<name>" in ondown) and the
// floodplain labels (name2 "luzn2").
void ShowPressLabels(const PlayerContext& ctx, std::int32_t line) {
    const Taplikace& doc = ctx.Doc();
    const std::string down = doc.GetAttr(line, "ondown");
    if (down.starts_with("onstit"))
        ShowOneOfGroup(ctx, "stit", 15, down.size() > 7 ? down.substr(7) : "");
    if (doc.GetAttr(line, "name2") == "luzn2")
        ShowOneOfGroup(ctx, "stit", 11, "stit" + doc.GetAttr(line, "name1"));
}

void presunMouseDown(PlayerContext& ctx, TObject* sender, TMouseButton, TShiftState, int x, int y) {
    auto* control = dynamic_cast<TControl*>(sender);
    if (!control) return;
    TForm1& form = ctx.Form();
    form.DownX = x;
    form.DownY = y;
    control->BringToFront();
    ShowReadout(form, x, y);
    const std::int32_t line = control->Tag;
    if (line < 0) return;

    const Taplikace& doc = ctx.Doc();
    std::int32_t examined = line;
    if (!doc.GetAttr(line, "druh").empty() && doc.GetAttr(line, "luznak") != "ano")
        examined = ShowDescription(ctx, line);
    // Without a description picture on the page, its line has no attributes to examine.
    if (examined >= 0) ShowPressLabels(ctx, examined);
}

void presunMouseMove(PlayerContext& ctx, TObject* sender, TShiftState shift, int x, int y) {
    auto* control = dynamic_cast<TControl*>(sender);
    if (!control || !shift.Left) return;
    TForm1& form = ctx.Form();
    control->Left = Wrap32(control->Left + (Wide{x} - form.DownX));
    control->Top = Wrap32(control->Top + (Wide{y} - form.DownY));
    ShowReadout(form, control->Left, control->Top);
}

void presunMouseUp(PlayerContext& ctx, TObject* sender, TMouseButton, TShiftState, int, int) {
    auto* control = dynamic_cast<TControl*>(sender);
    if (!control || control->Tag < 0) return;
    const std::int32_t line = control->Tag;
    const Taplikace& doc = ctx.Doc();

    if (!doc.GetAttr(line, "druh").empty()) {
        const TImage* view = PictureOfLine(ctx, FirstWithSecondName(ctx, "vrstva1"));
        if (LineState* state = StateOf(ctx, line))
            state->Set(LineState::Layer, view && view->Visible ? 1 : 2);
    }
    const std::string up = doc.GetAttr(line, "onup");
    if (up == "vyhodnothorni") ctx.Room<RiverDrops>().DropUpperCourse(ctx, line);
    if (up == "vyhodnotstredni") ctx.Room<RelationGrid>().DropMiddleCourse(ctx, line);
    if (doc.GetAttr(line, "name2") == "luzn2") ctx.Room<Floodplain>().DropFloodplainSlot(ctx, line);
    if (up.find("vyhodnotpangea") != std::string::npos) RunCommand(ctx, "onup", line);
}

void presunMouseDown1(PlayerContext& ctx, TObject*, TMouseButton, TShiftState, int x, int y) {
    TForm1& form = ctx.Form();
    form.DownX = x;
    form.DownY = y;
    ShowReadout(form, x, y);
}

void presunMouseMove1(PlayerContext& ctx, TObject* sender, TShiftState shift, int x, int) {
    auto* control = dynamic_cast<TControl*>(sender);
    if (!control || !shift.Left) return;
    Wide left = control->Left + (Wide{x} - ctx.Form().DownX);
    const TImage* strip = PictureOfLine(ctx, FirstNamed(ctx, "pruh"));
    if (!strip) return;
    // Both clamps, in this order: a strip narrower than the band sits at its left edge.
    if (left + strip->Width < kStripBandRight) left = kStripBandRight - Wide{strip->Width};
    if (left > kStripBandLeft) left = kStripBandLeft;
    PlaceStrip(ctx, *strip, *control, Wrap32(left));
    ShowReadout(ctx.Form(), Wrap32(left), control->Top);
}

void presunMouseUp1(PlayerContext&, TObject*, TMouseButton, TShiftState, int, int) {}

constexpr HandlerRow kRows[] = {
    {.Name = "presunMouseDown", .Mouse = presunMouseDown},
    {.Name = "presunMouseMove", .MouseMove = presunMouseMove},
    {.Name = "presunMouseUp", .Mouse = presunMouseUp},
    {.Name = "presunMouseDown1", .Mouse = presunMouseDown1},
    {.Name = "presunMouseMove1", .MouseMove = presunMouseMove1},
    {.Name = "presunMouseUp1", .Mouse = presunMouseUp1},
};

} // namespace

std::span<const HandlerRow> DragHandlerRows() {
    return kRows;
}
