#pragma once
// The root of a control tree: the client area of the one top-level window. It paints the tree
// and routes input to it with the classic rules: the topmost visible and enabled control under
// the pointer gets an event (a click falls through disabled controls); a press captures the mouse
// for the pressed control until release; a left release inside the pressed control clicks it
// before its mouse-up; enter and leave follow the control under the pointer; hints show after
// 300 ms for 10 s (a control with hints on but no hint text shows its nearest parent's). While
// the form is disabled no input reaches any control.
#include "ui/TTimer.h"
#include "ui/TWinControl.h"

#include <QImage>
#include <QRegion>
#include <cstdint>
#include <string>
#include <vector>

class TForm : public TWinControl {
  public:
    TForm();
    ~TForm() override;

    std::string Caption; // window title, UTF-8
    // Screen-wide cursor that overrides every control's own (the hourglass of a page switch).
    TCursor ScreenCursor = TCursor::crDefault;
    // Hint settings; the defaults are the classic ones, the main window sets its own.
    int HintPause = 500;
    int HintHidePause = 2500;
    int HintFontPoints = 8;

    // Input from the window host, in client pixels. Each runs inside the error guard.
    void MousePress(QPoint p, TMouseButton button, TShiftState shift);
    void MouseMove(QPoint p, TShiftState shift);
    void MouseRelease(QPoint p, TMouseButton button, TShiftState shift);
    void MouseLeftWindow();
    // Ends the left press in progress and begins a new one at the same point on whatever lies
    // there then, once the press handler that asks has returned: a control hands its press over
    // to another (a copy shown in its place), which then receives the moves and the release.
    // Without a left press in progress it does nothing.
    void HandOverPress();

    // The control an event at p would reach (nullptr: the form itself).
    TControl* TargetAt(QPoint p);
    TControl* Hovered() const { return hover_.get(); }
    QPoint PointerPos() const { return pointer_; }
    // The cursor the window shows now.
    TCursor EffectiveCursor() const;
    // The hint shown now, if any (code page 1250).
    bool HintVisible() const { return hintVisible_; }
    const std::string& HintText() const { return hintText_; }

    // Paints the whole client area (with a shown hint on top).
    void Render(QPainter& painter);
    // A whole fresh paint of the window at a scale, as RenderChanges would paint it from
    // nothing; the kept frame is not touched. What a kept frame is compared with.
    QImage RenderImage(double scale = 1.0);
    bool HasAnimation() const;
    // The window rectangles of the shown controls that animate (a playing movie, a GIF), so
    // that the window repaints only those.
    QRegion AnimatedRegion() const;

    // Brings a kept picture of the window up to date and returns the area that changed: the
    // old and new rectangles of every control that moved, appeared, vanished, was restacked or
    // looks different (PaintKey), repainted in place from the bottom up. The whole window on
    // the first call or when the size or scale changed. The result equals RenderImage(). The
    // form keeps one frame: always pass the same image.
    // At a scale other than 1 the frame holds the window that many times larger, painted through
    // the painter's transform (text and shapes at the larger size, pictures smoothly scaled);
    // the area returned is still in client pixels.
    QRegion RenderChanges(QImage& frame, double scale = 1.0);
    // The frame's size at a scale.
    QSize FrameSize(double scale) const;
    // When a shown control next changes by itself (an animation frame) on the program's clock;
    // -1 when the window stays as it is until something happens.
    std::int64_t NextChangeMs() const;
    void InvalidateArea(const QRect& clientRect) override;

    void PaintBackground(QPainter& painter) override;
    const char* KindName() const override { return "form"; }

  private:
    // The area a frame repaints, gathered rectangle by rectangle; past a few dozen, the whole
    // window.
    class DirtyArea {
      public:
        void Add(const QRect& r);
        void AddAll();
        QRegion Region(const QRect& window) const;

      private:
        bool all_ = false;
        std::vector<QRect> rects_;
    };
    // One painted control as the last frame showed it.
    struct PaintedControl {
        const TControl* control;
        // Where the whole control lies in the window, also the parts outside it: a control that
        // moves while its clipped area stays the same (a strip wider than the window scrolled
        // sideways) must still be repainted.
        QRect bounds;
        QRect area; // in the window, clipped by the parents
        std::optional<std::uint64_t> key;
    };
    void CollectPainted(const TWinControl& parent, QPoint origin, const QRect& clip,
                        std::vector<PaintedControl>& out) const;
    QRect HintBox() const;
    // Repaints an area of the window (client pixels) into a frame at a scale.
    void PaintRegion(QImage& frame, const QRegion& region, double scale);

    void UpdateHover(QPoint p);
    void DispatchPress(QPoint p, TMouseButton button, TShiftState shift);
    void DispatchRelease(QPoint p, TMouseButton button, TShiftState shift);
    // Follows a hint that the hovered control turns on, off or changes while the pointer stays.
    void FollowHoveredHint();
    void StartHintPause();
    void AfterInput();
    void HideHint();

    WeakRef<TControl> capture_;
    TMouseButton captureButton_ = TMouseButton::mbLeft;
    bool handOverAsked_ = false;
    WeakRef<TControl> pressedLeft_;
    WeakRef<TControl> hover_;
    QPoint pointer_;
    TTimer hintShowTimer_{"HintShow"};
    TTimer hintHideTimer_{"HintHide"};
    bool hintVisible_ = false;
    // The hovered control's hint has shown its time; it shows again after the pointer leaves.
    bool hintExpired_ = false;
    std::string hintText_;
    QPoint hintPos_;

    // What the kept frame shows (RenderChanges).
    std::vector<PaintedControl> painted_;
    QRect paintedHint_;
    std::uint64_t paintedHintKey_ = 0;
    std::uint64_t paintedFormKey_ = 0;
    double paintedScale_ = 1.0;
    // Areas marked by Invalidate since the last frame.
    DirtyArea invalid_;
};
