// Dragging of placeable objects and of the scroll strip. The handlers carry the exercise
// reactions that must happen exactly at a press or a release; everything else belongs to the
// exercises they call.
#include "commands/PageObjects.h"
#include "commands/RunCommand.h"
#include "document/Taplikace.h"
#include "document/TitleNumbers.h"
#include "exercises/drag/ScrollStrip.h"
#include "exercises/floodplain/Floodplain.h"
#include "exercises/grid/RelationGrid.h"
#include "exercises/river/RiverDrops.h"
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

void ShowPicture(std::int32_t line, bool visible) {
    SetVisible(PictureOfLine(line), visible);
}

// Hides the pictures named <prefix>1 .. <prefix><count>, then shows the one named shown.
void ShowOneOfGroup(const std::string& prefix, int count, const std::string& shown) {
    for (int i = 1; i <= count; ++i)
        ShowPicture(FirstNamed(prefix + std::to_string(i)), false);
    ShowPicture(FirstNamed(shown), true);
}

// A specimen's description: every description picture (second name "d...") is hidden, then the
// specimen's own one is shown. Returns the description's line, or -1 when there is none.
std::int32_t ShowDescription(const Taplikace& doc, std::int32_t specimen) {
    const std::string name1 = doc.GetAttr(specimen, "name1");
    const std::string id = name1.empty() ? name1 : name1.substr(1);
    const LineSpan lines = CurrentPageLines();
    for (std::int32_t line = lines.First; line <= lines.Last; ++line) {
        if (doc.GetAttr(line, "name1").starts_with("d")) ShowPicture(line, false);
    }
    const std::int32_t description = FirstWithSecondName("d" + id);
    ShowPicture(description, true);
    return description;
}

// The press reactions on the examined line: a label group ("onstit-<name>" in ondown) and the
// floodplain labels (name2 "luzn2").
void ShowPressLabels(const Taplikace& doc, std::int32_t line) {
    const std::string down = doc.GetAttr(line, "ondown");
    if (down.starts_with("onstit"))
        ShowOneOfGroup("stit", 15, down.size() > 7 ? down.substr(7) : "");
    if (doc.GetAttr(line, "name2") == "luzn2")
        ShowOneOfGroup("stit", 11, "stit" + doc.GetAttr(line, "name1"));
}

} // namespace

void TForm1::presunMouseDown(TObject* sender, TMouseButton, TShiftState, int x, int y) {
    auto* control = dynamic_cast<TControl*>(sender);
    if (!control) return;
    DownX = x;
    DownY = y;
    control->BringToFront();
    ShowReadout(*this, x, y);
    const std::int32_t line = control->Tag;
    if (line < 0) return;

    const Taplikace& doc = *Aplikace;
    std::int32_t examined = line;
    if (!doc.GetAttr(line, "druh").empty() && doc.GetAttr(line, "luznak") != "ano")
        examined = ShowDescription(doc, line);
    // Without a description picture on the page, its line has no attributes to examine.
    if (examined >= 0) ShowPressLabels(doc, examined);
}

void TForm1::presunMouseMove(TObject* sender, TShiftState shift, int x, int y) {
    auto* control = dynamic_cast<TControl*>(sender);
    if (!control || !shift.Left) return;
    control->Left = Wrap32(control->Left + (Wide{x} - DownX));
    control->Top = Wrap32(control->Top + (Wide{y} - DownY));
    ShowReadout(*this, control->Left, control->Top);
}

void TForm1::presunMouseUp(TObject* sender, TMouseButton, TShiftState, int, int) {
    auto* control = dynamic_cast<TControl*>(sender);
    if (!control || control->Tag < 0) return;
    const std::int32_t line = control->Tag;
    const Taplikace& doc = *Aplikace;

    if (!doc.GetAttr(line, "druh").empty()) {
        const TImage* view = PictureOfLine(FirstWithSecondName("vrstva1"));
        if (LineState* state = StateOf(line))
            state->Set(LineState::Layer, view && view->Visible ? 1 : 2);
    }
    const std::string up = doc.GetAttr(line, "onup");
    if (up == "vyhodnothorni") Room<RiverDrops>().DropUpperCourse(line);
    if (up == "vyhodnotstredni") Room<RelationGrid>().DropMiddleCourse(line);
    if (doc.GetAttr(line, "name2") == "luzn2") Room<Floodplain>().DropFloodplainSlot(line);
    if (up.find("vyhodnotpangea") != std::string::npos) RunCommand("onup", line);
}

void TForm1::presunMouseDown1(TObject*, TMouseButton, TShiftState, int x, int y) {
    DownX = x;
    DownY = y;
    ShowReadout(*this, x, y);
}

void TForm1::presunMouseMove1(TObject* sender, TShiftState shift, int x, int) {
    auto* control = dynamic_cast<TControl*>(sender);
    if (!control || !shift.Left) return;
    Wide left = control->Left + (Wide{x} - DownX);
    const TImage* strip = PictureOfLine(FirstNamed("pruh"));
    if (!strip) return;
    // Both clamps, in this order: a strip narrower than the band sits at its left edge.
    if (left + strip->Width < kStripBandRight) left = kStripBandRight - Wide{strip->Width};
    if (left > kStripBandLeft) left = kStripBandLeft;
    PlaceStrip(*strip, *control, Wrap32(left));
    ShowReadout(*this, Wrap32(left), control->Top);
}

void TForm1::presunMouseUp1(TObject*, TMouseButton, TShiftState, int, int) {}
