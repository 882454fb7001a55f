/*
 * Routes mouse input from the window host to the control tree, runs the hint timers and keeps one
 * frame of the window up to date. Each mouse entry point runs its work inside RunGuarded and ends
 * with AfterInput, which sets the cursor and asks for a repaint. Hover, capture and the
 * left-pressed control are held as WeakRef, so a control destroyed by a handler reads as gone.
 * RenderChanges lets controls prepare their frames and collects every painted control with its
 * paint key. It compares this list with the last frame's list and the areas invalidated since,
 * then repaints only the resulting region.
 */
#include "ui/TForm.h"

#include "ui/Clock.h"
#include "ui/Cp1250.h"
#include "ui/Dialogs.h"
#include "ui/Errors.h"
#include "ui/PaintClip.h"
#include "ui/PaintKey.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

void TForm::DirtyArea::Add(const QRect& r) {
    // Once the whole window is dirty, further rectangles are not stored; empty ones are never
    // stored.
    if (all_ || r.isEmpty()) return;
    rects_.push_back(r);
    // Beyond this many rectangles (a page switch) one repaint of the whole window is cheaper
    // than working out their union.
    constexpr std::size_t kMaxRects = 64;
    if (rects_.size() > kMaxRects) AddAll();
}

void TForm::DirtyArea::AddAll() {
    all_ = true;
    rects_.clear();
}

QRegion TForm::DirtyArea::Region(const QRect& window) const {
    // The union is clipped to the window, so rectangles reaching outside it cost nothing.
    if (all_) return window;
    QRegion region;
    for (const QRect& r : rects_)
        region += r;
    return region & window;
}

namespace {
// The text a control with hints on shows: its own hint, or when it has none, the nearest
// parent's, as classic controls do. Empty when there is nothing to show.
std::string ShownHint(const TControl* c) {
    // Only the starting control's ShowHint is checked; parents lend their text even with their own
    // ShowHint off.
    if (!c || !c->ShowHint) return {};
    for (; c; c = c->Parent()) {
        if (!c->Hint.empty()) return c->Hint;
    }
    return {};
}

void CollectAnimating(const TWinControl& parent, QRegion& region) {
    for (TControl* c : parent.Controls()) {
        // A hidden control hides its whole subtree, so the walk skips its children too.
        if (!c->Visible) continue;
        if (c->IsAnimating()) region += QRect(c->ClientOrigin(), c->ClientRect().size());
        if (auto* win = dynamic_cast<TWinControl*>(c)) CollectAnimating(*win, region);
    }
}
} // namespace

TForm::TForm() {
    Color = clBtnFace;
    // The show timer is one-shot. It reads the hovered control's hint again when it fires, since
    // that control may be gone or its hint may have changed, and it puts the hint 20 pixels below
    // the pointer.
    hintShowTimer_.SetOnTimer({"HintShow", [this](TObject*) {
                                   hintShowTimer_.SetEnabled(false);
                                   std::string text = ShownHint(hover_.get());
                                   if (text.empty()) return;
                                   hintVisible_ = true;
                                   hintText_ = std::move(text);
                                   hintPos_ = pointer_ + QPoint(0, 20);
                                   hintHideTimer_.SetInterval(HintHidePause);
                                   hintHideTimer_.SetEnabled(true);
                               }});
    hintHideTimer_.SetOnTimer({"HintHide", [this](TObject*) {
                                   HideHint();
                                   // Marks the hint as expired, so FollowHoveredHint does not
                                   // start another pause while the pointer stays on the same
                                   // control.
                                   hintExpired_ = true;
                               }});
}

TForm::~TForm() {
    // Page objects are owned elsewhere; detach them before the form goes.
    hintShowTimer_.SetEnabled(false);
    hintHideTimer_.SetEnabled(false);
}

TControl* TForm::TargetAt(QPoint p) {
    return ControlAtPoint(p);
}

void TForm::HideHint() {
    hintShowTimer_.SetEnabled(false);
    hintHideTimer_.SetEnabled(false);
    hintVisible_ = false;
    hintText_.clear();
}

void TForm::UpdateHover(QPoint p) {
    pointer_ = p;
    // While the form is disabled, the pointer hovers nothing, so the previously hovered control
    // gets its leave.
    TControl* now = Enabled ? TargetAt(p) : nullptr;
    TControl* before = hover_.get();
    if (now == before) return;
    HideHint();
    hintExpired_ = false;
    hover_ = WeakRef<TControl>(now);
    if (before) before->MouseLeave();
    if (TControl* c = hover_.get()) {
        c->MouseEnter();
        // MouseEnter may destroy the control, so the weak reference is checked again before its
        // hint is read.
        if (hover_.get() && !ShownHint(c).empty()) StartHintPause();
    }
}

void TForm::StartHintPause() {
    hintShowTimer_.SetInterval(HintPause);
    hintShowTimer_.SetEnabled(true);
}

void TForm::FollowHoveredHint() {
    const std::string hint = ShownHint(hover_.get());
    // There are three cases. With no hint, any shown hint goes and the expiry resets. A shown hint
    // whose text changed restarts the pause. A hint that just turned on starts the pause unless
    // one is already pending or the hint has expired.
    if (hint.empty()) {
        HideHint();
        hintExpired_ = false;
        return;
    }
    if (hintVisible_ && hintText_ != hint) {
        HideHint();
        StartHintPause();
        return;
    }
    if (!hintVisible_ && !hintShowTimer_.Enabled() && !hintExpired_) StartHintPause();
}

void TForm::AfterInput() {
    if (WindowHost* host = CurrentWindowHost()) host->SetCursor(EffectiveCursor());
    RequestRepaint();
}

void TForm::DispatchPress(QPoint p, TMouseButton button, TShiftState shift) {
    pointer_ = p;
    if (!Enabled) return;
    HideHint();
    // While a capture is held, every press goes to the capturing control, wherever it lands. Only
    // the first press sets the capture button.
    TControl* target = capture_.get();
    if (!target) {
        target = TargetAt(p);
        capture_ = WeakRef<TControl>(target);
        captureButton_ = button;
    }
    if (!target) return;
    if (button == TMouseButton::mbLeft) pressedLeft_ = WeakRef<TControl>(target);
    const QPoint local = p - target->ClientOrigin();
    target->MouseDown(button, shift, local.x(), local.y());
}

void TForm::DispatchRelease(QPoint p, TMouseButton button, TShiftState shift) {
    pointer_ = p;
    TControl* target = capture_.get();
    // Ignoring this release keeps the capture and skips MouseUp until the capturing button comes
    // up.
    if (target && button != captureButton_) return; // another button still holds the capture
    // The capture is dropped even on a disabled form, so it cannot outlive the release.
    capture_ = WeakRef<TControl>();
    if (!Enabled) return;
    if (!target) target = TargetAt(p);
    if (!target) return;
    const WeakRef<TControl> alive(target);
    QPoint local = p - target->ClientOrigin();
    // A click needs a left release on the same control that took the left press, inside its client
    // rectangle.
    if (button == TMouseButton::mbLeft && pressedLeft_.get() == target &&
        target->ClientRect().contains(local)) {
        pressedLeft_ = WeakRef<TControl>();
        target->Click();
    }
    // The click handler may destroy the target. Its position is then read again because the
    // handler may also have moved it.
    if (!alive) return;
    local = p - target->ClientOrigin();
    target->MouseUp(button, shift, local.x(), local.y());
}

void TForm::HandOverPress() {
    // Only a flag: MousePress does the hand-over after the press handler has returned.
    if (capture_.get() && captureButton_ == TMouseButton::mbLeft) handOverAsked_ = true;
}

void TForm::MousePress(QPoint p, TMouseButton button, TShiftState shift) {
    handOverAsked_ = false;
    RunGuarded([&] { DispatchPress(p, button, shift); });
    // Each hand-over may ask for another (the new press lands on a control that hands over
    // too); the controls handing over hide themselves, but a bound keeps a title that does not
    // from looping.
    constexpr int kMaxHandOvers = 16;
    // Each round releases the left button at p, which clicks the first control if p lies inside
    // it, then presses again on whatever TargetAt finds there now. The shift states show the left
    // button up for the release and down for the press.
    for (int n = 0; handOverAsked_ && n < kMaxHandOvers; ++n) {
        handOverAsked_ = false;
        TShiftState released = shift, held = shift;
        released.Left = false;
        held.Left = true;
        RunGuarded([&] { DispatchRelease(p, TMouseButton::mbLeft, released); });
        RunGuarded([&] { DispatchPress(p, TMouseButton::mbLeft, held); });
    }
    handOverAsked_ = false;
    AfterInput();
}

void TForm::MouseMove(QPoint p, TShiftState shift) {
    RunGuarded([&] {
        UpdateHover(p);
        if (!Enabled) return;
        TControl* target = capture_.get();
        if (!target) target = TargetAt(p);
        if (!target) return;
        const QPoint local = p - target->ClientOrigin();
        // A captured control gets moves even outside its bounds.
        target->MouseMove(shift, local.x(), local.y());
        // Runs after the move handler, which may have changed the hint.
        FollowHoveredHint();
    });
    AfterInput();
}

void TForm::MouseRelease(QPoint p, TMouseButton button, TShiftState shift) {
    RunGuarded([&] { DispatchRelease(p, button, shift); });
    AfterInput();
}

void TForm::MouseLeftWindow() {
    // The capture is kept, so a release outside the window still reaches the pressed control.
    RunGuarded([&] {
        HideHint();
        TControl* before = hover_.get();
        hover_ = WeakRef<TControl>();
        if (before) before->MouseLeave();
    });
    AfterInput();
}

TCursor TForm::EffectiveCursor() const {
    // Precedence: the screen cursor, then the hovered control's own cursor, then the form's.
    if (ScreenCursor != TCursor::crDefault) return ScreenCursor;
    if (TControl* c = hover_.get(); c && c->Cursor != TCursor::crDefault) return c->Cursor;
    return Cursor;
}

void TForm::PaintBackground(QPainter& painter) {
    painter.fillRect(ClientRect(), ToQColor(Color));
}

QRect TForm::HintBox() const {
    if (!hintVisible_) return QRect();
    QFont f("Tahoma");
    f.setPointSize(HintFontPoints);
    const QFontMetrics m(f);
    // The text wraps at 400 pixels and gets a 3-pixel pad at the sides and 2 pixels above and
    // below.
    QRect box = m.boundingRect(QRect(0, 0, 400, 1000), Qt::TextWordWrap, Cp1250ToQString(hintText_))
                    .adjusted(-3, -2, 3, 2);
    box.moveTopLeft(hintPos_);
    if (box.right() > Width) box.moveRight(Width - 1);
    // An overflowing hint flips above the pointer. Example: a pointer at y 590 on a 600-high form
    // puts the box top at 610, so its bottom moves to 586.
    if (box.bottom() > Height) box.moveBottom(hintPos_.y() - 24);
    return box;
}

void TForm::Render(QPainter& painter) {
    painter.save();
    // Intersect: a partial repaint has set its area as the clip already.
    IntersectClip(painter, ClientRect());
    Paint(painter);
    painter.restore();
    // The hint is drawn after restore, outside the client clip but still within the clip a partial
    // repaint set, so it lies over every control.
    if (!hintVisible_) return;
    QFont f("Tahoma");
    f.setPointSize(HintFontPoints);
    const QRect box = HintBox();
    painter.fillRect(box, ToQColor(clInfoBk));
    painter.setPen(Qt::black);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setFont(f);
    painter.drawText(box.adjusted(3, 2, -3, -2), Qt::TextWordWrap, Cp1250ToQString(hintText_));
}

QImage TForm::RenderImage(double scale) {
    // Starts from black, like a new kept frame, and never touches painted_, so comparing it with
    // the kept frame leaves RenderChanges unaffected.
    QImage img(FrameSize(scale), QImage::Format_RGB32);
    img.fill(Qt::black);
    PaintRegion(img, ClientRect(), scale);
    return img;
}

bool TForm::HasAnimation() const {
    return !AnimatedRegion().isEmpty();
}

QRegion TForm::AnimatedRegion() const {
    QRegion region;
    CollectAnimating(*this, region);
    return region;
}

void TForm::InvalidateArea(const QRect& clientRect) {
    // Parts outside the client area are dropped; an area wholly outside requests no repaint.
    const QRect r = clientRect.intersected(ClientRect());
    if (r.isEmpty()) return;
    invalid_.Add(r);
    RequestRepaint();
}

namespace {
// Lets every shown control that draws ahead (a movie player) draw its frame for the window's
// frame and name what changed in it, before the form asks for the digests.
void PrepareFrames(const TWinControl& parent, QPoint origin, const QRect& clip, double scale) {
    for (TControl* c : parent.StackingOrder()) {
        if (!c->Visible || c->Width <= 0 || c->Height <= 0) continue;
        const QRect area = c->BoundsRect().intersected(clip);
        if (area.isEmpty()) continue;
        const QPoint at = origin + c->Position();
        // The transform maps control pixels to frame pixels. Example: at scale 2, a control at
        // (10, 5) inside a parent at (0, 0) gets the translation (20, 10).
        c->PrepareFrame(QTransform(scale, 0, 0, scale, at.x() * scale, at.y() * scale));
        // Children get the clip in their parent's own coordinates, so each level clips by all its
        // ancestors.
        if (auto* win = dynamic_cast<const TWinControl*>(c))
            PrepareFrames(*win, at, area.translated(-c->Position()), scale);
    }
}
} // namespace

void TForm::CollectPainted(const TWinControl& parent, QPoint origin, const QRect& clip,
                           std::vector<PaintedControl>& out) const {
    for (const TControl* c : parent.StackingOrder()) {
        if (!c->Visible || c->Width <= 0 || c->Height <= 0) continue;
        const QRect bounds = c->BoundsRect().translated(origin);
        const QRect area = bounds.intersected(clip);
        if (area.isEmpty()) continue;
        // Pushed in stacking order, parents before their children, so the list runs from the
        // bottom up.
        out.push_back({c, bounds, area, c->PaintKey()});
        if (auto* win = dynamic_cast<const TWinControl*>(c))
            CollectPainted(*win, origin + c->Position(), area, out);
    }
}

QSize TForm::FrameSize(double scale) const {
    // Rounding up keeps every partly covered pixel; example: width 801 at scale 1.5 gives 1202,
    // and the size is never below 1.
    return QSize(std::max(1, static_cast<int>(std::ceil(Width * scale))),
                 std::max(1, static_cast<int>(std::ceil(Height * scale))));
}

QRegion TForm::RenderChanges(QImage& frame, double scale) {
    PrepareFrames(*this, QPoint(0, 0), ClientRect(), scale);
    std::vector<PaintedControl> now;
    now.reserve(painted_.size());
    CollectPainted(*this, QPoint(0, 0), ClientRect(), now);
    const QRect hint = HintBox();
    const std::uint64_t formKey = PaintKeyBuilder().Add(Color).Key();
    const std::uint64_t hintKey = PaintKeyBuilder()
                                      .Add(hintText_)
                                      .Add(hint.x())
                                      .Add(hint.y())
                                      .Add(hint.width())
                                      .Add(hint.height())
                                      .Key();

    // Invalidations made while painting go into the next frame, not this one.
    DirtyArea dirty = std::exchange(invalid_, DirtyArea());
    const QSize frameSize = FrameSize(scale);
    // A new image is made only when the size changes; a scale or form colour change repaints the
    // existing image in full.
    if (frame.size() != frameSize || scale != paintedScale_ || formKey != paintedFormKey_) {
        if (frame.size() != frameSize) {
            // Black where nothing paints (a page smaller than its frame's rounded-up size).
            frame = QImage(frameSize, QImage::Format_RGB32);
            frame.fill(Qt::black);
        }
        dirty.AddAll();
    } else {
        if (hintKey != paintedHintKey_) {
            // Scaled, the hint's one-pixel outline can fall on the frame row just outside its
            // box: repaint a client pixel around it, or a line stays behind when it goes.
            dirty.Add(hint.adjusted(-1, -1, 1, 1));
            dirty.Add(paintedHint_.adjusted(-1, -1, 1, 1));
        }
        std::unordered_map<const TControl*, const PaintedControl*> before;
        before.reserve(painted_.size());
        for (const PaintedControl& p : painted_)
            before.emplace(p.control, &p);
        for (const PaintedControl& p : now) {
            auto it = before.find(p.control);
            if (it == before.end()) {
                dirty.Add(p.area);
                continue;
            }
            const PaintedControl& old = *it->second;
            // A control that said which parts of it changed repaints only those parts.
            auto* control = const_cast<TControl*>(p.control);
            // This is taken from every control that is still shown, so named parts never carry
            // over into a later frame.
            const std::vector<QRect> parts = control->TakeChangedParts();
            const bool moved = old.bounds != p.bounds || old.area != p.area;
            // Example cases: a control in the same place with a new key and named parts repaints
            // only those parts, moved to window coordinates and clipped. One that moved, has no
            // key, or has a new key but no parts repaints its old and new areas. One with the same
            // key in the same place repaints nothing.
            if (!moved && p.key && old.key != p.key && !parts.empty()) {
                for (const QRect& part : parts)
                    dirty.Add(part.translated(p.bounds.topLeft()).intersected(p.area));
            } else if (moved || !p.key || old.key != p.key) {
                dirty.Add(old.area);
                dirty.Add(p.area);
            }
            before.erase(it);
        }
        // Whatever is left vanished or was hidden: its old area is repainted.
        for (const auto& [control, old] : before)
            dirty.Add(old->area);
    }
    painted_ = std::move(now);
    paintedHint_ = hint;
    paintedHintKey_ = hintKey;
    paintedFormKey_ = formKey;
    paintedScale_ = scale;

    const QRegion region = dirty.Region(ClientRect());
    PaintRegion(frame, region, scale);
    return region;
}

void TForm::PaintRegion(QImage& frame, const QRegion& region, double scale) {
    if (region.isEmpty()) return;
    QPainter painter(&frame);
    if (scale == 1.0) {
        painter.setClipRegion(region);
        // PaintArea gets the region only for a partial repaint; a whole-window repaint passes
        // nullptr.
        const PaintArea area(region, region == QRegion(ClientRect()) ? nullptr : &region);
        Render(painter);
        return;
    }
    // Scaled, a client pixel's edges fall between frame pixels: repaint every frame pixel that
    // shows any part of the area (from the bottom up, so the neighbours' share comes out as in
    // a whole repaint), and let every control that reaches into those pixels paint.
    QRegion frameArea;
    QRegion reach;
    for (const QRect& r : region) {
        // Example: the client pixel column 3 at scale 1.5 spans frame x 4.5 to 6, which aligns to
        // 4 to 6. The reach grows by one client pixel each way, so the neighbour that shares frame
        // pixel 4 paints too.
        frameArea += QRectF(QPointF(r.topLeft()) * scale, QSizeF(r.size()) * scale).toAlignedRect();
        reach += r.adjusted(-1, -1, 1, 1);
    }
    painter.setClipRegion(frameArea);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const PaintArea area(reach, region == QRegion(ClientRect()) ? nullptr : &frameArea);
    Render(painter);
}

std::int64_t TForm::NextChangeMs() const {
    const std::int64_t now = Clock::Instance().NowMs();
    std::int64_t next = -1;
    // The earliest non-negative time across visible, non-empty controls; a hidden control's
    // subtree is skipped, and -1 stays when none reports a time.
    std::function<void(const TWinControl&)> walk = [&](const TWinControl& parent) {
        for (const TControl* c : parent.Controls()) {
            if (!c->Visible || c->Width <= 0 || c->Height <= 0) continue;
            const std::int64_t t = c->NextPaintChangeMs(now);
            if (t >= 0 && (next < 0 || t < next)) next = t;
            if (auto* win = dynamic_cast<const TWinControl*>(c)) walk(*win);
        }
    };
    walk(*this);
    return next;
}
