#pragma once
// The bitmap tags: DefineBits (with the movie's JPEGTables), DefineBitsJPEG2 and 3 (JPEG, PNG or
// GIF data, the third with a zlib alpha plane) and DefineBitsLossless 1 and 2. Each gives an
// ARGB32 premultiplied picture, or a null one when the data is unsound or too large.
#include "movie/Movie.h"

#include <string_view>

namespace movie {

// data is the tag body after the character id; tables is the movie's JPEGTables (may be empty).
// pixelBudget is what all bitmaps may still take; a decoded bitmap takes its share.
QImage ReadJpegBitmap(int tagCode, std::string_view data, std::string_view tables,
                      uint64_t& pixelBudget);
QImage ReadLosslessBitmap(int tagCode, std::string_view data, uint64_t& pixelBudget);

} // namespace movie
