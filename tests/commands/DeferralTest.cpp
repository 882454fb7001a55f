// Deferred execution through DeferralTimer: page switches, stay-on-top, the one slot, deferrals
// that arrive while a deferred run builds a page, and failures of a deferred run.
#include "PlayerFixture.h"

namespace {

const char* const kPages = R"(<page pagename="a">
<text obsah="na a" name="ta" onclick="ns-b">
<text obsah="vzdy" name="prepinac" hint="staytop" onclick="staytop">
</page>
<page pagename="b">
<text obsah="na b" name="tb">
</page>
)";

} // namespace

TEST(Deferral, PageSwitchWaitsForTimer1) {
    PlayerFixture f;
    f.Start(kPages);
    f.RunEvent("onclick", "ta");
    // Immediate run: the window waits with the hourglass, the call is kept for DeferralTimer.
    EXPECT_EQ(f.PageName(), "a");
    EXPECT_FALSE(f.form->Enabled);
    EXPECT_EQ(f.form->Cursor, TCursor::crHourGlass);
    EXPECT_TRUE(f.form->DeferralTimer.Enabled());
    EXPECT_EQ(f.form->DeferralTimer.Interval(), 1);
    EXPECT_EQ(DeferredCommand.Source, "onclick");
    EXPECT_EQ(DeferredCommand.Line, f.Line("ta"));
    f.Advance(1);
    EXPECT_EQ(f.PageName(), "b");
    EXPECT_TRUE(f.form->Enabled);
    EXPECT_EQ(f.form->Cursor, TCursor::crDefault);
    EXPECT_EQ(f.form->ScreenCursor, TCursor::crDefault);
    EXPECT_FALSE(f.form->DeferralTimer.Enabled());
}

TEST(Deferral, OneSlotKeepsTheLastDeferral) {
    PlayerFixture f;
    f.Start(kPages);
    f.Run("stayontoponstart");
    f.Run("stayontop");
    EXPECT_EQ(DeferredCommand.Source, "stayontop");
    EXPECT_EQ(DeferredCommand.Line, -1);
    f.Advance(5);
    EXPECT_TRUE(f.form->StayOnTop);
    EXPECT_TRUE(f.host.StayOnTop);
    EXPECT_EQ(f.form->StayOnTopDone, 0); // the first deferral was replaced, never ran
    EXPECT_FALSE(f.form->DeferralTimer.Enabled());
}

TEST(Deferral, AReplacedPageSwitchGivesTheWindowBack) {
    PlayerFixture f;
    f.Start(kPages);
    f.Run("ns-b");
    f.Run("stayontop"); // replaces the page switch, which never runs
    EXPECT_FALSE(f.form->Enabled);
    f.Advance(1);
    EXPECT_EQ(f.PageName(), "a");
    EXPECT_TRUE(f.form->StayOnTop);
    EXPECT_TRUE(f.form->Enabled);
    EXPECT_EQ(f.form->Cursor, TCursor::crDefault);
    EXPECT_FALSE(f.form->DeferralTimer.Enabled());
}

TEST(Deferral, StayOnTopOnStartClicksTheSwitchOnce) {
    PlayerFixture f;
    f.Start(kPages);
    TControl* toggle = f.Object("prepinac");
    EXPECT_EQ(Cp1250ToUtf8(toggle->Hint), "Okno vždy navrchu [ne]");
    f.Run("stayontoponstart");
    EXPECT_FALSE(f.form->StayOnTop); // not before DeferralTimer
    f.Advance(1);
    EXPECT_TRUE(f.form->StayOnTop);
    EXPECT_EQ(f.form->StayOnTopDone, 1);
    EXPECT_EQ(Cp1250ToUtf8(toggle->Hint), "Okno vždy navrchu [ano]");
    f.Run("stayontoponstart");
    f.Advance(1);
    EXPECT_TRUE(f.form->StayOnTop);
    EXPECT_FALSE(f.form->DeferralTimer.Enabled());
    // Run again once the window is on top, it would have made it normal: it is a toggle.
    f.Run("staytop");
    EXPECT_FALSE(f.form->StayOnTop);
}

TEST(Deferral, StartCommandsOfADeferredPageWaitForItsBuild) {
    PlayerFixture f;
    // Page b switches on at once; its later lines must not be built onto page c.
    f.Start(R"(<page pagename="a">
<spusti prikaz="ns-b">
<text obsah="a" name="ta">
</page>
<page pagename="b">
<spusti prikaz="ns-c">
<text obsah="b" name="tb">
</page>
<page pagename="c">
<text obsah="c" name="tc">
</page>
)");
    // The start command of the first page is deferred like any other.
    EXPECT_EQ(f.PageName(), "a");
    EXPECT_EQ(DeferredCommand.Source, "ns-b");
    f.Advance(1);
    EXPECT_EQ(f.PageName(), "b");
    EXPECT_EQ(DeferredCommand.Source, "ns-c");
    EXPECT_TRUE(f.form->DeferralTimer.Enabled());
    EXPECT_FALSE(f.form->Enabled) << "the window waits for the next switch";
    f.Advance(1);
    EXPECT_EQ(f.PageName(), "c");
    EXPECT_FALSE(f.form->DeferralTimer.Enabled());
    EXPECT_TRUE(f.form->Enabled);
    // Only page c's text and the moving strip are on the window.
    int labels = 0;
    for (const auto& label : f.Page().Labels)
        labels += label != nullptr;
    EXPECT_EQ(labels, 2);
    EXPECT_NE(f.Object("tc"), nullptr);
}

TEST(Deferral, AFailingDeferredRunIsNotRepeated) {
    PlayerFixture f;
    f.Start(R"(<page pagename="a">
</page>
<page pagename="b">
<img src="chybi.bmp" name="x">
</page>
)");
    f.Run("ns-b");
    f.Advance(10);
    EXPECT_EQ(f.host.Messages.size(), 1u);
    EXPECT_FALSE(f.form->DeferralTimer.Enabled());
    EXPECT_TRUE(f.form->Enabled);
    EXPECT_EQ(f.form->Cursor, TCursor::crDefault);
    EXPECT_EQ(f.form->ScreenCursor, TCursor::crDefault);
}

TEST(Deferral, PageSwitchWithoutAPageName) {
    PlayerFixture f;
    f.Start(kPages);
    f.Run("ns"); // no argument: nothing to switch to
    EXPECT_TRUE(f.form->Enabled);
    EXPECT_FALSE(f.form->DeferralTimer.Enabled());
}

TEST(Deferral, PageSwitchToNoPageKeepsThePageAndStopsItsTimers) {
    auto strips = [](PlayerFixture& f) {
        int n = 0;
        for (const auto& label : f.Page().Labels)
            n += label && label->Tag == -999;
        return n;
    };
    // An empty name is no page either.
    for (const char* command : {"ns-nikde", "ns-"}) {
        SCOPED_TRACE(command);
        PlayerFixture f;
        f.Start(kPages);
        TTimer* timers[] = {&f.form->AnimationTimer, &f.form->FlashTimer, &f.form->RepeatTimer,
                            &f.form->SearchTimer};
        for (TTimer* timer : timers)
            timer->SetEnabled(true);
        f.form->Panel1->Visible = true;
        const int before = strips(f);
        f.Run(command);
        EXPECT_TRUE(f.form->DeferralTimer.Enabled());
        f.Advance(1);
        EXPECT_EQ(f.PageName(), "a");
        EXPECT_TRUE(f.Visible("ta"));
        for (TTimer* timer : timers)
            EXPECT_FALSE(timer->Enabled());
        EXPECT_FALSE(f.form->Panel1->Visible);
        EXPECT_EQ(strips(f), before + 1);
        EXPECT_TRUE(f.form->Enabled);
        EXPECT_EQ(f.form->Cursor, TCursor::crDefault);
    }
}
