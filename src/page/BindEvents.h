#pragma once
// Attaches the named handlers to a page object according to its line's event and look
// attributes; sets its hint, its cursor, and makes it draggable where asked. The object must
// already carry its line number as Tag.
#include <cstdint>
#include <string>

struct PlayerContext;
class TControl;

void BindEvents(PlayerContext& ctx, TControl& object, std::int32_t n);

// The hint texts of the stay-on-top switch.
std::string StayOnTopHint(bool onTop);
