#include "movie/Playhead.h"

#include <algorithm>

namespace movie {
namespace {
constexpr int kMaxJumps = 8;
}

namespace {

// Runs a list of actions on the state; the frame they jump to, or -1.
int Run(const Timeline& timeline, const std::vector<Action>& actions, PlayState& s) {
    const int count = timeline.FrameCount();
    int target = -1;
    for (const Action& a : actions) {
        switch (a.Kind) {
        case ActionKind::Play:
            s.Playing = true;
            break;
        case ActionKind::Stop:
            s.Playing = false;
            break;
        case ActionKind::NextFrame:
            target = std::min(s.Frame + 1, count - 1);
            s.Playing = false;
            break;
        case ActionKind::PreviousFrame:
            target = std::max(s.Frame - 1, 0);
            s.Playing = false;
            break;
        case ActionKind::GotoFrame:
            target = std::clamp(a.Frame, 0, count - 1);
            break;
        case ActionKind::GotoLabel:
            if (const int f = timeline.FrameOfLabel(a.Label); f >= 0) target = f;
            break;
        }
    }
    return target;
}

// Follows a jump and the jumps of the frames entered, a bounded chain: the last frame reached
// is entered without running its actions.
PlayState Follow(const Timeline& timeline, PlayState s, int target) {
    for (int jump = 1; target >= 0 && target != s.Frame; ++jump) {
        s.Frame = target;
        if (jump >= kMaxJumps) break;
        target = Run(timeline, timeline.Frames[s.Frame].Actions, s);
    }
    return s;
}

} // namespace

PlayState EnterFrame(const Timeline& timeline, PlayState s) {
    if (s.Frame < 0 || s.Frame >= timeline.FrameCount()) return s;
    return Follow(timeline, s, Run(timeline, timeline.Frames[s.Frame].Actions, s));
}

PlayState RunActions(const Timeline& timeline, const std::vector<Action>& actions, PlayState s) {
    if (timeline.FrameCount() == 0) return s;
    return Follow(timeline, s, Run(timeline, actions, s));
}

Advanced Advance(const Timeline& timeline, PlayState s, int64_t ticks) {
    const int count = timeline.FrameCount();
    if (count == 0 || ticks <= 0 || !s.Playing) return {s, 0};
    s.Frame = std::clamp(s.Frame, 0, count - 1);
    if (!timeline.HasActions) {
        s.Frame = static_cast<int>((s.Frame + ticks) % count);
        return {s, ticks};
    }
    // The tick at which each frame was last left while playing, to find the repeat.
    std::vector<int64_t> seen(ticks > count ? count : 0, -1);
    int64_t t = 0;
    while (t < ticks && s.Playing) {
        if (!seen.empty()) {
            if (seen[s.Frame] >= 0) {
                const int64_t period = t - seen[s.Frame];
                t = ticks - (ticks - t) % period;
                seen.clear();
                continue;
            }
            seen[s.Frame] = t;
        }
        s.Frame = (s.Frame + 1) % count;
        s = EnterFrame(timeline, s);
        ++t;
    }
    return {s, t};
}

} // namespace movie
