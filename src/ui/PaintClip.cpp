#include "ui/PaintClip.h"

#include <QPainter>
#include <QTransform>

void IntersectClip(QPainter& painter, const QRect& rect) {
    const QTransform t = painter.worldTransform();
    if (t.type() <= QTransform::TxTranslate) {
        painter.setClipRect(rect, Qt::IntersectClip);
        return;
    }
    const QRectF mapped = t.mapRect(QRectF(rect));
    const QRect frame(QPoint(qRound(mapped.left()), qRound(mapped.top())),
                      QPoint(qRound(mapped.right()) - 1, qRound(mapped.bottom()) - 1));
    painter.setWorldTransform(QTransform());
    painter.setClipRect(frame, Qt::IntersectClip);
    painter.setWorldTransform(t);
}
