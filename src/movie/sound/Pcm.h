#pragma once
// Uncompressed samples: 8 bit (unsigned) or 16 bit (little-endian), channels interleaved.
#include "movie/Sound.h"
#include "movie/sound/Pcm16.h"

#include <optional>
#include <string_view>

namespace movie {

// At most maxSamples samples (all channels together); a trailing partial sample is dropped.
std::optional<Pcm16> DecodePcm(std::string_view data, const SoundFormat& format, size_t maxSamples);

} // namespace movie
