#pragma once
// A lightweight control: a rectangle in its parent's client coordinates that paints itself and
// receives mouse events routed by its form (see TForm). Controls are not Qt widgets.
#include "ui/Handlers.h"
#include "ui/TCursor.h"
#include "ui/TObject.h"

#include <QJsonObject>
#include <QPoint>
#include <QRect>
#include <QTransform>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QPainter;
class TWinControl;

inline constexpr int kFarCoordinate = 1 << 28;

class TControl : public TObject {
  public:
    TControl();
    ~TControl() override;

    // Geometry in the parent's client coordinates.
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = true;
    bool Enabled = true;
    int Tag = 0;
    std::string Hint; // code page 1250
    bool ShowHint = false;
    TCursor Cursor = TCursor::crDefault;
    // The name the state dump uses for this control ("Images[3]", "Label1", ...).
    std::string Name;

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    TWinControl* Parent() const { return parent_; }
    // Moves the control to the top of the new parent's children (nullptr detaches it).
    void SetParent(TWinControl* parent);
    // Puts the control last among its parent's children, so it paints above its siblings
    // (windowed controls still stay above graphic ones, see TWinControl::StackingOrder).
    void BringToFront();
    void SetBounds(int left, int top, int width, int height);

    // A title may put a control anywhere in 32 bits. Painting and input routing work on its
    // geometry pulled in to +-2^28 pixels: far past any screen, so nothing shown changes, while
    // sums over nested panels and Qt's own rectangle arithmetic stay inside the range.
    static int PageCoordinate(int v) { return std::clamp(v, -kFarCoordinate, kFarCoordinate); }
    QPoint Position() const { return {PageCoordinate(Left), PageCoordinate(Top)}; }
    QRect BoundsRect() const { return QRect(Position(), ClientRect().size()); }
    QRect ClientRect() const { return QRect(0, 0, PageCoordinate(Width), PageCoordinate(Height)); }
    // Position of the client origin in the form's client coordinates.
    QPoint ClientOrigin() const;

    // Windowed controls (panels, buttons, edits, the Flash host) stack above graphic ones.
    virtual bool IsWindowed() const { return false; }
    // Paints the control at its client origin; the painter is translated and clipped.
    virtual void Paint(QPainter& painter) = 0;
    // True when Paint covers every pixel of the client rectangle with opaque colour, whatever
    // lies under it: the siblings below need not paint there.
    virtual bool PaintsOpaque() const { return false; }
    // True when Paint rescales a picture at a scale other than 1: the costly kind of paint that a
    // whole scaled repaint leaves out where opaque controls above hide it.
    virtual bool PaintsScaledPicture() const { return false; }
    // True while painting depends on the clock (an animated picture).
    virtual bool IsAnimating() const { return false; }
    // When the control next looks different by itself, on the program's clock; -1 for never.
    // The default repaints an animating control every 40 ms.
    virtual std::int64_t NextPaintChangeMs(std::int64_t nowMs) const;
    // A digest of everything but the geometry that the control's pixels depend on now. The form
    // repaints a control whose digest or bounds changed since the last frame; a control without
    // one (nothing) is repainted in every frame.
    virtual std::optional<std::uint64_t> PaintKey() const { return std::nullopt; }
    // Asks for the control's area to be repainted in the next frame, whatever its digest says.
    void Invalidate();
    // Says that of the control's pixels only this part (client coordinates) changed since the
    // last frame, so that a change of its digest repaints only that part. Calls add up until
    // the next frame; the caller must name every pixel it changed.
    void InvalidatePart(const QRect& clientArea);
    // The parts named since the last frame (client coordinates; none: the control named none);
    // the form takes them when it repaints. A control that tracks its changes itself (a movie's
    // frame, by tiles) may name several.
    virtual std::vector<QRect> TakeChangedParts();
    // Called by the form before every repaint of the window: a control whose picture is drawn
    // ahead of painting (a movie's frame) draws it here for the window's frame. toFrame maps the
    // control's client coordinates to the frame's pixels (the window's scale and the control's
    // place), as the painter will when the control is painted.
    virtual void PrepareFrame(const QTransform& /*toFrame*/) {}
    // The control's kind-specific fields for the state dump.
    virtual void Describe(QJsonObject& out) const;
    // The kind of control for the dump: "image", "label", ...
    virtual const char* KindName() const = 0;

    // Mouse hooks called by the form's input routing; the defaults call the named handlers.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Click();
    virtual void MouseEnter();
    virtual void MouseLeave();

  private:
    std::optional<QRect> changedPart_;
    friend class TWinControl;
    TWinControl* parent_ = nullptr;
};
