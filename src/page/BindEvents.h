#pragma once
// Attaches the main window's handlers to a page object according to its line's event and look
// attributes; sets its hint, its cursor, and makes it draggable where asked. The object must
// already carry its line number as Tag.
#include <cstdint>
#include <string>

class Taplikace;
class TControl;

void BindEvents(Taplikace& doc, TControl& object, std::int32_t n);

// The hint texts of the stay-on-top switch.
std::string StayOnTopHint(bool onTop);
