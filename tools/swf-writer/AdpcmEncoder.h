#pragma once
// An encoder of the ADPCM that movie sounds use (2 to 5 bits a sample, packets of 4096 frames),
// for tests, fuzz seeds and generated titles. It is written apart from the player's decoder, with
// tables of its own, so that each checks the other.
#include <cstdint>
#include <string>
#include <vector>

namespace movie {

struct AdpcmEncoding {
    std::string Data;             // the code size, then the packets, padded to a whole byte
    std::vector<int16_t> Decoded; // what a decoder must give back, sample for sample
};

// `samples` interleaved for stereo (`channels` 1 or 2); `bits` 2 to 5.
AdpcmEncoding EncodeAdpcm(const std::vector<int16_t>& samples, int channels, int bits);

} // namespace movie
