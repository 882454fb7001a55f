#pragma once
// The forest storeys' verdicts from key colours. Pure: the room reads the specimen's place, the
// key colours under its probe and at its reference point, and marks what comes out.
#include "ui/TCanvas.h" // TColor, kInvalidColor

#include <QPoint>
#include <optional>

namespace forest {

// The two-view probe lies this far below the specimen's top-left corner.
constexpr int kTwoViewProbeDown = 12;

// Where a specimen is probed, in key coordinates: the forest picture's corner is the key's
// origin. One view probes the bottom-left corner, two views a point below the top-left corner.
QPoint OneViewProbe(QPoint corner, int height, QPoint origin);
QPoint TwoViewProbe(QPoint corner, QPoint origin);

// The key colour under the probe and at the reference point; kInvalidColor outside the key.
struct KeyColours {
    TColor Probe = kInvalidColor;
    TColor Reference = kInvalidColor;
};
// Both points in the same storey. A point outside the key lies in no storey, so two such points
// do not match either.
bool SameStorey(KeyColours colours);

// The view whose key judges a two-view specimen dropped in `layer`: 2 for layer 2, 1 for layers 0
// and 1, and 0 for a layer outside 0..2, which names no view.
int JudgingView(int layer);
// The two-view verdict of a specimen dropped in `layer` that belongs to view `kind`; colours are
// read on the key of JudgingView(layer), nullopt when that key is missing (no verdict then). A
// layer that names no view is wrong without a key.
std::optional<bool> TwoViewVerdict(int layer, int kind, std::optional<KeyColours> colours);

} // namespace forest
