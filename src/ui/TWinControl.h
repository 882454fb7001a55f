#pragma once
// A control with children. Children are kept in z-order (first = bottom); painting and hit
// testing use StackingOrder, which puts every windowed child above every graphic child.
#include "ui/TColor.h"
#include "ui/TControl.h"

#include <QRegion>
#include <vector>

class TWinControl : public TControl {
  public:
    ~TWinControl() override;

    bool IsWindowed() const override { return true; }
    const std::vector<TControl*>& Controls() const { return children_; }
    // Children in the order they are painted: graphic controls, then windowed ones.
    std::vector<TControl*> StackingOrder() const;
    // Position of a child in StackingOrder, 0 at the bottom; -1 if it is not a child.
    int ZIndexOf(const TControl* child) const;

    TColor Color = clBtnFace;
    // Paints the background, then the children; overridden only for the background.
    void Paint(QPainter& painter) override;
    virtual void PaintBackground(QPainter& painter);
    void PaintChildren(QPainter& painter);
    // Paints only the children that meet an area of the window (in client pixels, also when
    // the painter scales) while it lives: the form sets it while it repaints. A partial repaint
    // also names the frame pixels it repaints, and then skips what opaque controls cover.
    class PaintArea {
      public:
        PaintArea(const QRegion& windowArea, const QRegion* partialDeviceArea);
        ~PaintArea();
        PaintArea(const PaintArea&) = delete;
        PaintArea& operator=(const PaintArea&) = delete;

      private:
        const QRegion* previous_;
        const QRegion* previousDevice_;
    };

    // Marks a rectangle of this control's client area for repainting; the form collects them.
    virtual void InvalidateArea(const QRect& clientRect);

    // The topmost visible, enabled control at a point of this control's client area, searching
    // windowed children's own children first; nullptr when only this control is there.
    TControl* ControlAtPoint(QPoint clientPoint);

  private:
    friend class TControl;
    std::vector<TControl*> children_;
};
