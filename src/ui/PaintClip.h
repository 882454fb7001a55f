#pragma once
// Clipping that a scaled painter applies the same way whatever clip is already set.
#include <QRect>

class QPainter;
class QTransform;

// Intersects the painter's clip with a rectangle of its current coordinates. Unscaled this is
// QPainter::setClipRect. Scaled (a window larger than the page, a HiDPI screen), the rectangle's
// edges are rounded to whole frame pixels, so that a partial repaint, which starts from a clip of
// its own, paints exactly the pixels a whole repaint does, and neighbours meet without gaps.
void IntersectClip(QPainter& painter, const QRect& rect);
// The device pixels IntersectClip keeps of a rectangle under a world transform (translation or
// scale): its edges rounded to whole device pixels.
QRect DeviceRect(const QTransform& t, const QRect& rect);
