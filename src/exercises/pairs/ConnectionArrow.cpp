#include "exercises/pairs/ConnectionArrow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The barbs end this far back from the tip and this far to the side of the shaft.
constexpr double kBarb = 12.0;

// Nearest integer, halves to the even neighbour (the default rounding mode).
double RoundHalfEven(double v) {
    return std::nearbyint(v);
}

} // namespace

std::int32_t HitConnectItem(const std::vector<ConnectItem>& items, std::int64_t x, std::int64_t y) {
    for (std::size_t k = items.size(); k > 0; --k) {
        const double dx = static_cast<double>(x - items[k - 1].X);
        const double dy = static_cast<double>(y - items[k - 1].Y);
        if (RoundHalfEven(std::sqrt(dx * dx + dy * dy)) <= kConnectRadius)
            return static_cast<std::int32_t>(k);
    }
    return 0;
}

Arrow ComputeArrow(std::int32_t startX, std::int32_t startY, std::int64_t tipX, std::int64_t tipY) {
    const std::int64_t dx = tipX - startX;
    const std::int64_t dy = tipY - startY;
    const double d = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    const double length = std::sqrt((d - kBarb) * (d - kBarb) + kBarb * kBarb);
    const double spread = length == 0 ? 0 : std::asin(kBarb / length);
    const double shaft = dx == 0 ? std::numbers::pi / 2 : std::atan(static_cast<double>(dy) / dx);
    // The angle only gives the shaft's line; these signs point the barbs back towards the start.
    const int gx = dx < 0 ? 1 : -1;
    const int gy = dx == 0 && dy < 0 ? -gx : gx;
    auto barbEnd = [&](double angle) {
        return ArrowPoint{
            startX - static_cast<std::int64_t>(RoundHalfEven(std::cos(angle) * length)) * gx,
            startY - static_cast<std::int64_t>(RoundHalfEven(std::sin(angle) * length)) * gy};
    };
    return {{startX, startY}, {tipX, tipY}, barbEnd(shaft + spread), barbEnd(shaft - spread)};
}

QRect ArrowBounds(const Arrow& arrow, int penWidth, const QRect& clip) {
    const ArrowPoint points[] = {arrow.Start, arrow.Tip, arrow.BarbPlus, arrow.BarbMinus};
    std::int64_t left = points[0].X, right = left, top = points[0].Y, bottom = top;
    for (const ArrowPoint& p : points) {
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        top = std::min(top, p.Y);
        bottom = std::max(bottom, p.Y);
    }
    // A wide pen covers w / 2 pixels before a point and the rest after it.
    const int w = std::max(1, penWidth);
    const std::int64_t before = w / 2, after = w - before - 1;
    auto limit = [](std::int64_t v, int low, int high) {
        return static_cast<int>(std::clamp<std::int64_t>(v, low, high));
    };
    // Limit to just outside the clip first, so the rectangle fits in int.
    const int x0 = limit(left - before, clip.left() - 1, clip.right() + 1);
    const int x1 = limit(right + after, clip.left() - 1, clip.right() + 1);
    const int y0 = limit(top - before, clip.top() - 1, clip.bottom() + 1);
    const int y1 = limit(bottom + after, clip.top() - 1, clip.bottom() + 1);
    return QRect(QPoint(x0, y0), QPoint(x1, y1)).intersected(clip);
}
