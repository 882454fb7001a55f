#pragma once
// The floodplain's verdict from key colours. Pure: the room reads the key colours at the probes
// and at the reference points and marks what comes out.
#include "document/NumberList.h"
#include "ui/TCanvas.h" // TColor, kInvalidColor

#include <QPoint>
#include <array>
#include <span>
#include <vector>

namespace floodplain {

// The probes lie this far above, below, left and right of a specimen's centre.
constexpr int kProbeReach = 5;

// The four probes of a specimen at corner with that size: above, below, left and right of its
// centre (left + width div 2, top + height div 2), clamped to 32 bits.
std::array<QPoint, 4> Probes(QPoint corner, int width, int height);
// The reference points of a specimen: the complete pairs of its `spravne`.
std::vector<QPoint> ReferencePoints(const NumberList& spravne);
// Right when the key colour at one of the probes equals the key colour at one of the reference
// points; kInvalidColor (outside the key) matches nothing.
bool ProbesMatch(std::span<const TColor> atProbes, std::span<const TColor> atReferences);

} // namespace floodplain
