#pragma once
// Decoded sound: signed 16-bit samples, channels interleaved (left, right for stereo).
#include <cstdint>
#include <string>
#include <vector>

namespace movie {

struct Pcm16 {
    int Rate = 0;     // samples a second per channel; 0 while not known
    int Channels = 0; // 1 or 2; 0 while not known
    std::vector<int16_t> Samples;
    std::string Problem; // empty when the data decoded whole; otherwise what went wrong
};

} // namespace movie
