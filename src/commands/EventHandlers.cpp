// The form's event handlers that hand an object's event attribute to the interpreter, and the
// timer handlers of deferred execution and auto-repeat.
#include "commands/Deferral.h"
#include "commands/RunCommand.h"
#include "shell/TForm1.h"

namespace {
int LineOf(TObject* sender) {
    auto* control = dynamic_cast<TControl*>(sender);
    return control ? control->Tag : -1;
}
} // namespace

void TForm1::vyhodnotOnClick(TObject* sender) {
    RunCommand("onclick", LineOf(sender));
}

void TForm1::vyhodnotOnDown(TObject* sender, TMouseButton, TShiftState, int x, int y) {
    EventMouseX = x;
    EventMouseY = y;
    RunCommand("ondown", LineOf(sender));
}

void TForm1::VyhodnotOnMove(TObject* sender, TShiftState, int, int) {
    RunCommand("onmove", LineOf(sender));
}

void TForm1::vyhodnotOnUp(TObject* sender, TMouseButton, TShiftState, int, int) {
    RunCommand("onup", LineOf(sender));
}

void TForm1::vyhodnotOnOver(TObject* sender) {
    RunCommand("onover", LineOf(sender));
}

void TForm1::vyhodnotOnOut(TObject* sender) {
    RunCommand("onout", LineOf(sender));
}

void TForm1::vyvolej_pozdeji(TObject*) {
    RunDeferredCommand();
}

// The held arrow's "ondown" runs again, read from the line anew each time. A run that fails
// leaves the timer off, so the error is not repeated every 50 ms.
void TForm1::Timer4timer(TObject*) {
    RepeatTimer.SetEnabled(false);
    RunCommand("ondown", RepeatTimer.Tag);
    RepeatTimer.SetEnabled(true);
}
