// The ADPCM of movie sounds: packets worked out by hand, every code size against an encoder of
// its own, and data cut short.
#include "movie/sound/Adpcm.h"

#include "swf-writer/AdpcmEncoder.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// "0101 1..." into bytes, most significant bit first; spaces are for reading only.
std::string Bits(std::string_view text) {
    std::string out;
    int used = 0;
    for (char c : text) {
        if (c == ' ') continue;
        if (used == 0) out.push_back('\0');
        if (c == '1') out.back() = static_cast<char>(out.back() | (0x80 >> used));
        used = (used + 1) & 7;
    }
    return out;
}

// A tone whose pitch and loudness change, then loud noise, so that the step index travels far
// and every code of every size is used.
std::vector<int16_t> Waveform(size_t frames, int channels) {
    std::vector<int16_t> out;
    uint32_t seed = 7;
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            const double t = static_cast<double>(i) / 11025;
            const double loud = i < 3000 ? 2000 : 20000;
            seed = seed * 1103515245 + 12345;
            out.push_back(i < 4500 ? static_cast<int16_t>(
                                         loud * std::sin(2 * M_PI * (300 + 200 * c) * t * (1 + t)))
                                   : static_cast<int16_t>(seed >> 16));
        }
    return out;
}

// Over the steady part of the tone: the jump and the noise after it are there for the codes, not
// for a measure.
double SignalToNoiseDb(const std::vector<int16_t>& original, const std::vector<int16_t>& coded,
                       int channels) {
    double signal = 0, noise = 0;
    for (size_t i = 500 * static_cast<size_t>(channels); i < 3000 * static_cast<size_t>(channels);
         ++i) {
        signal += double(original[i]) * original[i];
        noise += (double(original[i]) - coded[i]) * (double(original[i]) - coded[i]);
    }
    return 10 * std::log10(signal / noise);
}

} // namespace

TEST(Adpcm, DecodesPacketsWorkedOutByHand) {
    struct Case {
        const char* name;
        std::string bits;
        int channels;
        std::vector<int16_t> samples;
    };
    const Case cases[] = {
        // 4 bits; first sample 1000, index 0 (step 7). Code 0111: 7/8 + 7 + 3 + 1 = +11, index 8
        // (step 16); code 1100: -(2 + 16), index 10 (step 19); code 0000: +2.
        {"4-bit mono",
         Bits("10 0000001111101000 000000 0111 1100 0000"),
         1,
         {1000, 1011, 993, 995}},
        // 2 bits from -32765: +(3 + 7), index 2; -(4 + 9), index 4; -(5) held at the limit.
        {"2-bit mono at the limit",
         Bits("00 1000000000000011 000000 01 11 10"),
         1,
         {-32765, -32755, -32768, -32768}},
        // 3 bits, left from 0 (step 7), right from 100 at index 10 (step 19): left 011 gives
        // +(1 + 7 + 3); right 111 gives -(4 + 19 + 9).
        {"3-bit stereo",
         Bits("01 0000000000000000 000000 0000000001100100 001010 011 111"),
         2,
         {0, 100, 11, 68}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        movie::Pcm16 out;
        // The cap is the sample count the sound declares: the padding of the last byte could hold
        // another code, and does in the first two.
        const size_t frames = c.samples.size() / static_cast<size_t>(c.channels);
        EXPECT_EQ(movie::DecodeAdpcm(c.bits, 11025, c.channels, frames, out), frames);
        EXPECT_EQ(out.Samples, c.samples);
        EXPECT_EQ(out.Rate, 11025);
        EXPECT_EQ(out.Channels, c.channels);
        EXPECT_EQ(out.Problem, "");
    }
}

TEST(Adpcm, EveryCodeSizeGivesBackWhatTheEncoderMeant) {
    // 5000 frames: a whole packet, then a short one.
    for (int channels : {1, 2}) {
        const auto original = Waveform(5000, channels);
        double previousSnr = 0;
        for (int bits = 2; bits <= 5; ++bits) {
            SCOPED_TRACE(testing::Message() << bits << " bits, " << channels << " channels");
            const auto encoded = movie::EncodeAdpcm(original, channels, bits);
            movie::Pcm16 out;
            EXPECT_EQ(movie::DecodeAdpcm(encoded.Data, 22050, channels, 5000, out), 5000u);
            EXPECT_EQ(out.Samples, encoded.Decoded);
            EXPECT_EQ(out.Problem, "");
            // Each bit more brings the samples nearer the tone (about 6 dB a bit).
            const double snr = SignalToNoiseDb(original, out.Samples, channels);
            EXPECT_GT(snr, previousSnr + 4);
            previousSnr = snr;
        }
        EXPECT_GT(previousSnr, 30);
    }
}

TEST(Adpcm, DataCutShortGivesTheFramesBeforeAndSaysSo) {
    const auto stereo = movie::EncodeAdpcm(Waveform(5000, 2), 2, 4);
    movie::Pcm16 whole;
    movie::DecodeAdpcm(stereo.Data, 22050, 2, 1u << 20, whole);
    // Stereo 4-bit: 2 + 44 header bits, then 8 bits a frame; the second packet's header starts
    // at bit 2 + 44 + 4095 * 8 = 32806, in byte 4100.
    struct Case {
        const char* name;
        size_t bytes;
        size_t cap;
        size_t frames;
        bool problem;
    };
    const Case cases[] = {
        {"inside the first header", 3, 1u << 20, 0, true},
        // A cut that leaves less than a byte looks like a short last packet, as it may be.
        {"a short last packet", 1000, 1u << 20, 1 + (1000 * 8 - 46) / 8, false},
        {"inside the second header", 4102, 1u << 20, 4096, true},
        {"at the cap, long before the end", stereo.Data.size(), 4097, 4097, false},
        {"no cap left", stereo.Data.size(), 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        movie::Pcm16 out;
        out.Samples = {7, 7}; // a block decoded before: kept
        const size_t frames = movie::DecodeAdpcm(std::string_view(stereo.Data).substr(0, c.bytes),
                                                 22050, 2, c.cap, out);
        EXPECT_EQ(frames, c.frames);
        ASSERT_EQ(out.Samples.size(), 2 + 2 * c.frames);
        EXPECT_TRUE(std::equal(out.Samples.begin() + 2, out.Samples.end(), whole.Samples.begin()));
        EXPECT_EQ(!out.Problem.empty(), c.problem) << out.Problem;
    }

    movie::Pcm16 out;
    EXPECT_EQ(movie::DecodeAdpcm(stereo.Data, 22050, 3, 100, out), 0u);
    EXPECT_NE(out.Problem, "");
    EXPECT_TRUE(out.Samples.empty());
}
