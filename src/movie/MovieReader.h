#pragma once
// Reads a whole Flash movie into its dictionary and timelines. Every length, count and bit field
// is checked against the bytes that remain: a damaged movie is read as far as it is sound, and
// what broke off is named in Movie::Problems. Costs are bounded by Limits (see docs/movies.md).
#include "movie/Movie.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace movie {

// Nothing when the bytes are not a movie (wrong signature, header cut short).
std::shared_ptr<const Movie> ReadMovie(std::string_view file, const Limits& limits = {});

// The bytes of a movie file, at most limits.MaxFileBytes of them; nothing when it cannot be read.
std::optional<std::string> ReadMovieFile(const std::string& path, const Limits& limits = {});

} // namespace movie
