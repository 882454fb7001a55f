#pragma once
// Decoded sound, the form all playing and mixing works with: 16-bit signed samples, channels
// interleaved (left, right for stereo), at the sound's own rate.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace movie {

struct Pcm16 {
    int Rate = 0;     // samples a second per channel; 0 while not known
    int Channels = 0; // 1 or 2; 0 while not known
    std::vector<int16_t> Samples;
    std::string Problem; // empty when the data decoded whole; otherwise what went wrong
    size_t Frames() const {
        return Channels > 0 ? Samples.size() / static_cast<size_t>(Channels) : 0;
    }
};

} // namespace movie
