#pragma once
// The root of a control tree: the client area of the one top-level window. It paints the tree
// and routes input to it with the classic rules: the topmost visible and enabled control under
// the pointer gets an event (a click falls through disabled controls); a press captures the mouse
// for the pressed control until release; a left release inside the pressed control clicks it
// before its mouse-up; enter and leave follow the control under the pointer; hints show after
// 300 ms for 10 s. While the form is disabled no input reaches any control.
#include "ui/TTimer.h"
#include "ui/TWinControl.h"

#include <QImage>
#include <QRegion>
#include <string>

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
    QImage RenderImage();
    bool HasAnimation() const;
    // The window rectangles of the shown controls that animate (a playing movie, a GIF), so
    // that the window repaints only those.
    QRegion AnimatedRegion() const;

    void PaintBackground(QPainter& painter) override;
    const char* KindName() const override { return "form"; }

  private:
    void UpdateHover(QPoint p);
    void AfterInput();
    void HideHint();

    WeakRef<TControl> capture_;
    TMouseButton captureButton_ = TMouseButton::mbLeft;
    WeakRef<TControl> pressedLeft_;
    WeakRef<TControl> hover_;
    QPoint pointer_;
    TTimer hintShowTimer_{"HintShow"};
    TTimer hintHideTimer_{"HintHide"};
    bool hintVisible_ = false;
    std::string hintText_;
    QPoint hintPos_;
};
