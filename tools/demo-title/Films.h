#pragma once
// The demo's Flash movies, drawn as real animations with the movie writer of the player's
// engine: media/film.swf (the river from its spring to the floodplain, with the chapter labels
// appearing at the frames the film page's buttons jump to) and media/kapka.swf (a falling drop).
#include "TitleDir.h"

void WriteFilms(const TitleDir& title);
