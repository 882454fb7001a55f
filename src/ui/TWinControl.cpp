#include "ui/TWinControl.h"

#include "ui/PaintClip.h"

#include <QPainter>
#include <algorithm>

namespace {
// The window area of the repaint in progress in client pixels, and the frame pixels a partial
// repaint repaints; none outside the form's repaints.
const QRegion* g_paintArea = nullptr;
const QRegion* g_deviceArea = nullptr;
} // namespace

TWinControl::PaintArea::PaintArea(const QRegion& windowArea, const QRegion* partialDeviceArea)
    : previous_(g_paintArea), previousDevice_(g_deviceArea) {
    g_paintArea = &windowArea;
    g_deviceArea = partialDeviceArea;
}

TWinControl::PaintArea::~PaintArea() {
    g_paintArea = previous_;
    g_deviceArea = previousDevice_;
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
    const QTransform t = painter.worldTransform();
    const QPoint origin(qRound(t.dx() / t.m11()), qRound(t.dy() / t.m22()));
    struct Shown {
        TControl* control;
        QRect device; // the device pixels it paints, for opaque ones
    };
    std::vector<Shown> shown;
    std::vector<std::size_t> opaque; // indices into shown, bottom to top
    for (TControl* child : StackingOrder()) {
        if (!child->Visible || child->Width <= 0 || child->Height <= 0) continue;
        if (g_paintArea && !g_paintArea->intersects(child->BoundsRect().translated(origin)))
            continue;
        shown.push_back({child, QRect()});
        if (g_deviceArea && child->PaintsOpaque()) {
            shown.back().device = DeviceRect(t, child->BoundsRect());
            opaque.push_back(shown.size() - 1);
        }
    }
    // In a partial repaint, what an opaque sibling above covers is not painted: the siblings
    // paint over every pixel they cover, so the frame comes out the same. A control wholly under
    // such siblings within the repainted area is skipped, one partly under them is clipped to
    // what stays in view (a moving picture repaints little of what lies under it). A whole
    // repaint paints every control: there a clip of many rectangles costs Qt more than the
    // pixels it saves.
    auto firstAbove = opaque.begin();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        TControl* child = shown[i].control;
        while (firstAbove != opaque.end() && *firstAbove <= i)
            ++firstAbove;
        QRegion inView;
        bool covered = false;
        if (firstAbove != opaque.end()) {
            const QRect device =
                shown[i].device.isNull() ? DeviceRect(t, child->BoundsRect()) : shown[i].device;
            for (auto it = firstAbove; it != opaque.end(); ++it) {
                const QRect& above = shown[*it].device;
                if (!above.intersects(device)) continue;
                if (!covered) inView = g_deviceArea->intersected(device);
                covered = true;
                inView -= above;
                if (inView.isEmpty()) break;
            }
        }
        if (covered && inView.isEmpty()) continue;
        painter.save();
        if (covered) {
            painter.setWorldTransform(QTransform());
            if (inView.rectCount() == 1)
                painter.setClipRect(inView.boundingRect(), Qt::IntersectClip);
            else
                painter.setClipRegion(inView, Qt::IntersectClip);
            painter.setWorldTransform(t);
        }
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
