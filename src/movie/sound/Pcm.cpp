/*
 * Turns raw uncompressed sample bytes into 16-bit signed samples, keeping the format's rate and
 * channel count.
 */
#include "movie/sound/Pcm.h"

#include <algorithm>

namespace movie {

std::optional<Pcm16> DecodePcm(std::string_view data, const SoundFormat& format,
                               size_t maxSamples) {
    Pcm16 pcm;
    pcm.Rate = format.Rate;
    pcm.Channels = format.Channels;
    const size_t width = format.Bits16 ? 2 : 1;
    // Whole frames only, so that the channels stay in step.
    const size_t frameBytes = width * static_cast<size_t>(format.Channels);
    // Both limits are cut to whole frames, e.g. 16-bit stereo with 10 bytes gives 10/4*2 = 4
    // samples, and maxSamples 5 gives 5/2*2 = 4.
    const size_t samples = std::min(data.size() / frameBytes * format.Channels,
                                    maxSamples / format.Channels * format.Channels);
    pcm.Samples.resize(samples);
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
    for (size_t i = 0; i < samples; ++i) {
        // 16-bit input is read low byte first; 8-bit input is centred on 128 and scaled, so 0
        // becomes -32768 and 255 becomes 32512.
        pcm.Samples[i] = format.Bits16 ? static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8)
                                       : static_cast<int16_t>((bytes[i] - 128) * 256);
    }
    return pcm;
}

} // namespace movie
