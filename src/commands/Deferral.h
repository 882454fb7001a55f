#pragma once
// Deferred execution. A command that would free the object whose handler is running (a page
// switch, closing a panel page) or change the window style does its real work one tick of Timer1
// later: its immediate run stores the call in DeferredCommand and enables Timer1; when Timer1
// fires, vyvolej_pozdeji runs the stored call again, and that run, finding Timer1 enabled, does
// the work. There is one slot: a second deferral before Timer1 fires replaces the first.
#include "commands/CommandTable.h"

#include <cstdint>
#include <string>

struct DeferredCall {
    std::string Source; // an attribute name, or the command text itself when Line < 0
    std::int32_t Line = -1;
};

// The one slot.
extern DeferredCall DeferredCommand;

// True when a deferrable command should do its real work now: Timer1 is enabled (a deferral is
// pending, or this is the deferred run itself). A command run from inside the deferred run (a
// start command of the page a deferred "ns" is building) is deferred again instead, so it acts
// after that page is complete.
bool IsDeferredRun();
// Stores the run's call in the slot and enables Timer1 (1 ms).
void Defer(const CommandRun& run);
// The Timer1 handler's work: runs the stored call, then disables Timer1 unless that run deferred
// a new call. Timer1 is disabled also when the run fails, so a failing command is not repeated.
void RunDeferredCommand();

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
