/*
 * Sets the page's offset and scale in the window and maps points and rectangles between window and
 * page pixels with them; the free functions choose that scale from the page and the free space.
 */
#include "PageView.h"

#include <algorithm>
#include <cmath>

PageView::PageView(QSize page, QSize window, double scale) : page_(page), scale_(scale) {
    // Whole window pixels, so that a page drawn at 1:1 lands on pixel boundaries.
    offset_ = QPointF(std::floor((window.width() - page.width() * scale) / 2),
                      std::floor((window.height() - page.height() * scale) / 2));
    offset_ = QPointF(std::max(0.0, offset_.x()), std::max(0.0, offset_.y()));
}

QPoint PageView::ToPage(QPointF windowPoint) const {
    const QPointF p = (windowPoint - offset_) / scale_;
    return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

QRect PageView::ToWindow(const QRect& pageRect) const {
    const QRectF r(offset_ + QPointF(pageRect.topLeft()) * scale_,
                   QSizeF(pageRect.size()) * scale_);
    return r.toAlignedRect();
}

double FitScale(QSize page, QSize space) {
    if (page.isEmpty() || space.isEmpty()) return 1.0;
    return std::min(double(space.width()) / page.width(), double(space.height()) / page.height());
}

double WindowScale(QSize page, QSize available, std::optional<double> asked, bool fit) {
    const double fitting = FitScale(page, available);
    // A 1024 x 768 page in a 1600 x 900 free area fits at min(1.5625, 1.171875) = 1.171875, so an
    // asked 2 shrinks to that; an empty free area keeps the asked factor as it is.
    if (asked) return available.isEmpty() ? *asked : std::min(*asked, fitting);
    if (fit) return fitting;
    return std::min(1.0, fitting);
}
