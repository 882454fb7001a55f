/*
 * Fires a handler every Interval ms. It runs on a precise Qt timer, or, when the program clock is
 * virtual, the clock is armed with this timer and calls Fire. Every setter that changes a value
 * calls Restart, which decides from enabled, interval and handler whether the timer runs. Fire
 * runs the handler through RunGuarded, then asks for a repaint.
 */
#include "ui/TTimer.h"

#include "ui/Clock.h"
#include "ui/Dialogs.h"
#include "ui/Errors.h"

#include <QTimer>

TTimer::TTimer(std::string name) : Name(std::move(name)) {}

TTimer::~TTimer() {
    // The clock is disarmed so that it no longer holds this timer once it is destroyed.
    Clock::Instance().Disarm(this);
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Restart();
}

void TTimer::SetInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    Restart();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    onTimer_ = std::move(handler);
    Restart();
}

void TTimer::Restart() {
    Clock& clock = Clock::Instance();
    // A zero or negative interval, or a missing handler, stops the timer even while it is enabled.
    const bool run = enabled_ && interval_ > 0 && onTimer_;
    if (clock.IsVirtual()) {
        if (run)
            clock.Arm(this);
        else
            clock.Disarm(this);
        return;
    }
    if (!run) {
        if (live_) live_->stop();
        return;
    }
    if (!live_) {
        live_ = std::make_unique<QTimer>();
        live_->setTimerType(Qt::PreciseTimer);
        QObject::connect(live_.get(), &QTimer::timeout, [this] { Fire(); });
    }
    live_->start(interval_);
}

void TTimer::Fire() {
    RunGuarded([this] { onTimer_(this); });
    RequestRepaint();
}
