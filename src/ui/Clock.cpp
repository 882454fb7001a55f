/*
 * Serves one process-wide clock: real monotonic time and the wall clock, or, after UseVirtual, a
 * virtual time that only Advance moves. TTimer enters and leaves the armed list through Arm and
 * Disarm. Advance fires the armed entries in order of due time, then sequence, and calls the
 * after-timer hook after each one.
 */
#include "ui/Clock.h"

#include "ui/TTimer.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>

namespace {
std::int64_t MonotonicMs() {
    // Started on first use, so monotonic readings count from the first call, not from program
    // start.
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}
constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
} // namespace

Clock& Clock::Instance() {
    static Clock clock;
    return clock;
}

void Clock::UseVirtual(QTime timeOfDay) {
    virtual_ = true;
    virtualNow_ = 0;
    dayOffsetMs_ = timeOfDay.msecsSinceStartOfDay();
}

std::int64_t Clock::NowMs() const {
    return virtual_ ? virtualNow_ : MonotonicMs();
}

QTime Clock::TimeOfDay() const {
    if (!virtual_) return QTime::currentTime();
    // Wrapped into one day, even when the sum is negative: an offset of -1000 at virtual time 0
    // gives 86399000 ms, which is 23:59:59.
    const std::int64_t ms = ((dayOffsetMs_ + virtualNow_) % kDayMs + kDayMs) % kDayMs;
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

void Clock::SetTimeOfDay(QTime t) {
    // The offset is chosen so that TimeOfDay returns t at the current virtual time.
    if (virtual_) dayOffsetMs_ = t.msecsSinceStartOfDay() - virtualNow_;
}

void Clock::Advance(std::int64_t ms) {
    if (!virtual_ || ms < 0) return;
    const std::int64_t target = virtualNow_ + ms;
    for (;;) {
        auto next =
            std::min_element(armed_.begin(), armed_.end(), [](const Armed& a, const Armed& b) {
                // Entries due at the same time fire in arming order, because seq only ever grows.
                return a.due != b.due ? a.due < b.due : a.seq < b.seq;
            });
        if (next == armed_.end() || next->due > target) break;
        TTimer* timer = next->timer;
        virtualNow_ = std::max(virtualNow_, next->due);
        // Schedule the next tick before firing; a handler that restarts or stops the timer
        // replaces this entry.
        next->due += std::max(1, timer->Interval());
        next->seq = nextSeq_++;
        timer->Fire();
        if (afterTimer_) afterTimer_();
    }
    virtualNow_ = target;
}

void Clock::Arm(TTimer* timer) {
    Disarm(timer);
    armed_.push_back({timer, virtualNow_ + timer->Interval(), nextSeq_++});
}

void Clock::Disarm(TTimer* timer) {
    armed_.erase(std::remove_if(armed_.begin(), armed_.end(),
                                [timer](const Armed& a) { return a.timer == timer; }),
                 armed_.end());
}
