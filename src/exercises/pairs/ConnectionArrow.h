#pragma once
// Geometry of the connecting game: which item a point belongs to, and the arrow drawn from an
// item's anchor to the pointer. Pure functions, so the rounding rules can be checked directly.
#include "exercises/pairs/ConnectionFile.h"

#include <QRect>
#include <cstdint>
#include <vector>

// A point belongs to an item when its distance from the anchor, rounded half to even, is at most
// this many pixels.
inline constexpr int kConnectRadius = 62;

// The highest-numbered item (1-based) whose anchor is within the radius of x, y; 0 when none is.
std::int32_t HitConnectItem(const std::vector<ConnectItem>& items, std::int64_t x, std::int64_t y);

struct ArrowPoint {
    std::int64_t X = 0;
    std::int64_t Y = 0;
    bool operator==(const ArrowPoint&) const = default;
};

// The shaft runs from Start to Tip; each barb from Tip to its end, 12 pixels back along the
// shaft and 12 to the side. Points can lie far outside any picture when anchors do.
struct Arrow {
    ArrowPoint Start;
    ArrowPoint Tip;
    ArrowPoint BarbPlus;  // the barb for the shaft angle plus the barb angle
    ArrowPoint BarbMinus; // and minus
};

Arrow ComputeArrow(std::int32_t startX, std::int32_t startY, std::int64_t tipX, std::int64_t tipY);

// The pixels an arrow drawn with a pen of this width can touch (end points included), clipped to
// the rectangle.
QRect ArrowBounds(const Arrow& arrow, int penWidth, const QRect& clip);
