// Arbitrary bytes as movie sound, through the ADPCM decoder or the MP3 decoder fed in blocks.
// The first byte picks: bit 0 clear is ADPCM, bit 1 then stereo, bits 2-7 the frame cap in
// steps of 64 (0: no cap but the data's own length); bit 0 set is MP3, bits 1-7 the block size
// (0: the whole input at once). Crashes, hangs, sanitizer reports and broken invariants are
// findings; input that decodes to nothing is not.
#include "movie/sound/Adpcm.h"
#include "movie/sound/Mp3.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool invariant) {
    if (!invariant) std::abort();
}

void Adpcm(std::uint8_t pick, std::string_view data) {
    const int channels = (pick & 2) ? 2 : 1;
    const size_t cap = (pick >> 2) ? size_t{64} * (pick >> 2) : SIZE_MAX;
    movie::Pcm16 out;
    const size_t frames = movie::DecodeAdpcm(data, 11025, channels, cap, out);
    Check(frames <= cap);
    Check(out.Samples.size() == frames * static_cast<size_t>(channels));
    // Every frame takes at least two bits a channel.
    Check(frames * 2 * static_cast<size_t>(channels) <= data.size() * 8);
    Check(out.Rate == 11025 && out.Channels == channels);
}

void Mp3(std::uint8_t pick, std::string_view data) {
    constexpr size_t kMaxFrames = 1u << 16;
    const size_t block = (pick >> 1) ? pick >> 1 : data.size() + 1;
    movie::Mp3Decoder decoder(kMaxFrames, 1u << 20);
    size_t taken = 0;
    for (size_t at = 0; at < data.size(); at += block) {
        decoder.Feed(data.substr(at, block));
        // Take the samples now and then, as stream sound does.
        if (at % (4 * block) == 0) {
            taken += decoder.Output().Samples.size();
            decoder.Output().Samples.clear();
        }
    }
    decoder.Finish();
    const auto& out = decoder.Output();
    const auto channels = static_cast<size_t>(out.Channels);
    Check(channels <= 2);
    Check(decoder.FramesDecoded() <= kMaxFrames);
    Check(taken + out.Samples.size() == decoder.FramesDecoded() * channels);
    Check(out.Channels == 0 || out.Rate > 0);
    Check(decoder.FramesDecoded() > 0 || !out.Problem.empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1)
        Mp3(data[0], rest);
    else
        Adpcm(data[0], rest);
    return 0;
}
