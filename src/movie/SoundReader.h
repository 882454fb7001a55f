#pragma once
// The sound tags of a movie: DefineSound, StartSound and SoundStreamHead/SoundStreamHead2. Each
// reads one tag's body, bounds-checked; a damaged tag gives nothing.
#include "movie/Sound.h"

#include <optional>
#include <string_view>

namespace movie {

// DefineSound: the character id and the sound (its bytes copied).
std::optional<std::pair<uint16_t, Sound>> ReadDefineSound(std::string_view body);
std::optional<StartSoundTag> ReadStartSound(std::string_view body);
std::optional<StreamHead> ReadStreamHead(std::string_view body);

} // namespace movie
