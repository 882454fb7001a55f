#pragma once
// A rectangle given by its edges; Right and Bottom are exclusive, as in the classic API.
#include <QRect>
#include <algorithm>
#include <cstdint>

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    // Edges may lie anywhere in 32 bits: the sizes are worked out wide and wrap like the edges.
    int Width() const { return static_cast<int>(std::int64_t{Right} - Left); }
    int Height() const { return static_cast<int>(std::int64_t{Bottom} - Top); }
    // Edges past +-2^29 are pulled in to it; no picture reaches that far, so nothing drawn
    // changes, and Qt's own arithmetic on the rectangle stays within its range.
    QRect ToQRect() const {
        const int l = Near(Left), t = Near(Top);
        return QRect(l, t, Near(Right) - l, Near(Bottom) - t);
    }
    static int Near(int v) {
        constexpr int kFar = 1 << 29;
        return std::clamp(v, -kFar, kFar);
    }
};

inline TRect Rect(int left, int top, int right, int bottom) {
    return {left, top, right, bottom};
}
