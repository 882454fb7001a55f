#pragma once
// The scrolling strip: a picture wider than the visible band between x = 28 and x = 996, the
// texts that travel with it (second name "pruh") and the arrows "leva" and "prava". The strip
// commands and the strip drag both end in PlaceStrip, so both keep the same arrow rules.
struct PlayerContext;
class TControl;
class TImage;

inline constexpr int kStripBandLeft = 28;
inline constexpr int kStripBandRight = 996;

// Puts the moved control (the strip, or what the learner drags as the strip) at newLeft, moves
// the travelling texts by the strip's change of position and shows the arrows while more strip
// lies beyond their side.
void PlaceStrip(PlayerContext& ctx, const TImage& strip, TControl& moved, int newLeft);
