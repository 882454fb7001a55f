/*
 * Clips in device pixels whenever the transform goes beyond a translation, then restores the
 * transform.
 */
#include "ui/PaintClip.h"

#include <QPainter>
#include <QTransform>

void IntersectClip(QPainter& painter, const QRect& rect) {
    const QTransform t = painter.worldTransform();
    if (t.type() <= QTransform::TxTranslate) {
        painter.setClipRect(rect, Qt::IntersectClip);
        return;
    }
    painter.setWorldTransform(QTransform());
    painter.setClipRect(DeviceRect(t, rect), Qt::IntersectClip);
    painter.setWorldTransform(t);
}

QRect DeviceRect(const QTransform& t, const QRect& rect) {
    const QRectF mapped = t.mapRect(QRectF(rect));
    // Right and bottom are exclusive after mapping, so 1 is taken off each to give QRect's
    // inclusive corner.
    return QRect(QPoint(qRound(mapped.left()), qRound(mapped.top())),
                 QPoint(qRound(mapped.right()) - 1, qRound(mapped.bottom()) - 1));
}
