#pragma once
// The builders of the forest storeys' page elements.
#include "page/PageContext.h"

#include <string_view>

// The arrow picture of a specimen, "#" standing for its sipka.
inline constexpr std::string_view kArrowPicture = "buffer:dolnitok/sip#.gif";

// <lesnipatra: the colour key of a one-view page; its corner is where specimen positions count
// from (kept in the line's state slots 2 and 3).
void BuildStoreyKey(BuildLine& line);
// <zastupcepatra: a specimen with its kind (druh), its view (vrstva) and its arrow picture.
void BuildStoreySpecimen(BuildLine& line);
