// MP3 sound through the system's decoder: tones made for these tests with lame (see
// tests/data/sound/make-fixtures), fed whole and in pieces, damaged, and held to the caps.
#include "movie/sound/Mp3.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Reads the fixture in binary mode so that no byte of the MP3 data is translated on the way in.
std::string Fixture(const char* name) {
    std::ifstream in(std::string(SIBRENA_TEST_DATA) + "/sound/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The pitch of one channel from its rising zero crossings, over the samples away from the ends.
double Pitch(const movie::Pcm16& pcm, int channel) {
    // Each cycle of a tone has one rising zero crossing, so crossings divided by the seconds
    // counted gives Hz. Only the middle half of the frames is used. For example, 6912 stereo
    // frames at 22050 give from 1728 to 5184, or 3456 frames (0.157 s), and about 69 crossings
    // make 69 * 22050 / 3456 ≈ 440. Samples are interleaved, so frame i of a channel sits at i *
    // Channels + channel.
    const size_t frames = pcm.Samples.size() / static_cast<size_t>(pcm.Channels);
    const size_t from = frames / 4, to = frames * 3 / 4;
    int crossings = 0;
    for (size_t i = from; i + 1 < to; ++i) {
        const auto a = pcm.Samples[i * pcm.Channels + channel];
        const auto b = pcm.Samples[(i + 1) * pcm.Channels + channel];
        if (a < 0 && b >= 0) ++crossings;
    }
    return crossings * double(pcm.Rate) / double(to - from);
}

// The last piece may be shorter, since substr stops at the end of the data. Both caps are 1 << 20
// so that neither is reached by these fixtures.
movie::Pcm16 FedInPieces(std::string_view data, size_t piece) {
    movie::Mp3Decoder decoder(1u << 20, 1u << 20);
    movie::Pcm16 all;
    for (size_t at = 0; at < data.size(); at += piece) {
        decoder.Feed(data.substr(at, piece));
        // The caller may take the samples between blocks, as stream sound does.
        auto& out = decoder.Output();
        all.Samples.insert(all.Samples.end(), out.Samples.begin(), out.Samples.end());
        // Clearing after each feed checks that the decoder appends only new samples and does not
        // rely on those it gave out before.
        out.Samples.clear();
    }
    decoder.Finish();
    // Rate, channels and problem are read after Finish, so that they include whatever the end of
    // the data decided.
    all.Rate = decoder.Output().Rate;
    all.Channels = decoder.Output().Channels;
    all.Problem = decoder.Output().Problem;
    return all;
}

} // namespace

// The frame count must be a multiple of 576 and at most three such frames longer than the source.
// For 6615 source frames that is at least 6912 (12 × 576) and under 8343.
TEST(Mp3, DecodesTonesAtTheirRateAndChannels) {
    struct Case {
        const char* file;
        int rate;
        int channels;
        size_t sourceFrames;
        std::vector<double> pitches;
    };
    const Case cases[] = {
        {"tone-stereo-22k.mp3", 22050, 2, 6615, {440, 660}},
        {"tone-mono-11k.mp3", 11025, 1, 2205, {440}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto pcm = movie::DecodeMp3(Fixture(c.file), 1u << 20, 1u << 20);
        EXPECT_EQ(pcm.Problem, "");
        EXPECT_EQ(pcm.Rate, c.rate);
        ASSERT_EQ(pcm.Channels, c.channels);
        // Whole frames of 576 samples, the encoder's delay and padding included.
        const size_t frames = pcm.Samples.size() / static_cast<size_t>(c.channels);
        EXPECT_EQ(frames % 576, 0u);
        EXPECT_GE(frames, c.sourceFrames);
        EXPECT_LT(frames, c.sourceFrames + 3 * 576);
        for (int channel = 0; channel < c.channels; ++channel)
            EXPECT_NEAR(Pitch(pcm, channel), c.pitches[channel], c.pitches[channel] * 0.05);
        // Peaks beyond ±6000 show that the tone came out loud, not as near-silence that could
        // still pass the pitch test.
        const auto [low, high] = std::minmax_element(pcm.Samples.begin(), pcm.Samples.end());
        EXPECT_GT(*high, 6000);
        EXPECT_LT(*low, -6000);
    }
}

TEST(Mp3, PiecesOfAnySizeGiveTheSameSamples) {
    const auto data = Fixture("tone-stereo-22k.mp3");
    const auto whole = movie::DecodeMp3(data, 1u << 20, 1u << 20);
    ASSERT_FALSE(whole.Samples.empty());
    // One-byte pieces split every frame header, and 7 and 417 fall across frame boundaries at
    // changing offsets. Each must match the single whole feed sample for sample.
    for (size_t piece : {1, 7, 100, 417}) {
        SCOPED_TRACE(piece);
        const auto pieces = FedInPieces(data, piece);
        EXPECT_EQ(pieces.Samples, whole.Samples);
        EXPECT_EQ(pieces.Rate, whole.Rate);
        EXPECT_EQ(pieces.Channels, whole.Channels);
        EXPECT_EQ(pieces.Problem, "");
    }
}

TEST(Mp3, GarbageAndDamageAreSkipped) {
    const auto data = Fixture("tone-stereo-22k.mp3");
    const auto clean = movie::DecodeMp3(data, 1u << 20, 1u << 20);
    // The same linear congruential generator as elsewhere fills the noise, taking only the top
    // byte of each state.
    std::string noise(4000, '\0');
    uint32_t seed = 1;
    for (auto& c : noise) {
        seed = seed * 1103515245 + 12345;
        c = static_cast<char>(seed >> 24);
    }
    const size_t half = data.size() / 2;
    struct Case {
        const char* name;
        std::string bytes;
        bool decodes; // else: no samples and a problem text
    };
    const Case cases[] = {
        {"nothing", "", false},
        {"zeros", std::string(3000, '\0'), false},
        {"noise", noise, false},
        {"the frames cut in half", data.substr(0, half), true},
        {"zeros between the frames",
         data.substr(0, half) + std::string(300, '\0') + data.substr(half), true},
        {"noise between the frames",
         data.substr(0, half) + noise.substr(0, 300) + data.substr(half), true},
        {"seek samples left in", std::string("\x40\x02", 2) + data, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is fed in 13-byte pieces and then in one piece, since size + 1 is longer than
        // the data.
        for (size_t piece : {size_t{13}, c.bytes.size() + 1}) {
            const auto pcm = FedInPieces(c.bytes, piece);
            if (!c.decodes) {
                EXPECT_TRUE(pcm.Samples.empty());
                EXPECT_NE(pcm.Problem, "");
                continue;
            }
            ASSERT_EQ(pcm.Channels, 2);
            EXPECT_EQ(pcm.Rate, 22050);
            // What came before the damage is decoded as it was.
            const size_t sound = std::min(pcm.Samples.size(), clean.Samples.size()) / 4;
            ASSERT_GT(sound, 576u * 2);
            EXPECT_TRUE(std::equal(clean.Samples.begin(), clean.Samples.begin() + sound,
                                   pcm.Samples.begin()));
        }
    }
}

TEST(Mp3, StopsAtTheCaps) {
    const auto data = Fixture("tone-stereo-22k.mp3");
    const auto clean = movie::DecodeMp3(data, 1u << 20, 1u << 20);

    // A cap of 1000 frames is not a multiple of 576, so decoding stops inside an MP3 frame. The
    // output is then exactly 2000 interleaved samples.
    movie::Mp3Decoder framesCapped(1000, 1u << 20);
    EXPECT_FALSE(framesCapped.Feed(data));
    EXPECT_FALSE(framesCapped.Feed(data)); // nothing more once a cap is reached
    EXPECT_EQ(framesCapped.FramesDecoded(), 1000u);
    EXPECT_EQ(framesCapped.Output().Samples,
              std::vector<int16_t>(clean.Samples.begin(), clean.Samples.begin() + 2000));
    EXPECT_NE(framesCapped.Output().Problem, "");

    movie::Mp3Decoder bytesCapped(1u << 20, 500);
    // The first 300 bytes stay under the 500-byte cap, so Feed returns true. The rest pushes the
    // total past it, so Feed returns false with some frames decoded and a problem set.
    EXPECT_TRUE(bytesCapped.Feed(data.substr(0, 300)));
    EXPECT_FALSE(bytesCapped.Feed(data.substr(300)));
    EXPECT_GT(bytesCapped.FramesDecoded(), 0u);
    EXPECT_LT(bytesCapped.Output().Samples.size(), clean.Samples.size() / 2);
    EXPECT_NE(bytesCapped.Output().Problem, "");
}
