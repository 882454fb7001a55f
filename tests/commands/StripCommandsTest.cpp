// The scrolling strip: bounds of the band, the arrows, the travelling texts and the repetition.
#include "PlayerFixture.h"

namespace {

// The band picture pas is named after its width, so each width has its own file. popis follows the
// band through its second name pruh, but jiny does not, and the two arrows step the band while
// held.
std::string StripPage(int width, int left) {
    return "<page pagename=\"p\">\n"
           "<img src=\"pruh" +
           std::to_string(width) + ".bmp\" pozice=\"" + std::to_string(left) +
           ",300\" name=\"pas\">\n"
           "<text pozice=\"100,320\" obsah=\"jede\" name=\"popis\" name1=\"pruh\">\n"
           "<text pozice=\"100,340\" obsah=\"stoji\" name=\"jiny\" name1=\"Pruh\">\n"
           "<img src=\"sipka.bmp\" pozice=\"0,300\" name=\"vlevo\" name1=\"leva\" visible=\"no\" "
           "ondown=\"abiotlev-pas\" onup=\"abiotoff\">\n"
           "<img src=\"sipka.bmp\" pozice=\"1000,300\" name=\"vpravo\" name1=\"prava\" "
           "ondown=\"abiotprav-pas\" onup=\"abiotoff\">\n"
           "</page>\n";
}

struct StripFixture : PlayerFixture {
    StripFixture(int width, int left) {
        Picture("pruh" + std::to_string(width) + ".bmp", width, 50);
        Picture("sipka.bmp", 20, 50);
        Start(StripPage(width, left));
    }
    int Left(const char* name) { return Object(name)->Left; }
};

} // namespace

TEST(Strip, BoundsAndArrows) {
    struct Case {
        int width, left;
        const char* command;
        int times;
        int expectedLeft;
        bool leftArrow, rightArrow;
    };
    // On the 1200 band each right step moves it 15 left and each left step 15 right, within
    // limits. 28 is the leftmost position, and -204 is reached by 20 right steps instead of 28 -
    // 300 = -272. The left arrow shows once the band has left 28, and the right arrow hides at the
    // far end.
    const Case cases[] = {
        {1200, 28, "abiotprav-pas", 1, 13, true, true},
        {1200, 28, "abiotprav-pas", 20, -204, true, false}, // stops at the band's right edge
        {1200, 20, "abiotlev-pas", 1, 28, false, true},     // not 35
        {1200, -204, "abiotlev-pas", 2, -174, true, true},
        {900, 28, "abiotprav-pas", 1, 96, false, false}, // narrower than the band
        {1200, 28, "abiotprav-PAS", 1, 13, true, true},  // names ignore case
        {1200, 28, "abiotprav-nic", 1, 28, false, true}, // no such strip: nothing moves
        {1200, 28, "abiotprav", 1, 28, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " x" + std::to_string(c.times) + " from " +
                     std::to_string(c.left));
        StripFixture f(c.width, c.left);
        for (int i = 0; i < c.times; ++i)
            f.Run(c.command);
        EXPECT_EQ(f.Left("pas"), c.expectedLeft);
        // The text moves by the band's own offset: when the band goes from 28 to 13, the text goes
        // from 100 to 85.
        EXPECT_EQ(f.Left("popis"), 100 + c.expectedLeft - c.left);
        EXPECT_EQ(f.Left("jiny"), 100); // second name Pruh is not pruh
        EXPECT_EQ(f.Visible("vlevo"), c.leftArrow);
        EXPECT_EQ(f.Visible("vpravo"), c.rightArrow);
        // Without a held arrow there is nothing to repeat.
        EXPECT_FALSE(f.form->RepeatTimer.Enabled());
    }
}

TEST(Strip, HoldingAnArrowRepeatsEvery50ms) {
    StripFixture f(1200, 28);
    // Pressing runs one step at once and starts a 50 ms repeat tagged with the arrow's line. 100
    // ms bring two more steps, 13 - 30 = -17, and releasing stops the repeat.
    const auto arrow = f.Line("vpravo");
    RunCommand(MainContext(), "ondown", arrow);
    EXPECT_EQ(f.Left("pas"), 13);
    EXPECT_TRUE(f.form->RepeatTimer.Enabled());
    EXPECT_EQ(f.form->RepeatTimer.Interval(), 50);
    EXPECT_EQ(f.form->RepeatTimer.Tag, arrow);
    f.Advance(100);
    EXPECT_EQ(f.Left("pas"), -17);
    RunCommand(MainContext(), "onup", arrow);
    EXPECT_FALSE(f.form->RepeatTimer.Enabled());
    f.Advance(500);
    EXPECT_EQ(f.Left("pas"), -17);
}
