#pragma once
// Where the river drops are judged. Pure: the room reads the pictures' places and paints the
// answers as these say.
#include <QPoint>
#include <string_view>

namespace river {

// The three columns of the upper course: fixed areas of the page, a to c from the left.
constexpr int kColumnTop = 139;
constexpr int kColumnLeftA = 165;
constexpr int kColumnLeftB = 395;
constexpr int kColumnLeftC = 625;
constexpr int kColumnWidth = 230;
constexpr int kColumnHeight = 266;

// The left edge of the column a picture belongs to (its `spravne`: "b", "c", anything else a).
int ColumnLeft(std::string_view column);
// A picture of the upper course is right when its centre lies in its column, edges included.
bool InUpperColumn(QPoint centre, std::string_view column);
// The point of a spring picture at corner that is probed against the wanted target's area: the
// wanted target's half size (w, h) from the corner, clamped to 32 bits.
QPoint SpringProbe(QPoint corner, int w, int h);
// The point of a continent label that points at its continent: the middle of its right edge.
QPoint LabelProbe(QPoint corner, int width, int height);

} // namespace river
