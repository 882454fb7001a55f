#pragma once
// DefineShape 1 to 4: style arrays and shape records into paths per style. Fills follow the
// two-sided edge model: each edge bounds the fill on its left (FillStyle0) and the one on its
// right (FillStyle1), so the edges of one fill are joined end to start into closed outlines,
// whichever tool drew them and in whatever order.
#include "movie/Movie.h"
#include "movie/SwfStream.h"

namespace movie {

// version is 1 to 4 (DefineShape, DefineShape2, ...). Reads after the character id. A record
// cut short ends the shape with what was read before it.
Shape ReadShape(SwfStream& in, int version);

// The fill style and line style arrays (shared with the morph of new styles inside a shape).
std::vector<FillStyle> ReadFillStyles(SwfStream& in, int version);
std::vector<LineStyle> ReadLineStyles(SwfStream& in, int version);

// DefineMorphShape (version 1) and DefineMorphShape2 (2), after the character id. Edges past
// the shorter of the start and end edge lists are left out.
MorphShape ReadMorphShape(SwfStream& in, int version);
// The tween drawn at t (0 the start, 1 the end): every point, colour, width and gradient
// interpolated in a straight line.
Shape MorphAt(const MorphShape& morph, double t);

// A glyph's outline: a shape without style arrays whose edges bound fill 1.
QPainterPath ReadGlyph(SwfStream& in);

} // namespace movie
