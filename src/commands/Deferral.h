#pragma once
// Deferred execution. A command that would free the object whose handler is running (a page
// switch, closing a panel page) or change the window style does its real work one tick of
// DeferralTimer later: its immediate run stores the call in DeferredCommand and enables
// DeferralTimer; when DeferralTimer fires, vyvolej_pozdeji runs the stored call again, and in that
// run the command does the work. There is one slot: a second deferral before DeferralTimer fires
// replaces the first, and only the second runs.
//
// Only the run that vyvolej_pozdeji starts is the deferred run. A deferrable command anywhere
// else defers, also while DeferralTimer is pending and also inside the deferred run (a start
// command of the page a deferred "ns" builds), so the real work never happens under the handler of
// an object it frees, nor in the middle of a page build.
#include "commands/CommandTable.h"

#include <cstdint>
#include <string>

struct DeferredCall {
    std::string Source; // an attribute name, or the command text itself when Line < 0
    std::int32_t Line = -1;
};

// The one slot.
extern DeferredCall DeferredCommand;

// True inside the run that vyvolej_pozdeji started (not in the runs nested in it).
bool IsDeferredRun();
// Stores the run's call in the slot and enables DeferralTimer (1 ms).
void Defer(const CommandRun& run);
// For "ns": disables the window with the hourglass until the page switch runs. When the switch's
// deferral is replaced by another one, the deferred run that comes instead gives the window back.
void HoldWindowUntilDeferredRun(const CommandRun& run);
// The deferred page switch takes the hold over (and gives the window back itself).
void EndWindowHold();
// The DeferralTimer handler's work: runs the stored call, then disables DeferralTimer unless that
// run deferred a new call. DeferralTimer is disabled also when the run fails, so a failing command
// is not repeated.
void RunDeferredCommand(PlayerContext& ctx);

// Kept by RunCommand: how deeply interpreter runs are nested right now.
class InterpreterNesting {
  public:
    InterpreterNesting() { ++depth_; }
    ~InterpreterNesting() { --depth_; }
    InterpreterNesting(const InterpreterNesting&) = delete;
    InterpreterNesting& operator=(const InterpreterNesting&) = delete;
    static int Depth() { return depth_; }

  private:
    static inline int depth_ = 0;
};
