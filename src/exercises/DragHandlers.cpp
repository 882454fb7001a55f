// Dragging of placeable objects and of the scroll strip.
#include "shell/TForm1.h"

#include <string>

namespace {
// The coordinates readout of the authoring mode, in Label1.
void ShowReadout(TForm1& form, int x, int y) {
    // Outside the authoring mode the readout label is left untouched.
    if (!form.ShowCoordinates) return;
    form.Label1->Visible = true;
    form.Label1->BringToFront();
    form.Label1->SetCaption("s: " + std::to_string(x) + "," + std::to_string(y));
}
} // namespace

// Stores the press point in DownX and DownY for later handlers and raises the pressed control; a
// sender that is not a control is ignored.
void TForm1::presunMouseDown(TObject* sender, TMouseButton, TShiftState, int x, int y) {
    auto* control = dynamic_cast<TControl*>(sender);
    if (!control) return;
    DownX = x;
    DownY = y;
    control->BringToFront();
    ShowReadout(*this, x, y);
    if (control->Tag < 0) return;
}

void TForm1::presunMouseMove(TObject*, TShiftState, int, int) {}

void TForm1::presunMouseUp(TObject*, TMouseButton, TShiftState, int, int) {}

// Records the press point like presunMouseDown, but does not raise the sender and accepts any
// sender.
void TForm1::presunMouseDown1(TObject*, TMouseButton, TShiftState, int x, int y) {
    DownX = x;
    DownY = y;
    ShowReadout(*this, x, y);
}

void TForm1::presunMouseMove1(TObject*, TShiftState, int, int) {}

void TForm1::presunMouseUp1(TObject*, TMouseButton, TShiftState, int, int) {}
