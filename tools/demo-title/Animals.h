#pragma once
// Animals of the river as simple drawings. Each fills the given box (keeping its proportions,
// centred) and faces right. `phase` (0 to 1) moves the parts that animate: a fin, a wing, a bob.
#include <QPainter>
#include <QRectF>

namespace animals {

void Trout(QPainter& painter, const QRectF& box, double phase = 0);
void Crayfish(QPainter& painter, const QRectF& box);
void Otter(QPainter& painter, const QRectF& box);
void Kingfisher(QPainter& painter, const QRectF& box);
void Heron(QPainter& painter, const QRectF& box);
void Beaver(QPainter& painter, const QRectF& box);
void Frog(QPainter& painter, const QRectF& box);
void Dragonfly(QPainter& painter, const QRectF& box, double phase = 0);
void Dipper(QPainter& painter, const QRectF& box, double phase = 0);
void Duck(QPainter& painter, const QRectF& box);
void Mussel(QPainter& painter, const QRectF& box);

} // namespace animals
