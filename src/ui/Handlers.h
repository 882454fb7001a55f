#pragma once
// Event handlers are named so that the state dump can say which handler an object has; the names
// are those of the main window's methods (for example {"presunMouseDown", fn}).
#include <functional>
#include <string>
#include <utility>

class TObject;
class TControl;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Buttons held and modifier keys at the time of a mouse event.
struct TShiftState {
    bool Left = false;
    bool Right = false;
    bool Middle = false;
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
};

template <class... Args> class NamedHandler {
  public:
    NamedHandler() = default;
    NamedHandler(std::string name, std::function<void(Args...)> fn)
        : name_(std::move(name)), fn_(std::move(fn)) {}

    explicit operator bool() const { return static_cast<bool>(fn_); }
    const std::string& Name() const { return name_; }
    // Calls a copy, so a handler may replace itself while it runs.
    void operator()(Args... args) const {
        if (!fn_) return;
        const auto fn = fn_;
        fn(args...);
    }
    void Clear() {
        name_.clear();
        fn_ = nullptr;
    }

  private:
    std::string name_;
    std::function<void(Args...)> fn_;
};

using TNotifyEvent = NamedHandler<TObject*>;
using TMouseEvent = NamedHandler<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = NamedHandler<TObject*, TShiftState, int, int>;
