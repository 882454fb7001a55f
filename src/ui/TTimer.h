#pragma once
// A classic timer: fires OnTimer every Interval ms while Enabled. Enabling, changing the
// interval or the handler restarts the count. Interval 0 never fires.
#include "ui/Handlers.h"
#include "ui/TObject.h"

#include <memory>
#include <string>

class QTimer;

class TTimer : public TObject {
  public:
    explicit TTimer(std::string name = {});
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    int Interval() const { return interval_; }
    void SetEnabled(bool enabled);
    void SetInterval(int ms);
    void SetOnTimer(TNotifyEvent handler);
    const TNotifyEvent& OnTimer() const { return onTimer_; }

    int Tag = 0;
    std::string Name;

    // Runs the handler inside the error guard; called by the clock.
    void Fire();

  private:
    void Restart();
    bool enabled_ = false;
    int interval_ = 1000;
    TNotifyEvent onTimer_;
    std::unique_ptr<QTimer> live_;
};
