// The playhead: frames advance per tick, loop, and obey the simple actions.
#include "movie/Playhead.h"

#include <gtest/gtest.h>

using movie::Action;
using movie::ActionKind;
using movie::Advance;
using movie::Timeline;

namespace {
Timeline Frames(int count) {
    Timeline t;
    t.Frames.resize(static_cast<size_t>(count));
    return t;
}
void Put(Timeline& t, int frame, Action a) {
    t.Frames[static_cast<size_t>(frame)].Actions.push_back(std::move(a));
    t.HasActions = true;
}
} // namespace

TEST(Playhead, ActionsStopJumpAndResume) {
    Timeline t = Frames(10);
    t.Labels["konec"] = 8;
    Put(t, 3, {ActionKind::GotoLabel, 0, "KONEC"}); // labels ignore case
    Put(t, 9, {ActionKind::Stop});
    struct Case {
        int from;
        int64_t ticks;
        int frame;
        bool playing;
        int64_t used;
    } cases[] = {
        {0, 2, 2, true, 2},    {0, 3, 8, true, 3}, // frame 3 jumps to the label
        {0, 4, 9, false, 4},                       // and frame 9 stops
        {0, 500, 9, false, 4}, {9, 3, 2, true, 3}, // from the last frame: loops to the start
    };
    for (const Case& c : cases) {
        const auto a = Advance(t, {c.from, true}, c.ticks);
        EXPECT_EQ(a.State.Frame, c.frame) << c.from << "+" << c.ticks;
        EXPECT_EQ(a.State.Playing, c.playing) << c.from << "+" << c.ticks;
        EXPECT_EQ(a.TicksUsed, c.used) << c.from << "+" << c.ticks;
    }
    EXPECT_EQ(Advance(t, {5, false}, 10).State.Frame, 5); // stopped stays
}

TEST(Playhead, LongRunsSkipWholeRepeatsAndJumpsAreBounded) {
    Timeline t = Frames(7);
    Put(t, 5, {ActionKind::GotoFrame, 1});
    // Step by step, 1000 ticks from frame 0 and the same in one call agree.
    movie::PlayState s{0, true};
    for (int i = 0; i < 1000; ++i)
        s = Advance(t, s, 1).State;
    EXPECT_EQ(Advance(t, {0, true}, 1000).State.Frame, s.Frame);
    // A billion ticks cost no more than a few repeats.
    EXPECT_GE(Advance(t, {0, true}, 1'000'000'000).State.Frame, 1);

    // Frames that jump to each other forever do not hang.
    Timeline loop = Frames(3);
    Put(loop, 1, {ActionKind::GotoFrame, 2});
    Put(loop, 2, {ActionKind::GotoFrame, 1});
    const auto a = movie::EnterFrame(loop, {1, true});
    EXPECT_TRUE(a.Frame == 1 || a.Frame == 2);

    Timeline steps = Frames(4);
    Put(steps, 1, {ActionKind::NextFrame});
    Put(steps, 3, {ActionKind::PreviousFrame});
    EXPECT_EQ(movie::EnterFrame(steps, {1, true}).Frame, 2);
    EXPECT_FALSE(movie::EnterFrame(steps, {1, true}).Playing);
}
