#pragma once
// The first step of reading a movie: the 8-byte signature block and the body after it, inflated
// for "CWS" (zlib) and "ZWS" (LZMA) movies. The body is capped by the limits and by what the
// header declares; a stream that breaks off gives what came before the break.
#include "movie/Movie.h"

#include <optional>
#include <string>
#include <string_view>

namespace movie {

struct UnpackedMovie {
    char Compression = 'F';
    int Version = 0;
    uint32_t DeclaredLength = 0;
    std::string Body;    // everything after the 8-byte signature block
    std::string Problem; // why the body is shorter than declared, when it is
};

// Nothing when the bytes are not a movie at all. maxBody caps the body (it is also capped by
// limits.MaxMovieBytes).
std::optional<UnpackedMovie> Unpack(std::string_view file, const Limits& limits,
                                    size_t maxBody = SIZE_MAX);

// Inflates a zlib stream into at most cap bytes; problem says why it stopped early, if it did.
std::string Inflate(std::string_view data, size_t cap, std::string& problem);

} // namespace movie
