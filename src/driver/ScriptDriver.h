#pragma once
// Runs driver scripts against the main window: input goes through the same routing as real
// input, time moves only on `advance`, dialogs are answered by the script.
#include "driver/ScriptSteps.h"

#include <QPoint>
#include <string>

class TForm1;
class HeadlessHost;

class ScriptDriver {
  public:
    ScriptDriver(TForm1& form, HeadlessHost& host) : form_(form), host_(host) {}

    // Runs every step; stops early on `quit` or when the window was closed. Returns the exit
    // code: 0, or 1 when a step could not be carried out (its line is reported on stderr).
    int Run(const ParsedScript& script);
    // Carries out one step; false when it could not (a file could not be written).
    bool Execute(const ScriptStep& step);
    bool Finished() const { return finished_; }

  private:
    void PointerTo(QPoint p);
    void Press(QPoint p, StepButton button);
    void Release(QPoint p, StepButton button);
    StepButton Resolve(StepButton button) const;
    // Script coordinates are client pixels of the window where it stood when the step began; the
    // pointer keeps its place on the screen while a drag moves the window.
    QPoint Client(QPoint p) const;

    TForm1& form_;
    HeadlessHost& host_;
    bool leftHeld_ = false;
    bool rightHeld_ = false;
    bool finished_ = false;
    QPoint stepOrigin_;
};

// Reads a script file; runs it; the process exit code.
int RunScriptFile(TForm1& form, HeadlessHost& host, const std::string& path);
