// Decoding movie sound: a minute of 44 kHz stereo ADPCM at 2 and 4 bits, and a minute of the
// tests' 22 kHz stereo MP3 tone, whole and fed a stream block at a time. Prints how many times
// faster than it plays each decodes. Target: 50 times real time, so that a stream and a few
// event sounds decode on a slow machine while the movie draws.
#include "movie/sound/Adpcm.h"
#include "movie/sound/Mp3.h"
#include "swf-writer/AdpcmEncoder.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

constexpr double kTarget = 50;

// Best of five runs of `decode`, which gives the frames it decoded.
double TimesRealTime(const std::function<size_t()>& decode, int rate) {
    double best = 1e9;
    size_t frames = 0;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        frames = decode();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return static_cast<double>(frames) / rate / best;
}

bool Report(const char* what, double times) {
    const bool met = times >= kTarget;
    std::printf("%-40s %8.0f x real time  (target %.0f x: %s)\n", what, times, kTarget,
                met ? "met" : "NOT met");
    return met;
}

} // namespace

int main() {
    bool met = true;
    constexpr int kRate = 44100;
    std::vector<int16_t> minute;
    for (int i = 0; i < 60 * kRate; ++i)
        for (int c = 0; c < 2; ++c)
            minute.push_back(static_cast<int16_t>(
                12000 * std::sin(2 * M_PI * (440 + 110 * c) * i / kRate) * std::sin(i * 1e-4)));
    for (int bits : {2, 4}) {
        const auto encoded = movie::EncodeAdpcm(minute, 2, bits);
        const double times = TimesRealTime(
            [&] {
                movie::Pcm16 out;
                return movie::DecodeAdpcm(encoded.Data, kRate, 2, minute.size() / 2, out);
            },
            kRate);
        met &= Report(bits == 2 ? "ADPCM 2-bit stereo 44 kHz" : "ADPCM 4-bit stereo 44 kHz", times);
    }

    std::ifstream in(std::string(SIBRENA_SOURCE_DIR) + "/tests/data/sound/tone-stereo-22k.mp3",
                     std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string mp3;
    while (mp3.size() < 60 * 32000 / 8)
        mp3 += bytes.str(); // a minute at 32 kbit/s
    const double whole = TimesRealTime(
        [&] {
            movie::Mp3Decoder decoder(SIZE_MAX, SIZE_MAX);
            decoder.Feed(mp3);
            return decoder.FramesDecoded();
        },
        22050);
    met &= Report("MP3 32 kbit/s stereo 22 kHz, whole", whole);
    // A stream block of a 12-frames-a-second movie: 22050 / 12 samples, about 333 bytes.
    const double blocks = TimesRealTime(
        [&] {
            movie::Mp3Decoder decoder(SIZE_MAX, SIZE_MAX);
            for (size_t at = 0; at < mp3.size(); at += 333) {
                decoder.Feed(std::string_view(mp3).substr(at, 333));
                decoder.Output().Samples.clear();
            }
            return decoder.FramesDecoded();
        },
        22050);
    met &= Report("MP3 32 kbit/s stereo 22 kHz, in blocks", blocks);
    std::printf("%s\n", met ? "all targets met" : "a target NOT met");
    return 0;
}
