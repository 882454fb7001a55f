#pragma once
// The one clock of the program. Every timer and every reading of the time goes through it.
// Live, it is the real clock and timers are Qt timers. Virtual (under the driver), time moves
// only through Advance and due timers fire in due order.
#include <QTime>
#include <cstdint>
#include <functional>
#include <vector>

class TTimer;

class Clock {
  public:
    static Clock& Instance();

    // Switches to the virtual clock showing the given time of day. Call before any timer runs.
    void UseVirtual(QTime timeOfDay = QTime(10, 0, 0, 0));
    bool IsVirtual() const { return virtual_; }

    // Milliseconds on a monotonic scale (animation, timer due times).
    std::int64_t NowMs() const;
    QTime TimeOfDay() const;

    // Virtual clock only: moves time forward and fires due timers in order; a timer due exactly
    // at the end fires.
    void Advance(std::int64_t ms);
    // Virtual clock only: the time of day shown from now on; timers are not affected.
    void SetTimeOfDay(QTime t);
    // Virtual clock only: called after each timer that Advance fires, where a live program
    // returns to its event loop (and its window paints what the timer changed).
    void SetAfterTimer(std::function<void()> afterTimer) { afterTimer_ = std::move(afterTimer); }

  private:
    friend class TTimer;
    void Arm(TTimer* timer);
    void Disarm(TTimer* timer);

    struct Armed {
        TTimer* timer;
        std::int64_t due;
        std::uint64_t seq;
    };
    bool virtual_ = false;
    std::int64_t virtualNow_ = 0;
    std::int64_t dayOffsetMs_ = 0; // time of day at virtualNow_ == 0
    std::uint64_t nextSeq_ = 0;
    std::vector<Armed> armed_;
    std::function<void()> afterTimer_;
};
