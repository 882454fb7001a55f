#pragma once
// The pictures of the demo's pages, one writer per group. Positions and sizes here match the
// lines of demo/media/defin1.htm that use the pictures; change both together.
#include "TitleDir.h"

void WriteBackgrounds(const TitleDir& title); // obr/pozadi: one background per page
void WriteSpringWell(const TitleDir& title);  // obr/pramen: the fill series of the spring page
void WriteCreatures(const TitleDir& title);   // animals: still, animated and layer specimens
void WriteLandscapes(const TitleDir& title);  // gallery, panorama, layers, waterfall, close-ups
void WriteDiagrams(const TitleDir& title);    // the meander diagram
void WriteFoodWeb(const TitleDir& title);     // obr/sit: the food web and its connections

inline void WritePages(const TitleDir& title) {
    WriteBackgrounds(title);
    WriteSpringWell(title);
    WriteCreatures(title);
    WriteLandscapes(title);
    WriteDiagrams(title);
    WriteFoodWeb(title);
}
