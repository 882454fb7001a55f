/*
 * Floodplain verdict geometry: four probes around a specimen's centre, reference points from its
 * `spravne` pairs, and a check whether any valid probe colour is among the reference colours.
 */
#include "exercises/floodplain/FloodplainProbes.h"

#include "document/TitleNumbers.h"

#include <algorithm>

namespace floodplain {

std::array<QPoint, 4> Probes(QPoint corner, int width, int height) {
    // Integer halving: corner (10, 20), width 31, height 40 give centre (25, 40) and probes (25,
    // 35), (25, 45), (20, 40), (30, 40).
    const Wide cx = Wide{corner.x()} + width / 2;
    const Wide cy = Wide{corner.y()} + height / 2;
    const auto at = [&](int dx, int dy) { return QPoint(Clamp32(cx + dx), Clamp32(cy + dy)); };
    return {at(0, -kProbeReach), at(0, kProbeReach), at(-kProbeReach, 0), at(kProbeReach, 0)};
}

std::vector<QPoint> ReferencePoints(const NumberList& spravne) {
    std::vector<QPoint> points;
    // A count above kMaxValues is capped, and an odd last value is dropped.
    const int pairs = std::min(spravne.count, NumberList::kMaxValues) / 2;
    for (int k = 0; k < pairs; ++k)
        points.emplace_back(spravne.values[2 * k], spravne.values[2 * k + 1]);
    return points;
}

bool ProbesMatch(std::span<const TColor> atProbes, std::span<const TColor> atReferences) {
    for (const TColor seen : atProbes) {
        if (seen == kInvalidColor) continue;
        if (std::ranges::find(atReferences, seen) != atReferences.end()) return true;
    }
    return false;
}

} // namespace floodplain
