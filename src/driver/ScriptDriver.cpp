/*
 * Turns parsed script steps into mouse events on the main window, clock changes, commands and
 * queued dialog answers. After each event, AfterEvent brings the kept frame up to date. Which
 * buttons are held is kept across steps, so later moves and releases carry the right shift state.
 * Run decides once, before the first step, whether a frame is kept at all. The constructor hooks
 * the clock so that every timer also paints, and the destructor removes that hook.
 */
#include "driver/ScriptDriver.h"

#include "commands/RunCommand.h"
#include "driver/StateDump.h"
#include "shell/CoreObjects.h"
#include "shell/TForm1.h"
#include "ui/Clock.h"
#include "ui/Cp1250.h"
#include "ui/Errors.h"
#include "ui/HeadlessHost.h"

#include <QFile>
#include <QJsonDocument>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {
TShiftState ShiftOf(bool left, bool right) {
    TShiftState s;
    s.Left = left;
    s.Right = right;
    return s;
}
// Every value other than Right, including None and Current, becomes the left button.
TMouseButton ToMouseButton(StepButton b) {
    return b == StepButton::Right ? TMouseButton::mbRight : TMouseButton::mbLeft;
}
} // namespace

ScriptDriver::ScriptDriver(TForm1& form, HeadlessHost& host, DriverOptions options)
    : form_(form), host_(host), options_(std::move(options)),
      frame_(form, host, options_.FrameScale) {
    // A live program returns to its event loop after each timer, and its window paints.
    Clock::Instance().SetAfterTimer([this] { AfterEvent(); });
}

ScriptDriver::~ScriptDriver() {
    // The hook captures this driver, so it is cleared before the driver goes away.
    Clock::Instance().SetAfterTimer({});
}

const QImage& ScriptDriver::Frame() {
    // Brings the frame up to date even when no repaint was asked, so a screenshot also shows what
    // changed by itself.
    frame_.Update();
    return frame_.Image();
}

StepButton ScriptDriver::Resolve(StepButton button) const {
    if (button != StepButton::Current) return button;
    // Current means the left button if it is held now, else no button.
    return leftHeld_ ? StepButton::Left : StepButton::None;
}

QPoint ScriptDriver::Client(QPoint p) const {
    // For example, a step that began with the window at (100,50), after a drag moved it to
    // (130,50), maps (10,10) to (10,10) + (100,50) − (130,50) = (−20,10). The pointer stays on the
    // same screen spot.
    return p + stepOrigin_ - QPoint(form_.Left, form_.Top);
}

void ScriptDriver::PointerTo(QPoint p) {
    // A move is sent only when the pointer is elsewhere or not over the window, so pressing where
    // the pointer already rests sends no extra move.
    if (Client(p) != form_.PointerPos() || !form_.Hovered()) {
        form_.MouseMove(Client(p), ShiftOf(leftHeld_, rightHeld_));
        AfterEvent();
    }
}

void ScriptDriver::Press(QPoint p, StepButton button) {
    PointerTo(p);
    // The held flag is set before the press, and in Release cleared before the release, so the
    // shift state each event carries already includes that change.
    if (button == StepButton::Right)
        rightHeld_ = true;
    else
        leftHeld_ = true;
    form_.MousePress(Client(p), ToMouseButton(button), ShiftOf(leftHeld_, rightHeld_));
    AfterEvent();
}

void ScriptDriver::Release(QPoint p, StepButton button) {
    PointerTo(p);
    if (button == StepButton::Right)
        rightHeld_ = false;
    else
        leftHeld_ = false;
    form_.MouseRelease(Client(p), ToMouseButton(button), ShiftOf(leftHeld_, rightHeld_));
    AfterEvent();
}

bool ScriptDriver::Execute(const ScriptStep& step) {
    const auto& n = step.Numbers;
    auto at = [&](size_t i) { return QPoint(n[i], n[i + 1]); };
    // Taken at the start of every step, so all points in one step, including a whole drag, refer
    // to where the window stood before it.
    stepOrigin_ = QPoint(form_.Left, form_.Top);
    switch (step.Kind) {
    case StepKind::Press:
        Press(at(0), step.Button == StepButton::Current ? StepButton::Left : step.Button);
        break;
    case StepKind::Release:
        Release(at(0), step.Button == StepButton::Current ? StepButton::Left : step.Button);
        break;
    case StepKind::Move:
        form_.MouseMove(Client(at(0)),
                        ShiftOf(Resolve(step.Button) == StepButton::Left, rightHeld_));
        AfterEvent();
        break;
    case StepKind::Hover:
        // Hover sends its point as given, not through Client, and with no button held.
        form_.MouseMove(at(0), ShiftOf(false, false));
        AfterEvent();
        break;
    case StepKind::Click:
        Press(at(0), StepButton::Left);
        Release(at(0), StepButton::Left);
        break;
    case StepKind::Drag: {
        const QPoint from = at(0), to = at(2);
        // With the default of 10 moves, a drag from (0,0) to (100,50) moves through (10,5),
        // (20,10) and so on, and ends exactly on (100,50) since i / moves reaches 1. A count of 0
        // or less sends no moves and never reaches the division.
        const int moves = n.size() > 4 ? n[4] : 10;
        Press(from, StepButton::Left);
        for (int i = 1; i <= moves; ++i) {
            const QPoint p(from.x() + (to.x() - from.x()) * i / moves,
                           from.y() + (to.y() - from.y()) * i / moves);
            form_.MouseMove(Client(p), ShiftOf(true, rightHeld_));
            AfterEvent();
        }
        Release(to, StepButton::Left);
        break;
    }
    case StepKind::Advance:
        // No AfterEvent here: timers that fire during the advance paint through the clock hook set
        // in the constructor.
        Clock::Instance().Advance(n[0]);
        break;
    case StepKind::Clock:
        Clock::Instance().SetTimeOfDay(QTime(n[0], n[1], n[2]));
        break;
    case StepKind::Run: {
        // Script text is UTF-8, and commands run on code page 1250 text.
        const std::string text = Utf8ToCp1250(step.Text);
        RunGuarded([&] { RunCommand(MainContext(), text, -1); });
        AfterEvent();
        break;
    }
    case StepKind::Answer:
        // "cancel" queues a dismissed dialog; any other text is queued as the answer itself.
        if (step.Text == "cancel")
            host_.SaveAnswers.push_back(std::nullopt);
        else
            host_.SaveAnswers.push_back(step.Text);
        break;
    case StepKind::Shot:
        if (!Frame().save(QString::fromStdString(step.Text), "PNG")) {
            std::fprintf(stderr, "line %d: cannot write the screenshot %s\n", step.LineNumber,
                         step.Text.c_str());
            return false;
        }
        break;
    case StepKind::Dump: {
        QFile file(QString::fromStdString(step.Text));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "line %d: cannot write the dump %s\n", step.LineNumber,
                         step.Text.c_str());
            return false;
        }
        file.write(
            QJsonDocument(BuildStateDump(MainContext(), host_)).toJson(QJsonDocument::Indented));
        break;
    }
    case StepKind::Quit:
        finished_ = true;
        break;
    }
    // A step that closes the window ends the script just as `quit` does.
    if (form_.Closed) finished_ = true;
    return true;
}

int ScriptDriver::Run(const ParsedScript& script) {
    if (script.Error) {
        std::fprintf(stderr, "script line %d: %s\n", script.Error->LineNumber,
                     script.Error->Message.c_str());
        // A script that did not parse gives exit code 2 before any step runs.
        return 2;
    }
    // Without screenshots or verification nothing is painted after events; a Shot step would still
    // paint, through Frame.
    keepFrame_ = options_.VerifyPaint ||
                 std::any_of(script.Steps.begin(), script.Steps.end(),
                             [](const ScriptStep& s) { return s.Kind == StepKind::Shot; });
    for (const ScriptStep& step : script.Steps) {
        // Steps after `quit` or after the window closed are skipped.
        if (finished_) break;
        if (!Execute(step)) return 1;
        if (!FrameMatches(step)) return 3;
    }
    return 0;
}

bool ScriptDriver::FrameMatches(const ScriptStep& step) {
    if (!options_.VerifyPaint) return true;
    const std::optional<FrameDifference> d = frame_.CompareWithWholePaint();
    if (!d) return true;
    const QRect& r = d->Bounds;
    std::fprintf(stderr, "%s:%d: frame differs from a whole paint in %d,%d %dx%d (%ld pixels)\n",
                 options_.ScriptPath.c_str(), step.LineNumber, r.x(), r.y(), r.width(), r.height(),
                 d->Pixels);
    if (!WriteFrameDifference(options_.ScriptPath, frame_.Image(), *d))
        std::fprintf(stderr, "%s: cannot write the frames beside the script\n",
                     options_.ScriptPath.c_str());
    return false;
}

int RunScriptFile(TForm1& form, HeadlessHost& host, const std::string& path,
                  DriverOptions options) {
    // Read in binary mode, so the script parser sees the file's bytes unchanged, CRs included.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read the script %s\n", path.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    options.ScriptPath = path;
    ScriptDriver driver(form, host, std::move(options));
    return driver.Run(ParseScript(text.str()));
}
