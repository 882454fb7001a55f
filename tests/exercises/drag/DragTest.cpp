// Dragging placeable pictures and the scroll strip: what a press, a move and a release do.
#include "commands/PlayerFixture.h"
#include "exercises/animation/ReturnAnimation.h"

namespace {

// Button states passed with the mouse events: a button held during a press or a drag, none at
// release.
constexpr TShiftState kLeftHeld{.Left = true};
constexpr TShiftState kNothingHeld{};
constexpr TShiftState kRightHeld{.Right = true};

// Each test gets a page named p holding the given lines, with pictures drawn from a 40 x 40 a.bmp.
struct DragFixture : PlayerFixture {
    explicit DragFixture(const std::string& lines) {
        Picture("a.bmp", 40, 40);
        Start("<page pagename=\"p\">\n" + lines + "</page>\n");
    }
    // A left press is reported with the left button held; any other button is reported with the
    // right one held.
    void Press(int x, int y, TMouseButton b = TMouseButton::mbLeft) {
        form->MousePress({x, y}, b, b == TMouseButton::mbLeft ? kLeftHeld : kRightHeld);
    }
    void Move(int x, int y, TShiftState s = kLeftHeld) { form->MouseMove({x, y}, s); }
    // A release is always of the left button, with no button left held.
    void Release(int x, int y) { form->MouseRelease({x, y}, TMouseButton::mbLeft, kNothingHeld); }
    QPoint At(const std::string& name) { return {Object(name)->Left, Object(name)->Top}; }
};

// buk and dub can be dragged, and dub is marked luznak. popis3 and popis4 carry name1 d3 and d4,
// popis3 switches to stit4 when pressed, and pohled carries name1 vrstva1.
const char* kSpecimens =
    "<img src=\"a.bmp\" pozice=\"100,100\" name=\"buk\" name1=\"z3\" druh=\"strom\" "
    "presouvani=\"on\">\n"
    "<img src=\"a.bmp\" pozice=\"200,100\" name=\"dub\" name1=\"z4\" druh=\"strom\" "
    "luznak=\"ano\" presouvani=\"on\">\n"
    "<img src=\"a.bmp\" pozice=\"300,100\" name=\"popis3\" name1=\"d3\" visible=\"no\" "
    "ondown=\"onstit-stit4\">\n"
    "<img src=\"a.bmp\" pozice=\"300,200\" name=\"popis4\" name1=\"d4\">\n"
    "<img src=\"a.bmp\" pozice=\"400,100\" name=\"stit1\">\n"
    "<img src=\"a.bmp\" pozice=\"400,200\" name=\"stit4\" visible=\"no\">\n"
    "<img src=\"a.bmp\" pozice=\"600,100\" name=\"pohled\" name1=\"vrstva1\">\n";

} // namespace

// Pressing buk at 110,110 shows popis3, hides popis4 and swaps stit1 for stit4. DownX and DownY
// keep the press point within the picture: 110 - 100 = 10.
TEST(Drag, PressShowsTheSpecimensDescriptionAndItsLabel) {
    DragFixture f(kSpecimens);
    f.Press(110, 110);
    // Every description is hidden, then the specimen's own shows, and its label group switches.
    EXPECT_TRUE(f.Visible("popis3"));
    EXPECT_FALSE(f.Visible("popis4"));
    EXPECT_FALSE(f.Visible("stit1"));
    EXPECT_TRUE(f.Visible("stit4"));
    EXPECT_EQ(f.form->DownX, 10);
    EXPECT_EQ(f.form->DownY, 10);
}

// Pressing dub leaves the descriptions as the page built them: popis3 hidden and popis4 shown.
TEST(Drag, AFloodplainSpecimenShowsNoDescription) {
    DragFixture f(kSpecimens);
    f.Press(210, 110);
    EXPECT_FALSE(f.Visible("popis3"));
    EXPECT_TRUE(f.Visible("popis4"));
}

// zobrazujsouradnice makes Label1 show the dragged picture's corner. The press at 105,108 grips
// buk 5,8 inside it, so a move to 155,58 puts its corner at 150,50.
TEST(Drag, TheLeftButtonMovesThePressedPointAlong) {
    DragFixture f(kSpecimens);
    f.Run("zobrazujsouradnice");
    f.Press(105, 108);
    f.Move(155, 58);
    EXPECT_EQ(f.At("buk"), QPoint(150, 50));
    EXPECT_EQ(f.form->Label1->Caption(), "s: 150,50");
    // Off the window: there are no bounds.
    f.Move(-300, 900);
    // -300 - 5 = -305 and 900 - 8 = 892.
    EXPECT_EQ(f.At("buk"), QPoint(-305, 892));
    // The pointer left without a release; the next press works where the specimen was drawn.
    f.form->MouseLeftWindow();
    f.Release(-300, 900);
    f.Move(0, 0, kNothingHeld);
    EXPECT_EQ(f.At("buk"), QPoint(-305, 892));
}

// nad, added after the specimens, overlaps buk from 110,110. A right press at 105,105 still
// targets buk, and a move with the right button held leaves buk at 100,100.
TEST(Drag, TheRightButtonRaisesButDoesNotMove) {
    DragFixture f(kSpecimens +
                  std::string("<img src=\"a.bmp\" pozice=\"110,110\" name=\"nad\">\n"));
    f.Press(105, 105, TMouseButton::mbRight);
    EXPECT_EQ(f.form->TargetAt({105, 105}), f.Object("buk"));
    f.Move(150, 150, kRightHeld);
    EXPECT_EQ(f.At("buk"), QPoint(100, 100));
}

// While pohled (name1 vrstva1) is shown, releasing buk stores Layer 1 in its line state; after
// offobr-pohled, the same press and release store 2.
TEST(Drag, ReleaseRecordsTheViewOfAForestSpecimen) {
    DragFixture f(kSpecimens);
    const std::int32_t buk = f.Line("buk");
    f.Press(110, 110);
    f.Release(110, 110);
    EXPECT_EQ(f.Doc().LineStates[buk].Get(LineState::Layer), 1);
    f.Run("offobr-pohled");
    f.Press(110, 110);
    f.Release(110, 110);
    EXPECT_EQ(f.Doc().LineStates[buk].Get(LineState::Layer), 2);
}

// The strip starts at left 28 and follows only the horizontal distance. 500 to 400 gives 28 - 100
// = -72; 500 to 100 would give -372 and stops at -204; 500 to 900 would give 428 and stops at 28.
// The left arrow hides at 28 and the right one at -204.
TEST(Drag, TheStripStaysInTheBandAndItsArrowsFollow) {
    struct Case {
        int from, to;
        int left;
        bool leftArrow, rightArrow;
    };
    // A 1200 pixel strip pressed at x 500: its left may run from -204 to 28.
    const Case cases[] = {
        {500, 400, -72, true, true},
        {500, 100, -204, true, false},
        {500, 900, 28, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.to));
        // Each case builds its own page, so no case starts from another case's strip.
        PlayerFixture f;
        f.Picture("pruh.bmp", 1200, 50);
        f.Picture("sipka.bmp", 20, 50);
        f.Start(
            "<page pagename=\"p\">\n"
            "<img src=\"pruh.bmp\" pozice=\"28,300\" name=\"pruh\" presouvani=\"onspecialni1\">\n"
            "<text pozice=\"100,320\" obsah=\"jede\" name=\"popis\" name1=\"pruh\">\n"
            "<img src=\"sipka.bmp\" pozice=\"0,500\" name=\"vlevo\" name1=\"leva\">\n"
            "<img src=\"sipka.bmp\" pozice=\"1000,500\" name=\"vpravo\" name1=\"prava\">\n"
            "</page>\n");
        f.form->MousePress({c.from, 320}, TMouseButton::mbLeft, kLeftHeld);
        f.form->MouseMove({c.to, 340}, kLeftHeld);
        f.form->MouseRelease({c.to, 340}, TMouseButton::mbLeft, kNothingHeld);
        EXPECT_EQ(f.Object("pruh")->Left, c.left);
        EXPECT_EQ(f.Object("pruh")->Top, 300);
        // popis names pruh in name1 and moves by the same distance as the strip.
        EXPECT_EQ(f.Object("popis")->Left, 100 + c.left - 28);
        EXPECT_EQ(f.Visible("vlevo"), c.leftArrow);
        EXPECT_EQ(f.Visible("vpravo"), c.rightArrow);
    }
}

TEST(ReturnAnimation, SlidesByTicksRoundingHalvesToEvenThenLocks) {
    DragFixture f(kSpecimens);
    // buk is found through the object index stored in its line state, the same index the animation
    // entry carries.
    TImage* buk = f.Page().Image(f.Doc().LineStates[f.Line("buk")].Get(LineState::ObjectIndex));
    ASSERT_NE(buk, nullptr);
    const int index = f.Doc().LineStates[f.Line("buk")].Get(LineState::ObjectIndex);
    // The animation starts at 10,20 with a move of 100,-50. The first tick, after 20 ms, sets the
    // tag to 4, and each later 25 ms tick adds 4. The corner is start plus move times tag / 1000,
    // rounded: at tag 500 that is 60,-5, and at tag 1000 it is 110,-30. Then the timer stops and
    // the handlers are set for a placed picture.
    MainContext().Room<ReturnAnimation>().Start(MainContext(), {{100, -50, 10, 20, index}},
                                                ReturnTick::Timerles);
    f.Advance(20); // tag 4: 0.4 and -0.2 both round to 0
    EXPECT_EQ(f.At("buk"), QPoint(10, 20));
    f.Advance(124 * 25); // tag 500
    EXPECT_EQ(f.At("buk"), QPoint(60, -5));
    EXPECT_EQ(buk->OnMouseMove.Name(), "presunMouseMove");
    f.Advance(125 * 25); // tag 1000: the last tick
    EXPECT_EQ(f.At("buk"), QPoint(110, -30));
    EXPECT_FALSE(f.form->AnimationTimer.Enabled());
    EXPECT_EQ(buk->OnMouseDown.Name(), "vyhodnotOnDown");
    EXPECT_EQ(buk->OnMouseMove.Name(), "");
    EXPECT_EQ(buk->OnMouseUp.Name(), "presunMouseUp");
}

TEST(ReturnAnimation, TheTwoViewTickShowsAndHandsOverToTheMagnifier) {
    DragFixture f(kSpecimens);
    const int index = f.Doc().LineStates[f.Line("buk")].Get(LineState::ObjectIndex);
    TImage* buk = f.Page().Image(index);
    buk->Visible = false;
    MainContext().Room<ReturnAnimation>().Start(MainContext(), {{5, 5, 0, 0, index}},
                                                ReturnTick::Timerles2);
    // With Timerles2, the same steps reach tag 4 + 249 * 4 = 1000. The hidden buk comes back
    // visible at start plus move, 0 + 5, and its handlers turn to the magnifier's while the timer
    // keeps Timerles2.
    f.Advance(20 + 249 * 25);
    EXPECT_TRUE(buk->Visible);
    EXPECT_EQ(f.At("buk"), QPoint(5, 5));
    EXPECT_EQ(buk->OnMouseDown.Name(), "OnMouseDownZastupceMaxi");
    EXPECT_EQ(buk->OnMouseUp.Name(), "");
    EXPECT_EQ(f.form->AnimationTimer.OnTimer().Name(), "Timerles2");
}
