#pragma once
// The element builders, one per tag family; BuildPage dispatches to them.
#include "page/PageContext.h"

#include <string_view>

// One page element: the tag of its lines and its builder.
struct ElementRow {
    std::string_view tag;
    void (*build)(BuildLine&);
};

void BuildBackground(BuildLine& line);
void BuildPicture(BuildLine& line);
void BuildStoreyKey(BuildLine& line);
void BuildStoreySpecimen(BuildLine& line);
void BuildText(BuildLine& line);
void BuildJustifiedText(BuildLine& line);
void BuildFlash(BuildLine& line);
void BuildPanel(BuildLine& line);
void BuildStartCommand(BuildLine& line);
