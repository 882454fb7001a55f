// Timers on the virtual clock fire in due order; enabling or changing the interval restarts them.
#include "ui/Clock.h"
#include "ui/TTimer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Trace: b is due at 20, 40 and 60, and a at 30 and 60. Both are due at 60, the very end of the
// advance, and the expected log has a's tick before b's there, so a timer due exactly at the
// target time still fires inside Advance.
TEST(VirtualClock, TimersFireInDueOrderIncludingOneDueAtTheEnd) {
    Clock::Instance().UseVirtual(QTime(10, 0));
    std::vector<std::string> log;
    TTimer a("a"), b("b");
    a.SetInterval(30);
    b.SetInterval(20);
    a.SetOnTimer(
        {"ha", [&](TObject*) { log.push_back("a@" + std::to_string(Clock::Instance().NowMs())); }});
    b.SetOnTimer(
        {"hb", [&](TObject*) { log.push_back("b@" + std::to_string(Clock::Instance().NowMs())); }});
    a.SetEnabled(true);
    b.SetEnabled(true);
    Clock::Instance().Advance(60);
    const std::vector<std::string> expected = {"b@20", "a@30", "b@40", "a@60", "b@60"};
    EXPECT_EQ(log, expected);
    // The clock started at 10:00, so advancing 60 ms leaves the time of day at 10:00:00.060.
    EXPECT_EQ(Clock::Instance().TimeOfDay(), QTime(10, 0, 0, 60));
}

TEST(VirtualClock, RestartsAndSelfStoppingTimers) {
    Clock::Instance().UseVirtual();
    int fired = 0;
    TTimer t;
    t.SetInterval(100);
    t.SetOnTimer({"once", [&](TObject*) {
                      ++fired;
                      t.SetEnabled(false);
                  }});
    t.SetEnabled(true);
    Clock::Instance().Advance(50);
    t.SetInterval(80); // restarts: due at 130
    // Restarted at 50 with interval 80, the timer is due at 130; 50 + 79 = 129 is one millisecond
    // short.
    Clock::Instance().Advance(79);
    EXPECT_EQ(fired, 0);
    Clock::Instance().Advance(1);
    EXPECT_EQ(fired, 1);
    // The handler disabled its own timer, so a long advance adds no further ticks.
    Clock::Instance().Advance(1000);
    EXPECT_EQ(fired, 1);
    t.SetInterval(0);
    t.SetEnabled(true); // interval 0 never fires
    Clock::Instance().Advance(1000);
    EXPECT_EQ(fired, 1);
}

TEST(VirtualClock, ClockStepSetsTheTimeOfDayOnly) {
    Clock::Instance().UseVirtual();
    Clock::Instance().Advance(500);
    Clock::Instance().SetTimeOfDay(QTime(23, 59, 59));
    Clock::Instance().Advance(1500);
    // 23:59:59 plus 1500 ms wraps past midnight to 00:00:00.500, while NowMs still counts the 500
    // + 1500 ms advanced since UseVirtual; setting the time of day leaves it untouched.
    EXPECT_EQ(Clock::Instance().TimeOfDay(), QTime(0, 0, 0, 500));
    EXPECT_EQ(Clock::Instance().NowMs(), 2000);
}
