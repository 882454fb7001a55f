#pragma once
// Where a timeline's playhead goes as frame ticks pass: it moves one frame a tick while
// playing, loops at the end, and runs the simple actions of every frame it enters (Stop, Play,
// GotoFrame, GotoLabel, NextFrame, PreviousFrame). The same rules drive the main timeline and
// every sprite's own.
#include "movie/Movie.h"

#include <cstdint>

namespace movie {

struct PlayState {
    int Frame = 0;
    bool Playing = false;
};

// Runs the actions of the frame just entered, and of the frames they jump to (a bounded chain,
// so frames that jump to each other cannot hang the player).
PlayState EnterFrame(const Timeline& timeline, PlayState state);
// Runs actions from outside the timeline (a button's) on its state, entering the frame they
// jump to as EnterFrame does.
PlayState RunActions(const Timeline& timeline, const std::vector<Action>& actions, PlayState state);

struct Advanced {
    PlayState State;
    int64_t TicksUsed = 0; // ticks before playback came to rest; all of them while it plays
};

// The state after the given number of ticks. Long runs cost no more than twice the frame count:
// a playing timeline repeats itself, and whole repeats are skipped.
Advanced Advance(const Timeline& timeline, PlayState state, int64_t ticks);

} // namespace movie
