// Writes the seeds of the sound fuzz target (fuzz/fuzz_sound.cpp): ADPCM tones of every code
// size made with our encoder, and the MP3 tones of the tests, each behind the byte that picks
// how the target decodes it.
//
//   sound-fuzz-seeds TESTS_SOUND_DATA_DIR OUTPUT_DIR
#include "swf-writer/AdpcmEncoder.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

void Write(const std::string& path, char pick, const std::string& data) {
    std::ofstream out(path, std::ios::binary);
    out.put(pick);
    out << data;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sound-fuzz-seeds TESTS_SOUND_DATA_DIR OUTPUT_DIR\n");
        return 2;
    }
    const std::string data = argv[1], out = std::string(argv[2]) + "/";
    for (int channels : {1, 2})
        for (int bits = 2; bits <= 5; ++bits) {
            // 300 frames; the 4-bit mono one runs on into a second packet.
            const size_t frames = bits == 4 && channels == 1 ? 4200 : 300;
            std::vector<int16_t> samples;
            for (size_t i = 0; i < frames; ++i)
                for (int c = 0; c < channels; ++c)
                    samples.push_back(
                        static_cast<int16_t>(12000 * std::sin(2 * M_PI * (440 + 220 * c) *
                                                              static_cast<double>(i) / 11025)));
            const auto encoded = movie::EncodeAdpcm(samples, channels, bits);
            const char pick = static_cast<char>(channels == 2 ? 2 : 0);
            Write(out + "adpcm-" + std::to_string(bits) + "bit-" +
                      (channels == 2 ? "stereo" : "mono"),
                  pick, encoded.Data);
        }
    // MP3: bit 0 set; the mono tone whole, the stereo one in blocks of 100 bytes.
    Write(out + "mp3-mono-whole", 1, Read(data + "/tone-mono-11k.mp3"));
    Write(out + "mp3-stereo-blocks", static_cast<char>(1 | (100 << 1)),
          Read(data + "/tone-stereo-22k.mp3"));
    return 0;
}
