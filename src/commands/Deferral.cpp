#include "commands/Deferral.h"

#include "commands/RunCommand.h"
#include "page/PlayerContext.h"
#include "shell/TForm1.h"

DeferredCall DeferredCommand;

namespace {
// The nesting depth of the run that vyvolej_pozdeji started; 0 while none runs.
int g_deferredRunDepth = 0;
// Counts deferrals, so the DeferralTimer handler can tell that its run deferred a new call.
unsigned g_deferrals = 0;
// Set while the window waits, disabled, for a page switch.
bool g_windowHeld = false;
} // namespace

bool IsDeferredRun() {
    return g_deferredRunDepth != 0 && InterpreterNesting::Depth() == g_deferredRunDepth;
}

void Defer(const CommandRun& run) {
    DeferredCommand = {run.Source, run.Line};
    ++g_deferrals;
    TTimer& timer = run.Ctx.Form().DeferralTimer;
    timer.SetInterval(1);
    timer.SetEnabled(true);
}

void HoldWindowUntilDeferredRun(const CommandRun& run) {
    TForm1& form = run.Ctx.Form();
    form.Cursor = TCursor::crHourGlass;
    form.Enabled = false;
    g_windowHeld = true;
}

void EndWindowHold() {
    g_windowHeld = false;
}

void RunDeferredCommand(PlayerContext& ctx) {
    TForm1& form = ctx.Form();
    // DeferralTimer can fire again inside the run when it opens a modal dialog; the outer run
    // finishes the work.
    if (g_deferredRunDepth != 0) return;
    const DeferredCall call = DeferredCommand;
    struct Finish {
        TForm1& form;
        unsigned before;
        ~Finish() {
            g_deferredRunDepth = 0;
            if (g_deferrals != before) {
                // The run deferred a new call, which comes next; a page switch among them keeps
                // the window waiting although the page build has enabled it.
                if (g_windowHeld) {
                    form.Enabled = false;
                    form.Cursor = TCursor::crHourGlass;
                }
                return;
            }
            form.DeferralTimer.SetEnabled(false);
            if (g_windowHeld) {
                g_windowHeld = false;
                form.Enabled = true;
                form.Cursor = TCursor::crDefault;
            }
        }
    } finish{form, g_deferrals};
    g_deferredRunDepth = InterpreterNesting::Depth() + 1;
    RunCommand(ctx, call.Source, call.Line);
}
