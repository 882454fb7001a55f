#pragma once
// The report of `sibrena --movie-info FILE`: what the player makes of a movie, so that an author
// can see why it looks different here (tags skipped, a script engine needed, damage).
#include <string>
#include <string_view>

namespace movie {

// The report for a movie's bytes; the name heads it. Not-a-movie is reported, not thrown.
std::string MovieInfoText(const std::string& name, std::string_view file);
// "GetURL2" (or "action 0xNN" for a code the file format does not have).
std::string ActionName(int code);

} // namespace movie
