#include "ui/TWinControl.h"

#include "ui/PaintClip.h"

#include <QPainter>
#include <algorithm>

namespace {
// The window area of the repaint in progress in client pixels, and the frame pixels a partial
// repaint repaints; none outside the form's repaints.
const QRegion* g_paintArea = nullptr;
const QRegion* g_deviceArea = nullptr;

// The rows of an area, each from a left edge to the area's last pixel in that row, in at most a
// few rectangles: a scaled picture painted under such a clip starts every row it paints where a
// whole paint starts it, and so gives the same pixels.
std::vector<QRect> RowsFromLeft(const QRegion& area, int left) {
    std::vector<QRect> rows;
    for (const QRect& r : area) { // banded: rectangles of a band share top and bottom
        if (!rows.empty() && rows.back().top() == r.top())
            rows.back().setRight(std::max(rows.back().right(), r.right()));
        else
            rows.push_back(QRect(QPoint(left, r.top()), QPoint(r.right(), r.bottom())));
    }
    // Each rectangle is one more paint: merge the neighbours whose union adds least area. What a
    // union adds lies under opaque controls that paint over it.
    constexpr std::size_t kMaxRects = 4;
    while (rows.size() > kMaxRects) {
        std::size_t best = 0;
        long long bestAdded = -1;
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            const QRect u = rows[i] | rows[i + 1];
            const long long added = 1LL * u.width() * u.height() -
                                    1LL * rows[i].width() * rows[i].height() -
                                    1LL * rows[i + 1].width() * rows[i + 1].height();
            if (bestAdded < 0 || added < bestAdded) {
                best = i;
                bestAdded = added;
            }
        }
        rows[best] |= rows[best + 1];
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(best) + 1);
    }
    return rows;
}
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
    // A whole scaled repaint leaves out of a picture the rows under opaque controls above it: a
    // smooth rescale costs most of such a paint, and most pictures of a crowded page lie partly
    // under others. Other controls are painted whole there (see below).
    const bool wholeScaled = !g_deviceArea && t.type() == QTransform::TxScale;
    for (TControl* child : StackingOrder()) {
        if (!child->Visible || child->Width <= 0 || child->Height <= 0) continue;
        if (g_paintArea && !g_paintArea->intersects(child->BoundsRect().translated(origin)))
            continue;
        shown.push_back({child, QRect()});
        if ((g_deviceArea || wholeScaled) && child->PaintsOpaque()) {
            shown.back().device = DeviceRect(t, child->BoundsRect());
            opaque.push_back(shown.size() - 1);
        }
    }
    // In a partial repaint, what an opaque sibling above covers is not painted: the siblings
    // paint over every pixel they cover, so the frame comes out the same. A control wholly under
    // such siblings within the repainted area is skipped, one partly under them is clipped to
    // what stays in view (a moving picture repaints little of what lies under it). A whole
    // repaint paints other controls whole: there a clip of many rectangles costs Qt more than
    // the pixels it saves. Scaled, it paints a picture partly under such siblings in a few
    // rectangles of rows from its left edge (a clip that cuts rows short at the left would
    // change how Qt rescales them), and skips one wholly under them.
    auto firstAbove = opaque.begin();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        TControl* child = shown[i].control;
        while (firstAbove != opaque.end() && *firstAbove <= i)
            ++firstAbove;
        QRegion inView;
        bool covered = false;
        const bool rowsOnly = !g_deviceArea;
        QRect device;
        if (firstAbove != opaque.end() && (!rowsOnly || child->PaintsScaledPicture())) {
            device =
                shown[i].device.isNull() ? DeviceRect(t, child->BoundsRect()) : shown[i].device;
            for (auto it = firstAbove; it != opaque.end(); ++it) {
                const QRect& above = shown[*it].device;
                if (!above.intersects(device)) continue;
                if (!covered)
                    inView = rowsOnly ? QRegion(device) : g_deviceArea->intersected(device);
                covered = true;
                inView -= above;
                if (inView.isEmpty()) break;
            }
        }
        if (covered && inView.isEmpty()) continue;
        // Paints the child, clipped to frame pixels when given.
        const auto paint = [&](const QRegion* clip) {
            painter.save();
            if (clip) {
                painter.setWorldTransform(QTransform());
                if (clip->rectCount() == 1)
                    painter.setClipRect(clip->boundingRect(), Qt::IntersectClip);
                else
                    painter.setClipRegion(*clip, Qt::IntersectClip);
                painter.setWorldTransform(t);
            }
            painter.translate(child->Position());
            IntersectClip(painter, child->ClientRect());
            child->Paint(painter);
            painter.restore();
        };
        if (covered && rowsOnly) {
            // Each row from the picture's left edge, as a whole paint starts it.
            for (const QRect& rows : RowsFromLeft(inView, device.left())) {
                const QRegion clip(rows);
                paint(&clip);
            }
            continue;
        }
        paint(covered ? &inView : nullptr);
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
