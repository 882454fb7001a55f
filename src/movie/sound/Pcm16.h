#pragma once
// Decoded sound, the form all playing and mixing works with: 16-bit signed samples, channels
// interleaved, at the sound's own rate.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace movie {

struct Pcm16 {
    int Rate = 0;
    int Channels = 0;
    std::vector<int16_t> Samples;
    size_t Frames() const {
        return Channels > 0 ? Samples.size() / static_cast<size_t>(Channels) : 0;
    }
};

} // namespace movie
