#pragma once
// Buttons, arrows, window controls and icons shared by the pages.
#include "TitleDir.h"

void WriteControls(const TitleDir& title);

// The stay-on-top button, also drawn into the title band of the content pages' backgrounds.
QImage PinButton();
