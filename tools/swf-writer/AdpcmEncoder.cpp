/*
 * Encodes interleaved 16-bit samples as packed ADPCM codes and, alongside, the samples a decoder
 * should give back. EncodeAdpcm writes the code size, then walks the samples frame by frame. Every
 * 4096th frame, each channel starts a packet with a raw sample and a 6-bit step index; every other
 * sample goes through Encode, which updates that channel's Channel state. IndexMove moves the step
 * index by each code's magnitude, and BitWriter packs all fields most significant bit first into
 * one byte string.
 */
#include "swf-writer/AdpcmEncoder.h"

#include <algorithm>
#include <cstddef>

namespace movie {
namespace {

// The IMA step sizes; the step index moves by the code's magnitude, per code size.
const int kSteps[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// Returns -1 for a magnitude in the lower half of its range, otherwise a growing move. With 4
// bits, top is 4, so magnitudes 4 to 7 give 2, 4, 6, 8; magnitude 5 gives 2*(5-4+1)=4. Any size
// above 4 uses the 8-entry table, so bits must be at most 5.
int IndexMove(int bits, unsigned magnitude) {
    const unsigned top = 1u << (bits - 2); // the magnitude's range is 0 .. 2*top-1
    if (magnitude < top) return -1;
    switch (bits) {
    case 2:
        return 2;
    case 3:
        return magnitude == 2 ? 2 : 4;
    case 4:
        return 2 * static_cast<int>(magnitude - top + 1);
    default: {
        static const int upper[] = {1, 2, 4, 6, 8, 10, 13, 16};
        return upper[magnitude - top];
    }
    }
}

// Appends a zero byte whenever a new byte begins and sets bits into it from the top down, so the
// last byte is left zero padded; used_ counts the bits already in that byte.
class BitWriter {
  public:
    void Put(uint32_t value, int n) {
        for (int i = n - 1; i >= 0; --i) {
            if (used_ == 0) out_.push_back('\0');
            if ((value >> i) & 1u) out_.back() = static_cast<char>(out_.back() | (0x80 >> used_));
            used_ = (used_ + 1) & 7;
        }
    }
    std::string Take() { return std::move(out_); }

  private:
    std::string out_;
    int used_ = 0;
};

struct Channel {
    int Predicted = 0;
    int Index = 0;
};

// Picks the code whose step sum comes nearest to the target, bit by bit from the largest.
uint32_t Encode(Channel& ch, int target, int bits, int16_t& decoded) {
    // The difference is matched greedily, largest bit first. With 4 bits, step 16 and difference
    // 20: bit 4 is set (reconstructed 2+16=18, difference 4), bit 2 is skipped against step 8, and
    // bit 1 is set against step 4 (reconstructed 22), giving code 5.
    const uint32_t sign = 1u << (bits - 1);
    int step = kSteps[ch.Index];
    int difference = target - ch.Predicted;
    uint32_t code = 0;
    if (difference < 0) {
        code = sign;
        difference = -difference;
    }
    // Starting from the lowest step's share is the rounding term a decoder adds, so Predicted
    // follows exactly what the decoder computes.
    int reconstructed = step >> (bits - 1);
    for (uint32_t bit = sign >> 1; bit != 0; bit >>= 1) {
        if (difference >= step) {
            code |= bit;
            difference -= step;
            reconstructed += step;
        }
        step >>= 1;
    }
    ch.Predicted += (code & sign) ? -reconstructed : reconstructed;
    ch.Predicted = std::clamp(ch.Predicted, -32768, 32767);
    // code & (sign-1) drops the sign before the index move; clamping both values keeps them in the
    // decoder's ranges.
    ch.Index = std::clamp(ch.Index + IndexMove(bits, code & (sign - 1)), 0, 88);
    decoded = static_cast<int16_t>(ch.Predicted);
    return code;
}

} // namespace

AdpcmEncoding EncodeAdpcm(const std::vector<int16_t>& samples, int channels, int bits) {
    AdpcmEncoding result;
    BitWriter w;
    // The stream begins with bits-2 in two bits, so sizes 2 to 5 are written as 0 to 3.
    w.Put(static_cast<uint32_t>(bits - 2), 2);
    Channel state[2];
    // state holds two channels, so channels must be 1 or 2; trailing samples that do not fill a
    // whole frame are left out by the division.
    const auto n = static_cast<size_t>(channels);
    const size_t frames = samples.size() / n;
    for (size_t f = 0; f < frames; ++f) {
        for (size_t c = 0; c < n; ++c) {
            const int16_t sample = samples[f * n + c];
            // Resetting Predicted to the raw sample lets a decoder restart each packet exactly.
            // The index carries over from the previous packet but is capped at 63, in the stream
            // and in the state alike, because its header field has 6 bits.
            if (f % 4096 == 0) {
                // A packet starts with the sample itself and the step index reached so far.
                state[c].Predicted = sample;
                w.Put(static_cast<uint16_t>(sample), 16);
                w.Put(static_cast<uint32_t>(std::min(state[c].Index, 63)), 6);
                state[c].Index = std::min(state[c].Index, 63);
                result.Decoded.push_back(sample);
                continue;
            }
            int16_t decoded = 0;
            w.Put(Encode(state[c], sample, bits, decoded), bits);
            result.Decoded.push_back(decoded);
        }
    }
    result.Data = w.Take();
    return result;
}

} // namespace movie
