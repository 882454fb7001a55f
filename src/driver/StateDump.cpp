/*
 * Gathers the player's state into one JSON object. It holds window geometry and flags, every
 * control depth-first in stacking order, five named timers, a fixed set of form and exercise
 * variables, each exercise's own description, and the host's recorded messages and opened items.
 * AddPageState fills in the last part. Hints and the deferred command's source are held as CP1250
 * and converted to UTF-8 for the JSON.
 */
#include "driver/StateDump.h"

#include "commands/Deferral.h"
#include "exercises/ExerciseTable.h"
#include "exercises/grid/RelationGrid.h"
#include "exercises/treequiz/TreeQuiz.h"
#include "page/PlayerContext.h"
#include "shell/TForm1.h"
#include "ui/Cp1250.h"
#include "ui/HeadlessHost.h"

#include <QJsonArray>

namespace {

QString Utf8(const std::string& cp1250) {
    return QString::fromStdString(Cp1250ToUtf8(cp1250));
}

// Only events with a named handler get a key, so an empty object means no handler is attached.
QJsonObject Handlers(const TControl& c) {
    QJsonObject h;
    auto add = [&h](const char* event, const std::string& name) {
        if (!name.empty()) h[event] = QString::fromStdString(name);
    };
    add("click", c.OnClick.Name());
    add("down", c.OnMouseDown.Name());
    add("move", c.OnMouseMove.Name());
    add("up", c.OnMouseUp.Name());
    add("enter", c.OnMouseEnter.Name());
    add("leave", c.OnMouseLeave.Name());
    return h;
}

// Each control is written with its index in its parent's stacking order as z and its parent's
// name. Its own children follow it directly, so the array is a depth-first walk.
void AddControls(const TWinControl& parent, QJsonArray& out) {
    const auto order = parent.StackingOrder();
    for (size_t z = 0; z < order.size(); ++z) {
        const TControl& c = *order[z];
        QJsonObject o;
        o["id"] = QString::fromStdString(c.Name);
        o["kind"] = c.KindName();
        o["line"] = c.Tag;
        o["parent"] = QString::fromStdString(parent.Name);
        o["z"] = static_cast<int>(z);
        o["left"] = c.Left;
        o["top"] = c.Top;
        o["width"] = c.Width;
        o["height"] = c.Height;
        o["visible"] = c.Visible;
        o["enabled"] = c.Enabled;
        o["hint"] = Utf8(c.Hint);
        o["showHint"] = c.ShowHint;
        o["cursor"] = CursorName(c.Cursor);
        o["handlers"] = Handlers(c);
        // Lets the control add fields of its own kind after the common ones.
        c.Describe(o);
        out.append(o);
        // Only window controls can hold children, so only they are recursed into.
        if (auto* win = dynamic_cast<const TWinControl*>(&c)) AddControls(*win, out);
    }
}

QJsonObject TimerState(const TTimer& t) {
    QJsonObject o;
    o["enabled"] = t.Enabled();
    o["interval"] = t.Interval();
    o["tag"] = t.Tag;
    o["handler"] = QString::fromStdString(t.OnTimer().Name());
    return o;
}

} // namespace

QJsonObject BuildStateDump(PlayerContext& ctx, const HeadlessHost& host) {
    TForm1& form = ctx.Form();
    QJsonObject dump;
    QJsonObject window;
    window["left"] = form.Left;
    window["top"] = form.Top;
    window["width"] = form.Width;
    window["height"] = form.Height;
    window["enabled"] = form.Enabled;
    window["stayOnTop"] = form.StayOnTop;
    window["minimized"] = form.Minimized;
    window["closed"] = form.Closed;
    window["cursor"] = CursorName(form.EffectiveCursor());
    // An empty string when no hint is showing.
    window["hint"] = form.HintVisible() ? Utf8(form.HintText()) : QString();
    dump["window"] = window;

    QJsonArray controls;
    AddControls(form, controls);
    dump["controls"] = controls;

    QJsonObject timers;
    // Only these five timers appear, each keyed by its own Name.
    for (const TTimer* t : {&form.DeferralTimer, &form.AnimationTimer, &form.FlashTimer,
                            &form.RepeatTimer, &form.SearchTimer}) {
        timers[QString::fromStdString(t->Name)] = TimerState(*t);
    }
    dump["timers"] = timers;

    QJsonObject state;
    // Every value is stored as an int, so flags appear in the JSON as numbers too.
    const std::pair<const char*, int> vars[] = {
        {"ShowCoordinates", form.ShowCoordinates},
        {"AllDraggable", form.AllDraggable},
        {"StayOnTopDone", form.StayOnTopDone},
        {"EventMouseX", form.EventMouseX},
        {"EventMouseY", form.EventMouseY},
        {"DownX", form.DownX},
        {"DownY", form.DownY},
        {"QuizAsked", ctx.Room<TreeQuiz>().QuizAsked},
        {"QuizCorrect", ctx.Room<TreeQuiz>().QuizCorrect},
        {"QuizVariant", ctx.Room<TreeQuiz>().QuizVariant},
        {"BestScore", ctx.Room<RelationGrid>().BestScore},
    };
    for (const auto& [name, value] : vars)
        state[name] = value;
    QJsonObject deferred;
    deferred["source"] = Utf8(DeferredCommand.Source);
    deferred["line"] = DeferredCommand.Line;
    state["DeferredCommand"] = deferred;
    dump["state"] = state;

    QJsonObject exercises;
    // One object per exercise, keyed by its table name.
    ctx.exercises->Describe(ctx, exercises);
    dump["exercises"] = exercises;

    QJsonArray messages;
    for (const auto& m : host.Messages)
        messages.append(QString::fromStdString(m));
    dump["messages"] = messages;
    QJsonArray opened;
    for (const auto& o : host.Opened)
        opened.append(QString::fromStdString(o));
    dump["opened"] = opened;

    AddPageState(ctx, dump);
    return dump;
}
