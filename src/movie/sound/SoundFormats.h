#pragma once
// The sound formats a movie may store, one row each: how the format is decoded, or why it is not
// played. Decoding a format is adding its function to its row.
#include "movie/Sound.h"
#include "movie/sound/Pcm16.h"

#include <optional>
#include <string_view>

namespace movie {

// Decodes the bytes of one sound, or of one stream block, into at most maxSamples samples (all
// channels together); nothing when the bytes are damaged.
using SoundDecoder = std::optional<Pcm16> (*)(std::string_view data, const SoundFormat& format,
                                              size_t maxSamples);

constexpr int kMp3Format = 2; // its stream blocks share one decoder (frames span blocks)

struct SoundFormatRow {
    int Code;
    const char* Name;
    SoundDecoder Decode; // nullptr: not played
    const char* Skipped; // why it is not played, when Decode is nullptr
    size_t EventHeader;  // bytes before a DefineSound's samples that the decoder does not read
    size_t StreamHeader; // the same for a stream block
};

// The row of a format code; an unknown code gets a row that is not played.
const SoundFormatRow& FindSoundFormat(int code);

// A sound's or a stream block's samples, through its format's row.
std::optional<Pcm16> DecodeSound(std::string_view data, const SoundFormat& format, bool streamBlock,
                                 size_t maxSamples);

// "PCM, 22050 Hz, stereo, 16 bit"
std::string DescribeFormat(const SoundFormat& format);

} // namespace movie
