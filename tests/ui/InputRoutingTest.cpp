// The classic input rules on a small tree of controls: stacking, hit testing, capture, click
// order, enter/leave, fall-through of disabled controls, freeing a control in its own handler.
#include "ui/Clock.h"
#include "ui/TForm.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"
#include "ui/TPanel.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A form with: a picture A (10,10 100x100), a label B over it (50,50 100x100), and a panel P
// (200,0 200x200) holding a picture C (10,10 50x50). Every event is logged as "<name>.<event>".
struct Tree {
    TForm form;
    TImage a, c;
    TLabel b;
    TPanel p;
    std::vector<std::string> log;

    // The virtual clock makes the hint timers below move only on Advance.
    Tree() {
        Clock::Instance().UseVirtual();
        form.SetBounds(0, 0, 1024, 768);
        // Each control is added in this order, so B stacks above A, and P, a windowed control,
        // sits above both.
        setup(a, "A", 10, 10, 100, 100, &form);
        setup(b, "B", 50, 50, 100, 100, &form);
        setup(p, "P", 200, 0, 200, 200, &form);
        setup(c, "C", 10, 10, 50, 50, &p);
    }
    // Every handler logs coordinates relative to its own control: a press at form (20, 20) on A,
    // whose left and top are 10, logs 10,10.
    void setup(TControl& ctl, const std::string& name, int l, int t, int w, int h,
               TWinControl* parent) {
        ctl.Name = name;
        ctl.SetBounds(l, t, w, h);
        ctl.SetParent(parent);
        // Handlers are stored as a name with a callable, and the name can be read back with
        // Name().
        ctl.OnClick = {"click", [this, name](TObject*) { log.push_back(name + ".click"); }};
        ctl.OnMouseDown = {"down", [this, name](TObject*, TMouseButton, TShiftState, int x, int y) {
                               log.push_back(name + ".down " + std::to_string(x) + "," +
                                             std::to_string(y));
                           }};
        ctl.OnMouseMove = {"move", [this, name](TObject*, TShiftState, int x, int y) {
                               log.push_back(name + ".move " + std::to_string(x) + "," +
                                             std::to_string(y));
                           }};
        ctl.OnMouseUp = {"up", [this, name](TObject*, TMouseButton, TShiftState, int x, int y) {
                             log.push_back(name + ".up " + std::to_string(x) + "," +
                                           std::to_string(y));
                         }};
        ctl.OnMouseEnter = {"enter", [this, name](TObject*) { log.push_back(name + ".enter"); }};
        ctl.OnMouseLeave = {"leave", [this, name](TObject*) { log.push_back(name + ".leave"); }};
    }
    // Returns "form" when no control lies under the point.
    std::string target(int x, int y) {
        TControl* t = form.TargetAt({x, y});
        return t ? t->Name : "form";
    }
};

// A shift state with only the left button held, passed with left presses and moves made while it
// is down.
TShiftState Left() {
    TShiftState s;
    s.Left = true;
    return s;
}

} // namespace

TEST(Stacking, WindowedControlsStayAboveGraphicOnesWhateverTheOrder) {
    Tree t;
    // A and B, graphic controls, come first at 0 and 1, and the panel follows at 2.
    EXPECT_EQ(t.form.ZIndexOf(&t.p), 2); // A, B, then the panel
    // Bringing A to the front only swaps it with B; the panel keeps index 2.
    t.a.BringToFront();
    EXPECT_EQ(t.form.ZIndexOf(&t.a), 1);
    EXPECT_EQ(t.form.ZIndexOf(&t.b), 0);
    EXPECT_EQ(t.form.ZIndexOf(&t.p), 2);
    // A picture brought to the front is still below the panel when they overlap.
    t.a.SetBounds(190, 0, 50, 50);
    EXPECT_EQ(t.target(205, 20), "P");
}

TEST(HitTesting, TopmostVisibleEnabledControlWinsAndDisabledOnesFallThrough) {
    Tree t;
    struct Case {
        const char* setup;
        int x, y;
        const char* expected;
    } cases[] = {
        {"", 60, 60, "B"},           // B lies above A
        {"", 20, 20, "A"},           // only A there
        {"B disabled", 60, 60, "A"}, // falls through a disabled control
        {"B hidden", 60, 60, "A"},
        {"", 215, 15, "C"},  // a panel's own children first
        {"", 300, 150, "P"}, // the panel itself where no child is
        {"P disabled", 215, 15, "form"},
        {"", 600, 600, "form"},
    };
    for (const Case& c : cases) {
        // Each case builds its own tree, so one case's disabling or hiding does not carry into the
        // next.
        Tree tree;
        const std::string s = c.setup;
        if (s == "B disabled") tree.b.Enabled = false;
        if (s == "B hidden") tree.b.Visible = false;
        if (s == "P disabled") tree.p.Enabled = false;
        EXPECT_EQ(tree.target(c.x, c.y), c.expected) << c.setup << " at " << c.x << "," << c.y;
    }
}

TEST(Capture, PressCapturesUntilReleaseAndClickComesBeforeUp) {
    Tree t;
    t.form.MouseMove({20, 20}, {});
    t.form.MousePress({20, 20}, TMouseButton::mbLeft, Left());
    t.form.MouseMove({500, 500}, Left()); // outside A: still A's, in A's coordinates
    t.form.MouseMove({30, 30}, Left());
    t.form.MouseRelease({30, 30}, TMouseButton::mbLeft, {});
    // While A holds the capture, leaving it logs a leave and moves go on in A's coordinates (500 -
    // 10 = 490); coming back logs an enter, and the click is logged before the up.
    const std::vector<std::string> expected = {"A.enter",      "A.move 10,10",   "A.down 10,10",
                                               "A.leave",      "A.move 490,490", "A.enter",
                                               "A.move 20,20", "A.click",        "A.up 20,20"};
    EXPECT_EQ(t.log, expected);
}

TEST(Capture, ReleaseOutsideOrWithAnotherButtonGivesNoClick) {
    Tree t;
    t.form.MousePress({20, 20}, TMouseButton::mbLeft, Left());
    // The release lies outside A, so A logs an up but no click.
    t.form.MouseRelease({600, 600}, TMouseButton::mbLeft, {});
    t.form.MousePress({20, 20}, TMouseButton::mbRight, {});
    t.form.MouseRelease({20, 20}, TMouseButton::mbRight, {});
    for (const auto& entry : t.log)
        EXPECT_EQ(entry.find("click"), std::string::npos) << entry;
    // The right release on A is still delivered as an up, at A's coordinates.
    EXPECT_EQ(t.log.back(), "A.up 10,10");
}

TEST(Capture, ControlFreedInItsOwnHandlerIsNotTouchedAgain) {
    Tree t;
    auto doomed = std::make_unique<TImage>();
    doomed->SetBounds(500, 500, 20, 20);
    doomed->SetParent(&t.form);
    int clicks = 0;
    doomed->OnClick = {"free", [&](TObject*) {
                           ++clicks;
                           // The control frees itself inside Click; since the click comes before
                           // the up, OnMouseUp would run on the freed control, and the ADD_FAILURE
                           // handler checks that it never does.
                           doomed.reset();
                       }};
    doomed->OnMouseUp = {"up",
                         [&](TObject*, TMouseButton, TShiftState, int, int) { ADD_FAILURE(); }};
    t.form.MousePress({505, 505}, TMouseButton::mbLeft, Left());
    t.form.MouseRelease({505, 505}, TMouseButton::mbLeft, {});
    // A later move must not reach the freed control either.
    t.form.MouseMove({506, 506}, {});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doomed, nullptr);
}

TEST(DisabledForm, NoInputReachesAnyControl) {
    Tree t;
    t.form.Enabled = false;
    t.form.MouseMove({20, 20}, {});
    t.form.MousePress({20, 20}, TMouseButton::mbLeft, Left());
    t.form.MouseRelease({20, 20}, TMouseButton::mbLeft, {});
    // Not even an enter is logged when the form itself is disabled.
    EXPECT_TRUE(t.log.empty());
}

TEST(Hints, ShowAfterThePauseAndHideLater) {
    Tree t;
    t.form.HintPause = 300;
    t.form.HintHidePause = 10000;
    t.a.Hint = "ahoj";
    t.a.ShowHint = true;
    t.b.Hint = "no show";
    t.form.MouseMove({20, 20}, {});
    // HintPause is 300 ms: one millisecond short it is not shown, and at exactly 300 it is.
    Clock::Instance().Advance(299);
    EXPECT_FALSE(t.form.HintVisible());
    Clock::Instance().Advance(1);
    EXPECT_TRUE(t.form.HintVisible());
    EXPECT_EQ(t.form.HintText(), "ahoj");
    Clock::Instance().Advance(10000);
    EXPECT_FALSE(t.form.HintVisible());
    // B has hint text, but its ShowHint was never set, so nothing appears over it.
    t.form.MouseMove({60, 60}, {}); // B's hint is off
    Clock::Instance().Advance(1000);
    EXPECT_FALSE(t.form.HintVisible());
}

TEST(Cursors, WindowShowsTheCursorOfTheControlUnderThePointer) {
    Tree t;
    t.a.Cursor = TCursor::crHandPoint;
    t.form.MouseMove({20, 20}, {});
    EXPECT_EQ(t.form.EffectiveCursor(), TCursor::crHandPoint);
    t.form.MouseMove({60, 60}, {});
    EXPECT_EQ(t.form.EffectiveCursor(), TCursor::crDefault);
    // A screen cursor overrides the cursor of whatever control lies under the pointer.
    t.form.ScreenCursor = TCursor::crHourGlass;
    EXPECT_EQ(t.form.EffectiveCursor(), TCursor::crHourGlass);
}

TEST(NamedHandlers, KeepTheirNamesAndMayReplaceThemselvesWhileRunning) {
    TImage img;
    int calls = 0;
    img.OnClick = {"first", [&](TObject*) {
                       ++calls;
                       // The handler replaces itself while it runs; the next Click runs the new
                       // one, so the calls add up to 1 + 10 = 11.
                       img.OnClick = {"second", [&](TObject*) { calls += 10; }};
                   }};
    EXPECT_EQ(img.OnClick.Name(), "first");
    img.Click();
    EXPECT_EQ(img.OnClick.Name(), "second");
    img.Click();
    EXPECT_EQ(calls, 11);
}

TEST(Capture, HandedOverPressEndsOnTheFirstControlAndContinuesOnWhatLiesThere) {
    Tree t;
    // B hides itself on a press and hands the press over; A below takes it, moves and release.
    t.b.OnMouseDown = {"down", [&t](TObject*, TMouseButton, TShiftState, int x, int y) {
                           t.log.push_back("B.down " + std::to_string(x) + "," + std::to_string(y));
                           t.b.Visible = false;
                           // Handing over ends the press on B with a click and an up at the press
                           // position (10,10 in B), then gives the press to A below at A's
                           // coordinates, 50,50; the later move and release arrive at A as 60,70
                           // (70 - 10, 80 - 10).
                           t.form.HandOverPress();
                       }};
    t.form.MousePress({60, 60}, TMouseButton::mbLeft, Left());
    t.form.MouseMove({70, 80}, Left());
    t.form.MouseRelease({70, 80}, TMouseButton::mbLeft, {});
    const std::vector<std::string> expected = {"B.down 10,10", "B.click",   "B.up 10,10",
                                               "A.down 50,50", "A.enter",   "A.move 60,70",
                                               "A.click",      "A.up 60,70"};
    EXPECT_EQ(t.log, expected);

    // Without a left press in progress (a right press, or none) nothing is handed over.
    t.log.clear();
    t.b.Visible = true;
    // A right press and release on B log down and up with no click.
    t.form.MousePress({60, 60}, TMouseButton::mbRight, {});
    t.form.MouseRelease({60, 60}, TMouseButton::mbRight, {});
    // With no left press in progress this hands nothing over, so the next left press at (20, 20)
    // only reaches A.
    t.form.HandOverPress();
    t.form.MousePress({20, 20}, TMouseButton::mbLeft, Left());
    const std::vector<std::string> alone = {"B.down 10,10", "B.up 10,10", "A.down 10,10"};
    EXPECT_EQ(t.log, alone);
}

TEST(Capture, ControlsThatKeepHandingOverStopAfterABound) {
    Tree t;
    int presses = 0;
    // A control that hands over without hiding itself would take the press back for ever.
    t.a.OnMouseDown = {"down", [&](TObject*, TMouseButton, TShiftState, int, int) {
                           ++presses;
                           // A still lies under the pointer, so every hand-over gives it the press
                           // again; the form stops after 17 presses in all.
                           t.form.HandOverPress();
                       }};
    t.form.MousePress({20, 20}, TMouseButton::mbLeft, Left());
    EXPECT_EQ(presses, 17);
}
