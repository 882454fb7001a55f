#include "ui/TWinControl.h"

#include "ui/PaintClip.h"

#include <QPainter>
#include <algorithm>

namespace {
// The window area of the partial repaint in progress, or none for a whole repaint.
const QRegion* g_paintArea = nullptr;
} // namespace

TWinControl::PaintArea::PaintArea(const QRegion& windowArea) : previous_(g_paintArea) {
    g_paintArea = &windowArea;
}

TWinControl::PaintArea::~PaintArea() {
    g_paintArea = previous_;
}

void TWinControl::InvalidateArea(const QRect& clientRect) {
    const QRect r = clientRect.intersected(ClientRect());
    if (r.isEmpty() || !Visible || !Parent()) return;
    Parent()->InvalidateArea(r.translated(Position()));
}

TWinControl::~TWinControl() {
    // Children belong to their owner (the form or the page registry), not to their parent:
    // they are only detached here, so no one is left holding a freed child.
    for (TControl* child : std::vector<TControl*>(children_))
        child->SetParent(nullptr);
}

std::vector<TControl*> TWinControl::StackingOrder() const {
    std::vector<TControl*> order;
    order.reserve(children_.size());
    for (TControl* c : children_) {
        if (!c->IsWindowed()) order.push_back(c);
    }
    for (TControl* c : children_) {
        if (c->IsWindowed()) order.push_back(c);
    }
    return order;
}

int TWinControl::ZIndexOf(const TControl* child) const {
    const auto order = StackingOrder();
    auto it = std::find(order.begin(), order.end(), child);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

void TWinControl::Paint(QPainter& painter) {
    PaintBackground(painter);
    PaintChildren(painter);
}

void TWinControl::PaintBackground(QPainter& painter) {
    painter.fillRect(ClientRect(), ToQColor(Color));
}

void TWinControl::PaintChildren(QPainter& painter) {
    // The paint area is in client pixels; a scaled painter's offset is in frame pixels.
    const QTransform& t = painter.worldTransform();
    const QPoint origin(qRound(t.dx() / t.m11()), qRound(t.dy() / t.m22()));
    for (TControl* child : StackingOrder()) {
        if (!child->Visible || child->Width <= 0 || child->Height <= 0) continue;
        if (g_paintArea && !g_paintArea->intersects(child->BoundsRect().translated(origin)))
            continue;
        painter.save();
        painter.translate(child->Position());
        IntersectClip(painter, child->ClientRect());
        child->Paint(painter);
        painter.restore();
    }
}

TControl* TWinControl::ControlAtPoint(QPoint p) {
    const auto order = StackingOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        TControl* c = *it;
        if (!c->Visible || !c->Enabled || !c->BoundsRect().contains(p)) continue;
        if (auto* win = dynamic_cast<TWinControl*>(c)) {
            if (TControl* inner = win->ControlAtPoint(p - c->Position())) return inner;
        }
        return c;
    }
    return nullptr;
}
