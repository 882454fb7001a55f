#include "commands/Deferral.h"

#include "commands/RunCommand.h"
#include "shell/TForm1.h"

DeferredCall DeferredCommand;

namespace {
// The nesting depth of the run that vyvolej_pozdeji started; 0 while none runs.
int g_deferredRunDepth = 0;
// Counts deferrals, so the Timer1 handler can tell that its run deferred a new call.
unsigned g_deferrals = 0;
} // namespace

bool IsDeferredRun() {
    if (!Form1 || !Form1->Timer1.Enabled()) return false;
    return g_deferredRunDepth == 0 || InterpreterNesting::Depth() <= g_deferredRunDepth;
}

void Defer(const CommandRun& run) {
    DeferredCommand = {run.Source, run.Line};
    ++g_deferrals;
    Form1->Timer1.SetInterval(1);
    Form1->Timer1.SetEnabled(true);
}

void RunDeferredCommand() {
    TForm1& form = *Form1;
    // Timer1 can fire again inside the run when it opens a modal dialog; the outer run finishes
    // the work.
    if (g_deferredRunDepth != 0) return;
    const DeferredCall call = DeferredCommand;
    const unsigned deferralsBefore = g_deferrals;
    struct Finish {
        TForm1& form;
        unsigned before;
        ~Finish() {
            g_deferredRunDepth = 0;
            if (g_deferrals == before) form.Timer1.SetEnabled(false);
        }
    } finish{form, deferralsBefore};
    g_deferredRunDepth = InterpreterNesting::Depth() + 1;
    RunCommand(call.Source, call.Line);
}
