// The handlers that hand an object's event attribute to the interpreter, and the timer handlers
// of deferred execution and auto-repeat.
#include "commands/Deferral.h"
#include "commands/HandlerTable.h"
#include "commands/RunCommand.h"
#include "page/PlayerContext.h"
#include "shell/TForm1.h"

#include <array>

namespace {

int LineOf(TObject* sender) {
    auto* control = dynamic_cast<TControl*>(sender);
    return control ? control->Tag : -1;
}

void vyhodnotOnClick(PlayerContext& ctx, TObject* sender) {
    RunCommand(ctx, "onclick", LineOf(sender));
}

void vyhodnotOnDown(PlayerContext& ctx, TObject* sender, TMouseButton, TShiftState, int x, int y) {
    TForm1& form = ctx.Form();
    form.EventMouseX = x;
    form.EventMouseY = y;
    RunCommand(ctx, "ondown", LineOf(sender));
}

void VyhodnotOnMove(PlayerContext& ctx, TObject* sender, TShiftState, int, int) {
    RunCommand(ctx, "onmove", LineOf(sender));
}

void vyhodnotOnUp(PlayerContext& ctx, TObject* sender, TMouseButton, TShiftState, int, int) {
    RunCommand(ctx, "onup", LineOf(sender));
}

void vyhodnotOnOver(PlayerContext& ctx, TObject* sender) {
    RunCommand(ctx, "onover", LineOf(sender));
}

void vyhodnotOnOut(PlayerContext& ctx, TObject* sender) {
    RunCommand(ctx, "onout", LineOf(sender));
}

void vyvolej_pozdeji(PlayerContext& ctx, TObject*) {
    RunDeferredCommand(ctx);
}

// The held arrow's "ondown" runs again, read from the line anew each time. A run that fails
// leaves the timer off, so the error is not repeated every 50 ms.
void Timer4timer(PlayerContext& ctx, TObject*) {
    TTimer& timer = ctx.Form().RepeatTimer;
    timer.SetEnabled(false);
    RunCommand(ctx, "ondown", timer.Tag);
    timer.SetEnabled(true);
}

constexpr HandlerRow kRows[] = {
    {.Name = "vyhodnotOnClick", .Notify = vyhodnotOnClick},
    {.Name = "vyhodnotOnDown", .Mouse = vyhodnotOnDown},
    {.Name = "VyhodnotOnMove", .MouseMove = VyhodnotOnMove},
    {.Name = "vyhodnotOnUp", .Mouse = vyhodnotOnUp},
    {.Name = "vyhodnotOnOver", .Notify = vyhodnotOnOver},
    {.Name = "vyhodnotOnOut", .Notify = vyhodnotOnOut},
    {.Name = "vyvolej_pozdeji", .Notify = vyvolej_pozdeji},
    {.Name = "Timer4timer", .Notify = Timer4timer},
};

} // namespace

std::span<const HandlerRow> EventHandlerRows() {
    return kRows;
}
