#pragma once
// Buttons, arrows, window controls and icons shared by the pages.
#include "TitleDir.h"

void WriteControls(const TitleDir& title);
