#pragma once
// Landscapes along the river, each drawn to fill the given area at any size and proportion.
#include "Paint.h"

namespace scenes {

void Spring(QPainter& painter, const QRectF& area, paint::Random& random);
void MountainStream(QPainter& painter, const QRectF& area, paint::Random& random);
void Waterfall(QPainter& painter, const QRectF& area, paint::Random& random);
void Meander(QPainter& painter, const QRectF& area, paint::Random& random);
void Weir(QPainter& painter, const QRectF& area, paint::Random& random);
void Lowland(QPainter& painter, const QRectF& area, paint::Random& random);
void Flood(QPainter& painter, const QRectF& area, paint::Random& random);
void Floodplain(QPainter& painter, const QRectF& area, paint::Random& random);
// The whole river from the mountains to the forest, for the title page.
void Journey(QPainter& painter, const QRectF& area, paint::Random& random);
// Calm water with reeds at the sides, behind pages that are mostly text.
void Waterside(QPainter& painter, const QRectF& area, paint::Random& random);
// The same stretch of river above the surface and below it.
void AboveSurface(QPainter& painter, const QRectF& area, paint::Random& random);
void BelowSurface(QPainter& painter, const QRectF& area, paint::Random& random);
// A long strip of the river's course for the scrolling panorama. Its places lie at fixed
// shares of the width: the spring at 0.05, the stream 0.17, the waterfall 0.29, the meander
// 0.42, the weir and mill 0.56, the town 0.67, the fields 0.78, the floodplain forest 0.92.
void Panorama(QPainter& painter, const QRectF& area, paint::Random& random);

} // namespace scenes
