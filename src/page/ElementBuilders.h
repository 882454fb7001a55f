#pragma once
// The element builders, one per tag family; BuildPage dispatches to them.
#include "page/PageContext.h"

void BuildBackground(BuildLine& line);
void BuildPicture(BuildLine& line);
void BuildStoreyKey(BuildLine& line);
void BuildStoreySpecimen(BuildLine& line);
void BuildText(BuildLine& line);
void BuildJustifiedText(BuildLine& line);
void BuildFlash(BuildLine& line);
void BuildPanel(BuildLine& line);
void BuildStartCommand(BuildLine& line);
