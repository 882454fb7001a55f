/*
 * Keeps each control in its parent's children list, whose order is stacking order with the last
 * entry painted on top, and asks the parent to repaint the control's bounds around each move.
 * Changed parts accumulate until the form takes them, and the mouse hooks just forward to the
 * assigned handlers.
 */
#include "ui/TControl.h"

#include "ui/TWinControl.h"

#include <algorithm>

const char* CursorName(TCursor c) {
    switch (c) {
    case TCursor::crHandPoint:
        return "hand";
    case TCursor::crHourGlass:
        return "hourglass";
    default:
        return "default";
    }
}

TControl::TControl() = default;

TControl::~TControl() {
    SetParent(nullptr);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    // Stacking changes are not visible in a control's own state; repaint both places.
    Invalidate();
    if (parent_) {
        // A control is among its siblings once; pages free their controls oldest first, so the
        // search from the front ends early.
        auto& siblings = parent_->children_;
        if (auto it = std::find(siblings.begin(), siblings.end(), this); it != siblings.end())
            siblings.erase(it);
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Invalidate();
}

void TControl::BringToFront() {
    if (!parent_) return;
    // Builders bring every new control to the front, where it already is: search from the back.
    auto& siblings = parent_->children_;
    const auto found = std::find(siblings.rbegin(), siblings.rend(), this);
    // Not a child, or already last: nothing moves and nothing is repainted.
    if (found == siblings.rend() || found == siblings.rbegin()) return;
    // std::next(found).base() is the forward iterator of the same element, so this erase removes
    // exactly this control before it is appended.
    siblings.erase(std::next(found).base());
    siblings.push_back(this);
    Invalidate();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

QPoint TControl::ClientOrigin() const {
    QPoint p(0, 0);
    // Adds each level's clamped position up to the parentless top control: a label at (5,7) in a
    // panel at (10,20) on the form gives (15,27).
    for (const TControl* c = this; c && c->parent_; c = c->parent_)
        p += c->Position();
    return p;
}

void TControl::Describe(QJsonObject&) const {}

std::int64_t TControl::NextPaintChangeMs(std::int64_t nowMs) const {
    return IsAnimating() ? nowMs + 40 : -1;
}

void TControl::InvalidatePart(const QRect& clientArea) {
    // Parts outside the client rectangle are dropped; calls unite into one bounding box, so
    // (0,0,10x10) and (20,0,10x10) become (0,0,30x10).
    const QRect part = clientArea.intersected(ClientRect());
    if (part.isEmpty()) return;
    changedPart_ = changedPart_ ? changedPart_->united(part) : part;
}

std::vector<QRect> TControl::TakeChangedParts() {
    std::vector<QRect> parts;
    // std::exchange clears the stored part, so each part is handed out once.
    if (const std::optional<QRect> part = std::exchange(changedPart_, std::nullopt))
        parts.push_back(*part);
    return parts;
}

void TControl::Invalidate() {
    if (parent_ && Visible) parent_->InvalidateArea(BoundsRect());
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}
void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}
void TControl::Click() {
    if (OnClick) OnClick(this);
}
void TControl::MouseEnter() {
    if (OnMouseEnter) OnMouseEnter(this);
}
void TControl::MouseLeave() {
    if (OnMouseLeave) OnMouseLeave(this);
}
