/*
 * Pure storey rules: probe points in key coordinates, storey matching by key colour, and the
 * two-view choice of the judging key and the verdict.
 */
#include "exercises/forest/StoreyVerdict.h"

#include "document/TitleNumbers.h"

namespace forest {

QPoint OneViewProbe(QPoint corner, int height, QPoint origin) {
    // Corner (120, 80), origin (100, 50) and height 30 give (20, 60).
    return {Clamp32(Wide{corner.x()} - origin.x()),
            Clamp32(Wide{corner.y()} - origin.y() + height)};
}

QPoint TwoViewProbe(QPoint corner, QPoint origin) {
    return {Clamp32(Wide{corner.x()} - origin.x()),
            Clamp32(Wide{corner.y()} - origin.y() + kTwoViewProbeDown)};
}

bool SameStorey(KeyColours colours) {
    return colours.Probe != kInvalidColor && colours.Probe == colours.Reference;
}

int JudgingView(int layer) {
    if (layer < 0 || layer > 2) return 0;
    return layer == 2 ? 2 : 1;
}

std::optional<bool> TwoViewVerdict(int layer, int kind, std::optional<KeyColours> colours) {
    // This is checked before the colours, so a bad layer is wrong even without a key.
    if (JudgingView(layer) == 0) return false;
    if (!colours) return std::nullopt;
    return layer == kind && SameStorey(*colours);
}

} // namespace forest
