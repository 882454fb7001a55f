/*
 * Geometry for the river drops: the column areas of the upper course and the probe points of
 * dragged pictures, with sums widened and clamped to 32 bits.
 */
#include "exercises/river/DropRules.h"

#include "document/TitleNumbers.h"
#include "exercises/PlacementSupport.h"

namespace river {

int ColumnLeft(std::string_view column) {
    if (column == "b") return kColumnLeftB;
    if (column == "c") return kColumnLeftC;
    return kColumnLeftA;
}

bool InUpperColumn(QPoint centre, std::string_view column) {
    return InsideArea(centre, ColumnLeft(column), kColumnTop, kColumnWidth, kColumnHeight);
}

QPoint SpringProbe(QPoint corner, int w, int h) {
    // Example: corner 100, 200 with size 40, 30 gives probe 120, 215.
    return {Clamp32(Wide{corner.x()} + w / 2), Clamp32(Wide{corner.y()} + h / 2)};
}

QPoint LabelProbe(QPoint corner, int width, int height) {
    return {Clamp32(Wide{corner.x()} + width), Clamp32(Wide{corner.y()} + height / 2)};
}

} // namespace river
