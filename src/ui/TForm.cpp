#include "ui/TForm.h"

#include "ui/Cp1250.h"
#include "ui/Dialogs.h"
#include "ui/Errors.h"

#include <QFontMetrics>
#include <QPainter>
#include <functional>

namespace {
void CollectAnimating(const TWinControl& parent, QRegion& region) {
    for (TControl* c : parent.Controls()) {
        if (!c->Visible) continue;
        if (c->IsAnimating()) region += QRect(c->ClientOrigin(), QSize(c->Width, c->Height));
        if (auto* win = dynamic_cast<TWinControl*>(c)) CollectAnimating(*win, region);
    }
}
} // namespace

TForm::TForm() {
    Color = clBtnFace;
    hintShowTimer_.SetOnTimer({"HintShow", [this](TObject*) {
                                   hintShowTimer_.SetEnabled(false);
                                   TControl* c = hover_.get();
                                   if (!c || !c->ShowHint || c->Hint.empty()) return;
                                   hintVisible_ = true;
                                   hintText_ = c->Hint;
                                   hintPos_ = pointer_ + QPoint(0, 20);
                                   hintHideTimer_.SetInterval(HintHidePause);
                                   hintHideTimer_.SetEnabled(true);
                               }});
    hintHideTimer_.SetOnTimer({"HintHide", [this](TObject*) { HideHint(); }});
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
    TControl* now = Enabled ? TargetAt(p) : nullptr;
    TControl* before = hover_.get();
    if (now == before) return;
    HideHint();
    hover_ = WeakRef<TControl>(now);
    if (before) before->MouseLeave();
    if (TControl* c = hover_.get()) {
        c->MouseEnter();
        if (hover_.get() && c->ShowHint && !c->Hint.empty()) {
            hintShowTimer_.SetInterval(HintPause);
            hintShowTimer_.SetEnabled(true);
        }
    }
}

void TForm::AfterInput() {
    if (WindowHost* host = CurrentWindowHost()) host->SetCursor(EffectiveCursor());
    RequestRepaint();
}

void TForm::MousePress(QPoint p, TMouseButton button, TShiftState shift) {
    RunGuarded([&] {
        pointer_ = p;
        if (!Enabled) return;
        HideHint();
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
    });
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
        target->MouseMove(shift, local.x(), local.y());
    });
    AfterInput();
}

void TForm::MouseRelease(QPoint p, TMouseButton button, TShiftState shift) {
    RunGuarded([&] {
        pointer_ = p;
        TControl* target = capture_.get();
        if (target && button != captureButton_) return; // another button still holds the capture
        capture_ = WeakRef<TControl>();
        if (!Enabled) return;
        if (!target) target = TargetAt(p);
        if (!target) return;
        const WeakRef<TControl> alive(target);
        QPoint local = p - target->ClientOrigin();
        if (button == TMouseButton::mbLeft && pressedLeft_.get() == target &&
            target->ClientRect().contains(local)) {
            pressedLeft_ = WeakRef<TControl>();
            target->Click();
        }
        if (!alive) return;
        local = p - target->ClientOrigin();
        target->MouseUp(button, shift, local.x(), local.y());
    });
    AfterInput();
}

void TForm::MouseLeftWindow() {
    RunGuarded([&] {
        HideHint();
        TControl* before = hover_.get();
        hover_ = WeakRef<TControl>();
        if (before) before->MouseLeave();
    });
    AfterInput();
}

TCursor TForm::EffectiveCursor() const {
    if (ScreenCursor != TCursor::crDefault) return ScreenCursor;
    if (TControl* c = hover_.get(); c && c->Cursor != TCursor::crDefault) return c->Cursor;
    return Cursor;
}

void TForm::PaintBackground(QPainter& painter) {
    painter.fillRect(ClientRect(), ToQColor(Color));
}

void TForm::Render(QPainter& painter) {
    painter.save();
    painter.setClipRect(ClientRect());
    Paint(painter);
    painter.restore();
    if (!hintVisible_) return;
    QFont f("Tahoma");
    f.setPointSize(HintFontPoints);
    const QFontMetrics m(f);
    const QString text = Cp1250ToQString(hintText_);
    QRect box =
        m.boundingRect(QRect(0, 0, 400, 1000), Qt::TextWordWrap, text).adjusted(-3, -2, 3, 2);
    box.moveTopLeft(hintPos_);
    if (box.right() > Width) box.moveRight(Width - 1);
    if (box.bottom() > Height) box.moveBottom(hintPos_.y() - 24);
    painter.fillRect(box, ToQColor(clInfoBk));
    painter.setPen(Qt::black);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setFont(f);
    painter.drawText(box.adjusted(3, 2, -3, -2), Qt::TextWordWrap, text);
}

QImage TForm::RenderImage() {
    QImage img(std::max(1, Width), std::max(1, Height), QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    Render(p);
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
