#include "movie/sound/Adpcm.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace movie {
namespace {

constexpr std::array<int, 89> kStepSizes = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// How the step index moves after a code, by the code's magnitude bits, for 2 to 5 bits a code.
constexpr int kIndex2[] = {-1, 2};
constexpr int kIndex3[] = {-1, -1, 2, 4};
constexpr int kIndex4[] = {-1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kIndex5[] = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16};
constexpr const int* kIndexShifts[] = {kIndex2, kIndex3, kIndex4, kIndex5};

constexpr size_t kPacketFrames = 4096;

// Bits most significant first; reads never go past the end (the caller checks BitsLeft first).
class BitReader {
  public:
    explicit BitReader(std::string_view data) : data_(data) {}
    size_t BitsLeft() const { return data_.size() * 8 - pos_; }
    uint32_t Read(int n) {
        uint32_t value = 0;
        for (int i = 0; i < n; ++i, ++pos_) {
            const auto byte = static_cast<uint8_t>(data_[pos_ >> 3]);
            value = (value << 1) | ((byte >> (7 - (pos_ & 7))) & 1u);
        }
        return value;
    }

  private:
    std::string_view data_;
    size_t pos_ = 0;
};

struct ChannelState {
    int Sample = 0;
    int Index = 0;
};

int16_t DecodeCode(ChannelState& state, uint32_t code, int bits) {
    const uint32_t signBit = 1u << (bits - 1);
    int step = kStepSizes[static_cast<size_t>(state.Index)];
    // The difference is step * (magnitude + 1/2) / 2^(bits-2), summed bit by bit as encoders do.
    int difference = step >> (bits - 1);
    for (uint32_t bit = signBit >> 1; bit != 0; bit >>= 1, step >>= 1)
        if (code & bit) difference += step;
    state.Sample += (code & signBit) ? -difference : difference;
    state.Sample = std::clamp(state.Sample, -32768, 32767);
    state.Index += kIndexShifts[bits - 2][code & (signBit - 1)];
    state.Index = std::clamp(state.Index, 0, static_cast<int>(kStepSizes.size()) - 1);
    return static_cast<int16_t>(state.Sample);
}

} // namespace

size_t DecodeAdpcm(std::string_view data, int rate, int channels, size_t maxFrames, Pcm16& out) {
    out.Rate = rate;
    out.Channels = channels;
    auto fail = [&out](const char* text) {
        if (out.Problem.empty()) out.Problem = text;
    };
    if (channels != 1 && channels != 2) {
        fail("ADPCM sound with neither one nor two channels");
        return 0;
    }
    BitReader bits(data);
    if (bits.BitsLeft() < 2) {
        fail("ADPCM sound without data");
        return 0;
    }
    const int codeBits = static_cast<int>(bits.Read(2)) + 2;
    const auto nChannels = static_cast<size_t>(channels);
    const size_t headerBits = 22 * nChannels;
    const size_t frameBits = static_cast<size_t>(codeBits) * nChannels;
    // Whole frames are appended only; the vector grows by what the data can hold at most.
    const size_t framesInData = (bits.BitsLeft() / frameBits) + 1;
    out.Samples.reserve(out.Samples.size() + std::min(maxFrames, framesInData) * nChannels);

    size_t frames = 0;
    ChannelState state[2];
    while (frames < maxFrames) {
        if (bits.BitsLeft() < headerBits) break;
        for (size_t c = 0; c < nChannels; ++c) {
            state[c].Sample = static_cast<int16_t>(bits.Read(16));
            state[c].Index = static_cast<int>(bits.Read(6)); // 0 to 63: always a step
            out.Samples.push_back(static_cast<int16_t>(state[c].Sample));
        }
        ++frames;
        for (size_t i = 1; i < kPacketFrames && frames < maxFrames; ++i) {
            if (bits.BitsLeft() < frameBits) break;
            for (size_t c = 0; c < nChannels; ++c)
                out.Samples.push_back(DecodeCode(state[c], bits.Read(codeBits), codeBits));
            ++frames;
        }
    }
    // The last byte is padded with fewer than 8 bits; anything more is a cut-off header or frame.
    if (frames < maxFrames && bits.BitsLeft() >= 8) fail("ADPCM sound data is cut short");
    return frames;
}

} // namespace movie
