#include "movie/Playhead.h"

#include <algorithm>

namespace movie {
namespace {
constexpr int kMaxJumps = 8;
}

PlayState EnterFrame(const Timeline& timeline, PlayState s) {
    const int count = timeline.FrameCount();
    for (int jump = 0; jump < kMaxJumps && s.Frame >= 0 && s.Frame < count; ++jump) {
        int target = -1;
        for (const Action& a : timeline.Frames[s.Frame].Actions) {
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
        if (target < 0 || target == s.Frame) break;
        s.Frame = target;
    }
    return s;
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
