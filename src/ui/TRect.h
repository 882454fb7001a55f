#pragma once
// A rectangle given by its edges; Right and Bottom are exclusive, as in the classic API.
#include <QRect>

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
};

inline TRect Rect(int left, int top, int right, int bottom) {
    return {left, top, right, bottom};
}
