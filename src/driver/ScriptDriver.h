#pragma once
// Runs driver scripts against the main window: input goes through the same routing as real
// input, time moves only on `advance`, dialogs are answered by the script.
#include "driver/KeptFrame.h"
#include "driver/ScriptSteps.h"

#include <QPoint>
#include <string>

class TForm1;
class HeadlessHost;

struct DriverOptions {
    // The scale of the kept frame, as a window showing the page at that scale keeps it.
    double FrameScale = 1.0;
    // After every step, compare the kept frame with a whole fresh paint.
    bool VerifyPaint = false;
    // The script's file: messages name it, and a frame difference is written beside it.
    std::string ScriptPath = "script";
};

class ScriptDriver {
  public:
    ScriptDriver(TForm1& form, HeadlessHost& host, DriverOptions options = {});
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    // Runs every step; stops early on `quit` or when the window was closed. Returns the exit
    // code: 0; 1 when a step could not be carried out (its line is reported on stderr); 3 when
    // the kept frame differed from a whole paint under VerifyPaint.
    int Run(const ParsedScript& script);
    // Carries out one step; false when it could not (a file could not be written).
    bool Execute(const ScriptStep& step);
    bool Finished() const { return finished_; }
    // Under VerifyPaint, false after reporting a difference of the kept frame to the whole
    // paint (on stderr, naming the step's line) and writing both frames beside the script.
    bool FrameMatches(const ScriptStep& step);
    // What the window shows now.
    const QImage& Frame();

  private:
    void PointerTo(QPoint p);
    void Press(QPoint p, StepButton button);
    void Release(QPoint p, StepButton button);
    StepButton Resolve(StepButton button) const;
    // Script coordinates are client pixels of the window where it stood when the step began; the
    // pointer keeps its place on the screen while a drag moves the window.
    QPoint Client(QPoint p) const;
    // Where a window returns to its event loop: it paints what the event changed. A script that
    // neither takes a screenshot nor verifies paints nothing.
    void AfterEvent() {
        if (keepFrame_) frame_.UpdateIfAsked();
    }

    TForm1& form_;
    HeadlessHost& host_;
    DriverOptions options_;
    KeptFrame frame_;
    bool leftHeld_ = false;
    bool rightHeld_ = false;
    bool finished_ = false;
    bool keepFrame_ = true;
    QPoint stepOrigin_;
};

// Reads a script file; runs it; the process exit code.
int RunScriptFile(TForm1& form, HeadlessHost& host, const std::string& path,
                  DriverOptions options = {});
