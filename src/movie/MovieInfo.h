#pragma once
// The report of `sibrena --movie-info FILE`: what the player makes of a movie, so that an author
// can see why it looks different here (tags skipped, a script engine needed, damage).
#include <string>
#include <string_view>

namespace movie {

// The report for a movie's bytes; the name heads it. Not-a-movie is reported, not thrown.
std::string MovieInfoText(const std::string& name, std::string_view file);
// "action 0x8E": an action code as the report names it.
std::string ActionName(int code);

} // namespace movie
