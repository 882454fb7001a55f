// Flash players chosen by name, the button labels that follow the first movie, the delayed
// showing and the hidden media buttons.
#include "PlayerFixture.h"
#include "ui/TFlashPlayer.h"

namespace {

// A movie of 1000 empty frames at 24 frames a second (uncompressed, with an empty stage).
std::string Movie() {
    // The length field counts every byte of the file: 8 for the signature, the version byte and
    // the field itself, the 5 header bytes below, 2 for each ShowFrame tag and 2 for End. For 1000
    // frames that is 13 + 2000 + 2 = 2015.
    constexpr int kFrames = 1000;
    std::string swf = "FWS";
    swf += '\x0A';
    const std::uint32_t length = 13 + 2 * kFrames + 2;
    // The length is stored low byte first, so 2015 goes out as 0xDF, 0x07, 0, 0.
    for (int i = 0; i < 4; ++i)
        swf += static_cast<char>((length >> (8 * i)) & 0xFF);
    swf += std::string("\x00\x00\x18\xE8\x03", 5);
    for (int i = 0; i < kFrames; ++i)
        swf += std::string("\x40\x00", 2); // ShowFrame
    swf += std::string("\x00\x00", 2);     // End
    return swf;
}

// The movie is written into the title before Start, so the flash line finds its file when the
// first page is built. The first argument is spliced into the flash tag and the second after it.
struct FlashFixture : PlayerFixture {
    explicit FlashFixture(const std::string& flashAttributes = "", const std::string& extra = "") {
        title.Write("film.swf", Movie(), true);
        Picture("p.bmp", 10, 10);
        Start("<page pagename=\"p\">\n<flash src=\"film.swf\" pozice=\"10,10\" "
              "velikost=\"200,100\" name=\"film\" " +
              flashAttributes + ">\n" + extra + "</page>\n");
    }
    // The player at index 0 of the page, which is the one the flash line built.
    TFlashPlayer& Player() { return *Page().FlashPlayer(0); }
};

} // namespace

TEST(Flash, CommandsOnTheNamedPlayer) {
    FlashFixture f("", "<img src=\"p.bmp\" name=\"obr\">\n");
    TFlashPlayer& player = f.Player();
    ASSERT_EQ(player.FrameCount(), 1000);
    // Setting a frame moves the player there without starting it.
    f.Run("flashframe-film-120");
    EXPECT_EQ(player.CurrentFrame(), 120);
    EXPECT_FALSE(player.Playing());
    f.Run("flashframe-film-x"); // not a number: nothing
    f.Run("flashframe-obr-5");  // not a player: nothing
    f.Run("flashframe-nikdo-5");
    f.Run("flashframe-film");
    EXPECT_EQ(player.CurrentFrame(), 120);
    // The argument $10 lands on frame 16, not 10, and playback starts.
    f.Run("flashplay-film-$10");
    EXPECT_TRUE(player.Playing());
    EXPECT_EQ(player.CurrentFrame(), 16);
    // Four numbers give left, top, width and height. Three numbers, or one that is not a number,
    // leave the bounds as they were.
    f.Run("changeflash-film-5-6-70-80");
    EXPECT_EQ(player.BoundsRect(), QRect(5, 6, 70, 80));
    f.Run("changeflash-film-1-2-3");
    f.Run("changeflash-film-1-2-3-x");
    EXPECT_EQ(player.BoundsRect(), QRect(5, 6, 70, 80));
    EXPECT_TRUE(f.host.Messages.empty());
}

TEST(Flash, ButtonLabelsFollowTheFirstMovie) {
    const std::string buttons = "<text obsah=\"1\" name=\"1\" name1=\"tlacitko\" visible=\"no\">\n"
                                "<text obsah=\"3\" name=\"3\" name1=\"tlacitko\">\n"
                                "<text obsah=\"8\" name=\"8\" name1=\"tlacitko\">\n"
                                "<text obsah=\"x\" name=\"x\" name1=\"jine\">\n";
    {
        // The timer attribute picks, by name, the handler bound to the form's flash timer.
        FlashFixture f("timer=\"animace1\"", buttons);
        EXPECT_EQ(f.form->FlashTimer.OnTimer().Name(), "animace1");
        // The player stays stopped on frame 403 through the 500 ms. Label 1 shows there although
        // it started hidden, while frame 402 hides it again, so 403 is the first frame that shows
        // it.
        f.Run("flashframe-film-403");
        f.Advance(500);
        EXPECT_TRUE(f.Visible("1"));
        EXPECT_TRUE(f.Visible("3"));  // above 112
        EXPECT_FALSE(f.Visible("8")); // no row of animace1
        EXPECT_TRUE(f.Visible("x"));  // not a button label
        f.Run("flashframe-film-402");
        f.Advance(500);
        EXPECT_FALSE(f.Visible("1"));
        EXPECT_TRUE(f.form->FlashTimer.Enabled()) << "the checks go on";
    }
    // The braces end the first fixture before this one installs its own window host and form.
    FlashFixture f("timer=\"animace2\"", buttons);
    f.Run("flashframe-film-98");
    f.Advance(750);
    EXPECT_TRUE(f.Visible("8"));
    EXPECT_FALSE(f.Visible("3"));
}

TEST(Flash, DelayedShowingAndMediaButtons) {
    // With the wait handler, the hidden player appears after 25 ms, not 24, and the timer then
    // stops.
    FlashFixture f("timer=\"wait\" visible=\"no\"");
    TFlashPlayer& player = f.Player();
    EXPECT_FALSE(player.Visible);
    f.Advance(24);
    EXPECT_FALSE(player.Visible);
    f.Advance(1);
    EXPECT_TRUE(player.Visible);
    EXPECT_FALSE(f.form->FlashTimer.Enabled());

    // Button1's click jumps to frame 301 and plays. Its mouse-down stops the player, and Button2's
    // mouse-down resumes it.
    f.form->Button1->OnClick(f.form->Button1.get());
    EXPECT_EQ(player.CurrentFrame(), 301);
    EXPECT_TRUE(player.Playing());
    f.form->Button1->OnMouseDown(f.form->Button1.get(), TMouseButton::mbLeft, {}, 0, 0);
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(f.form->Button2->Caption, std::to_string(TFlashPlayer::kFlashVersion));
    f.form->Button2->OnMouseDown(f.form->Button2.get(), TMouseButton::mbLeft, {}, 0, 0);
    EXPECT_TRUE(player.Playing());
}
