// A room works on the context it is given: with the global window unset, a page is built and a
// drop judged through a context whose exercises are a set of the test's own.
#include "ExerciseFixture.h"
#include "exercises/ExerciseTable.h"
#include "page/ShowPage.h"

#include <utility>

namespace {

// Unsets the global window for its lifetime.
struct NoGlobalWindow {
    TForm1* const window = std::exchange(Form1, nullptr);
    ~NoGlobalWindow() { Form1 = window; }
};

} // namespace

TEST(PlayerContext, ARoomBuiltAndPlayedWithoutTheGlobalWindow) {
    ExerciseFixture f;
    f.Picture("bg.bmp", 1024, 768);
    f.Picture("obr2.bmp", 700, 300, Qt::blue);
    f.Picture("card.bmp", 40, 30, Qt::darkGreen);
    f.Start(R"(<page pagename="start">
</page>
<page pagename="horni" src="bg.bmp">
<img src="obr2.bmp" pozice="0,0" name="obr2" visible="no">
<img src="card.bmp" pozice="0,500" name="a" onup="vyhodnothorni" presouvani="on" misto="10,20" velikost="30,10">
</page>
)");
    ExerciseSet rooms;
    PlayerContext ctx = MainContext();
    ctx.exercises = &rooms;
    const NoGlobalWindow unset;

    RunGuarded([&] { ShowPage(ctx, "horni", 0); });
    ASSERT_EQ(f.Doc().CurrentPage, 2);
    TImage& card = *f.Image("a");
    EXPECT_EQ(card.OnMouseUp.Name(), "presunMouseUp");
    ExerciseFixture::CentreAt(card, 200, 200);
    f.form->MousePress({200, 200}, TMouseButton::mbLeft, {.Left = true});
    f.form->MouseRelease({200, 200}, TMouseButton::mbLeft, {});

    EXPECT_FALSE(card.Visible); // the drop was judged right
    EXPECT_EQ(f.Slot14("a"), 1);
    EXPECT_EQ(f.Background(175, 159), QColor(Qt::blue)); // its answer painted into the background
    EXPECT_TRUE(f.Messages().empty()) << f.Messages();
}
