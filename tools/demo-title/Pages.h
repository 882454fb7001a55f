#pragma once
// The pictures of the demo's pages, one writer per group. Positions and sizes here match the
// lines of demo/media/defin1.htm that use the pictures; change both together.
#include "TitleDir.h"

class QPainter;

void WriteBackgrounds(const TitleDir& title);    // obr/pozadi: one background per page
void WriteSpringWell(const TitleDir& title);     // obr/pramen: the fill series of the spring page
void WriteCreatures(const TitleDir& title);      // animals: still, animated and layer specimens
void WriteLandscapes(const TitleDir& title);     // gallery, panorama, layers, waterfall, close-ups
void WriteDiagrams(const TitleDir& title);       // the meander diagram
void WriteQuizzes(const TitleDir& title);        // the team game and the tree quiz
void WriteForestStoreys(const TitleDir& title);  // obr/les: forest storeys, views, magnifier
void WritePhotoGames(const TitleDir& title);     // hry: photographs and icons of the photo games
void WriteFoodWeb(const TitleDir& title);        // obr/sit: the food web and its connections
void WriteRiverExercises(const TitleDir& title); // obr/cviceni: the placement exercises

// The title and navigation bands of a content page's background (Backgrounds.cpp).
void DrawPageBands(QPainter& painter);

inline void WritePages(const TitleDir& title) {
    WriteBackgrounds(title);
    WriteSpringWell(title);
    WriteCreatures(title);
    WriteLandscapes(title);
    WriteDiagrams(title);
    WriteQuizzes(title);
    WriteForestStoreys(title);
    WritePhotoGames(title);
    WriteFoodWeb(title);
    WriteRiverExercises(title);
}
