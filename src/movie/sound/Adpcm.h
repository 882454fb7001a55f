#pragma once
// The ADPCM of movie sounds: a 2-bit code size (2 to 5 bits a sample), then packets of up to
// 4096 samples a channel. Each packet starts, per channel, with its first sample (16 bits) and
// step index (6 bits); then come 4095 codes a channel, interleaved left, right for stereo. The
// bits run on from packet to packet, most significant first; the last packet may be short.
// A DefineSound's data and each SoundStreamBlock's data are such a stream of their own.
#include "movie/sound/Pcm16.h"

#include <cstddef>
#include <string_view>

namespace movie {

// Decodes `data` (starting at the code size) and appends at most `maxFrames` frames (a frame is
// one sample of every channel) to `out.Samples`, sets `out.Rate` and `out.Channels` from the
// arguments (`channels` 1 or 2; anything else decodes nothing) and returns the frames appended.
// The padding of the last byte cannot be told from codes (a 2-bit mono sound may find three
// more samples in it), so the cap should be the sample count the sound declares.
// Data that ends inside a packet's header or a frame, beyond the padding of its last byte, gives
// the frames decoded before and a `Problem` text; what `out` held before is kept.
size_t DecodeAdpcm(std::string_view data, int rate, int channels, size_t maxFrames, Pcm16& out);

} // namespace movie
