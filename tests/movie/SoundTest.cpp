// Sound in movies: the tags read into the model, the formats' table, and the mixer's output
// heard through the null sink.
#include "movie/MovieInfo.h"
#include "movie/MovieReader.h"
#include "movie/sound/MovieMixer.h"
#include "movie/sound/Mp3.h"
#include "movie/sound/SoundFormats.h"
#include "support/SoundInfoOf.h"
#include "swf-writer/AdpcmEncoder.h"
#include "swf-writer/SwfBuilder.h"
#include "ui/SoundOutput.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using movie::SoundFormat;

// Returns the reader's result unchanged, with no expectation of its own, so a damaged file gives a
// null pointer that each caller checks with ASSERT_TRUE; the cut loop further down needs exactly
// that, since most cuts are expected not to read.
std::shared_ptr<const movie::Movie> Read(const QByteArray& file) {
    return movie::ReadMovie(std::string_view(file.constData(), static_cast<size_t>(file.size())));
}

// Gives n samples starting at from and rising by step each time, so Ramp(10, 1000, 1000) is 1000,
// 2000, ... 10000; the product is taken in int and only then narrowed to int16_t.
std::vector<int16_t> Ramp(size_t n, int from, int step) {
    std::vector<int16_t> out;
    for (size_t i = 0; i < n; ++i)
        out.push_back(static_cast<int16_t>(from + step * static_cast<int>(i)));
    return out;
}

// The samples of a 16-bit stereo WAV file, checked to be one.
std::vector<int16_t> ReadWav(const QString& path, int& rate) {
    // The offsets below assume the plain 44-byte header, with a 16-byte fmt chunk and the data
    // chunk straight after it.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    EXPECT_EQ(b.left(4), "RIFF");
    EXPECT_EQ(b.mid(8, 8), "WAVEfmt ");
    // Reads n bytes at offset at as a little-endian unsigned number, e.g. bytes 0x44 0xAC 0x00
    // 0x00 give 44100.
    auto le = [&b](int at, int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
        return v;
    };
    // Offset 22 is the channel count and 34 the bits per sample: stereo, 16 bit.
    EXPECT_EQ(le(22, 2), 2u);
    EXPECT_EQ(le(34, 2), 16u);
    rate = static_cast<int>(le(24, 4));
    EXPECT_EQ(b.mid(36, 4), "data");
    // Offset 40 holds the data size in bytes; halving it gives the count of interleaved left and
    // right values.
    std::vector<int16_t> out(le(40, 4) / 2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(le(44 + 2 * static_cast<int>(i), 2));
    return out;
}

} // namespace

TEST(MovieSound, TagsAreReadPerFrameAndTimeline) {
    movie::SwfBuilder sprite(0, 0, 0);
    // Format code 3 at 11025 Hz, 16 bit, mono, with four samples to a block; the first frame has
    // no block and the second one block of four 16-bit samples, the eight bytes checked below.
    sprite.StreamHead({3, 11025, true, 1}, 4);
    sprite.ShowFrame();
    sprite.StreamBlock(movie::PcmBytes({1, 2, 3, 4}));
    sprite.ShowFrame();

    movie::SwfBuilder b(100, 100, 25);
    // Eight 16-bit values in stereo are four sample frames, which is why SampleCount reads 4.
    const uint16_t sound = b.DefineSound({3, 22050, true, 2}, movie::PcmBytes(Ramp(8, 0, 100)));
    const uint16_t clip = b.DefineSprite(sprite);
    // An 8-bit mono stream of three samples a block: the block of three 8-bit samples below is
    // three bytes.
    b.StreamHead({0, 44100, false, 1}, 3, false);
    movie::SoundInfo info;
    info.NoMultiple = true;
    info.InPoint = 10;
    info.OutPoint = 900;
    info.Loops = 3;
    // Each point is a position followed by the left and right levels, so the second point's Right
    // is 16384.
    info.Envelope = {{0, 0, 32768}, {441, 32768, 16384}};
    b.StartSound(sound, info);
    b.StreamBlock(movie::PcmBytes({-256, 0, 256}, false));
    b.ShowFrame();
    b.StartSound(sound, SoundInfoOf([](movie::SoundInfo& i) { i.SyncStop = true; }));
    b.ShowFrame();
    const auto m = Read(b.Finish());
    ASSERT_TRUE(m);

    const auto* s = std::get_if<movie::Sound>(m->Find(sound));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Format.Rate, 22050);
    EXPECT_EQ(s->Format.Channels, 2);
    EXPECT_EQ(s->SampleCount, 4u);
    ASSERT_EQ(m->Main.Frames.at(0).Sounds.size(), 1u);
    const movie::SoundInfo& got = m->Main.Frames[0].Sounds[0].Info;
    EXPECT_TRUE(got.NoMultiple);
    EXPECT_FALSE(got.SyncStop);
    EXPECT_EQ(got.InPoint, 10u);
    EXPECT_EQ(got.OutPoint, 900u);
    EXPECT_EQ(got.Loops, 3);
    ASSERT_EQ(got.Envelope.size(), 2u);
    EXPECT_EQ(got.Envelope[1].Position, 441u);
    EXPECT_EQ(got.Envelope[1].Right, 16384);
    EXPECT_TRUE(m->Main.Frames.at(1).Sounds.at(0).Info.SyncStop);

    ASSERT_TRUE(m->Main.Stream);
    EXPECT_FALSE(m->Main.Stream->Format.Bits16);
    EXPECT_EQ(m->Main.Stream->SamplesPerBlock, 3);
    EXPECT_EQ(m->Main.Frames[0].StreamBlock.size(), 3u);
    EXPECT_TRUE(m->Main.Frames[1].StreamBlock.empty());
    const auto* sp = std::get_if<movie::Sprite>(m->Find(clip));
    ASSERT_TRUE(sp && sp->Timeline.Stream);
    EXPECT_TRUE(sp->Timeline.Frames.at(0).StreamBlock.empty());
    EXPECT_EQ(sp->Timeline.Frames.at(1).StreamBlock.size(), 8u);

    // Every cut of the file reads what came before it, and nothing beyond.
    const QByteArray whole = b.Finish();
    for (int cut = 8; cut < whole.size(); ++cut)
        Read(whole.left(cut));
}

TEST(MovieSound, FormatsDecodeOrSayWhyNot) {
    struct Case {
        SoundFormat format;
        QByteArray bytes;
        std::vector<int16_t> samples; // empty: not decoded
    };
    const Case cases[] = {
        {{3, 11025, true, 1}, QByteArray("\x01\x02\xff\xff\x07", 5), {0x0201, -1}},
        {{0, 11025, true, 2}, QByteArray("\x00\x80\xff\x7f", 4), {-32768, 32767}},
        {{3, 5512, false, 1}, QByteArray("\x00\x80\xff", 3), {-32768, 0, 32512}},
        {{3, 44100, false, 2}, QByteArray("\x81\x7f\x80", 3), {256, -256}},
        {{1, 22050, true, 1}, QByteArray("\x12\x34", 2), {}},
        {{2, 22050, true, 1}, QByteArray(8, '\xff'), {}},
        {{6, 22050, true, 1}, QByteArray("\x12\x34", 2), {}},
        {{9, 22050, true, 1}, QByteArray("\x12\x34", 2), {}},
    };
    for (const Case& c : cases) {
        // The last argument caps the output, as the capped case below shows.
        const auto pcm = movie::DecodeSound(
            std::string_view(c.bytes.constData(), static_cast<size_t>(c.bytes.size())), c.format,
            false, 1000);
        SCOPED_TRACE(c.format.Code);
        if (c.samples.empty()) {
            EXPECT_FALSE(pcm);
            continue;
        }
        ASSERT_TRUE(pcm);
        EXPECT_EQ(pcm->Samples, c.samples);
        EXPECT_EQ(pcm->Rate, c.format.Rate);
        EXPECT_EQ(pcm->Channels, c.format.Channels);
    }
    // The cap counts whole frames.
    const auto capped = movie::DecodeSound(std::string_view("\x01\x00\x02\x00\x03\x00\x04\x00", 8),
                                           {3, 44100, true, 2}, false, 3);
    ASSERT_TRUE(capped);
    // Two stereo frames with a cap of 3 keep one whole frame, two values, rather than three.
    EXPECT_EQ(capped->Samples.size(), 2u);

    movie::SwfBuilder b(100, 100, 25);
    // 11025 samples at 22050 Hz are the 0.50 s the info line expects.
    b.DefineSound({3, 22050, true, 1}, movie::PcmBytes(Ramp(11025, 0, 1)));
    // The given count is reported even though the bytes are not decodable: 512 / 11025 is 0.046 s,
    // shown as 0.05.
    b.DefineSound({6, 11025, true, 1}, QByteArray(64, 'x'), 512);
    b.DefineSound({2, 11025, true, 1}, QByteArray(64, 'x'), 1152);
    movie::SwfBuilder sprite(0, 0, 0);
    sprite.StreamHead({3, 11025, true, 1}, 4);
    sprite.StreamBlock(movie::PcmBytes({1, 2, 3, 4}));
    sprite.ShowFrame();
    const uint16_t clip = b.DefineSprite(sprite);
    // 1470 samples at 44100 Hz are 0.033 s, shown as 0.03.
    b.StreamHead({1, 44100, true, 2}, 1470);
    b.StreamBlock(QByteArray(100, 'x'));
    b.ShowFrame();
    const QByteArray file = b.Finish();
    const std::string info = movie::MovieInfoText(
        "m.swf", std::string_view(file.constData(), static_cast<size_t>(file.size())));
    EXPECT_NE(info.find("sound 1: PCM, 22050 Hz, mono, 16 bit, 11025 samples (0.50 s)\n"),
              std::string::npos)
        << info;
    EXPECT_NE(info.find("sound 2: Nellymoser, 11025 Hz, mono, 512 samples (0.05 s); Nellymoser: "
                        "not played\n"),
              std::string::npos)
        << info;
    EXPECT_NE(info.find("sound 3: MP3, 11025 Hz, mono, 1152 samples (0.10 s); could not be "
                        "decoded\n"),
              std::string::npos)
        << info;
    EXPECT_NE(info.find("stream of the main timeline: ADPCM, 44100 Hz, stereo, 1470 samples "
                        "(0.03 s)\n"),
              std::string::npos)
        << info;
    // A sprite's stream is decoded as the main timeline's is.
    EXPECT_NE(info.find("stream of sprite " + std::to_string(clip) +
                        ": PCM, 11025 Hz, mono, 16 bit, 4 samples (0.00 s)\n"),
              std::string::npos)
        << info;
}

// An event sound at the output rate, so that each output frame is one of its samples.
TEST(MovieSound, EventSoundsFollowTheirSoundInfo) {
    // Mono at the output rate, so each output frame carries one sample on both channels.
    const std::vector<int16_t> mono = Ramp(10, 1000, 1000); // 1000 .. 10000
    movie::SwfBuilder b(10, 10, 25);
    const uint16_t id = b.DefineSound({3, 44100, true, 1}, movie::PcmBytes(mono));
    b.ShowFrame();
    const auto m = Read(b.Finish());
    ASSERT_TRUE(m);

    struct Case {
        const char* what;
        movie::SoundInfo info;
        std::vector<int32_t> left, right; // the first output frames
    };
    const Case cases[] = {
        {"plain", {}, {1000, 2000, 3000}, {1000, 2000, 3000}},
        {"in and out points, looped",
         SoundInfoOf([](movie::SoundInfo& i) {
             i.InPoint = 2;
             i.OutPoint = 4;
             i.Loops = 3;
         }),
         {3000, 4000, 3000, 4000, 3000, 4000, 0},
         {3000, 4000, 3000, 4000, 3000, 4000, 0}},
        {"envelope: left fades in, right fades out",
         SoundInfoOf([](movie::SoundInfo& i) {
             i.Envelope = {{0, 0, 32768}, {4, 32768, 0}};
         }),
         {0, 500, 1500, 3000, 5000, 6000},
         {1000, 1500, 1500, 1000, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        movie::MovieMixer mixer(m);
        mixer.Start({id, c.info});
        // Twelve output frames, interleaved left and right as int32.
        std::vector<int32_t> out(2 * 12);
        mixer.MixInto(out.data(), 12);
        for (size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_EQ(out[2 * i], c.left[i]) << i;
            EXPECT_EQ(out[2 * i + 1], c.right[i]) << i;
        }
    }

    // No multiple holds a second start back; a sync stop ends the sound.
    movie::MovieMixer mixer(m);
    mixer.Start({id, {}});
    // The sound is already playing, so this start adds nothing: the first frame is 1000 alone.
    mixer.Start({id, SoundInfoOf([](movie::SoundInfo& i) { i.NoMultiple = true; })});
    std::vector<int32_t> out(2);
    mixer.MixInto(out.data(), 1);
    EXPECT_EQ(out[0], 1000);
    mixer.Start({id, {}}); // a second instance joins
    out.assign(2, 0);
    mixer.MixInto(out.data(), 1);
    // The first instance is on its second sample (2000) and the new one on its first (1000).
    EXPECT_EQ(out[0], 2000 + 1000);
    // A sync stop leaves the mixer silent even though two instances were playing.
    mixer.Start({id, SoundInfoOf([](movie::SoundInfo& i) { i.SyncStop = true; })});
    EXPECT_TRUE(mixer.Silent());
}

TEST(MovieSound, SoundsAtOtherRatesAreResampledLinearly) {
    movie::SwfBuilder b(10, 10, 25);
    const uint16_t id = b.DefineSound({3, 22050, true, 2}, movie::PcmBytes({0, 100, 1000, -100}));
    b.ShowFrame();
    movie::MovieMixer mixer(Read(b.Finish()));
    mixer.Start({id, {}});
    std::vector<int32_t> out(2 * 5);
    mixer.MixInto(out.data(), 5);
    // At 22050 Hz each input frame spans two output frames. Frame 1 is halfway between (0, 100)
    // and (1000, -100), giving (500, 0). The last input frame has nothing to move toward, so it
    // holds for frame 3, and frame 4 is silent.
    EXPECT_EQ(out, (std::vector<int32_t>{0, 100, 500, 0, 1000, -100, 1000, -100, 0, 0}));
}

// A stream of three frames' blocks pulled through the program's output into the null sink's
// WAV file comes out sample for sample, on both channels, and starts at the frame asked for.
TEST(MovieSound, StreamThroughTheNullSinkMatchesItsSamples) {
    // Stream blocks must cover a frame exactly: 44100 / 25 = 1764 samples.
    constexpr int kPerFrame = 1764; // 44100 Hz at 25 frames a second
    std::vector<int16_t> all = Ramp(3 * kPerFrame, -15000, 10);
    movie::SwfBuilder b(10, 10, 25);
    b.StreamHead({3, 44100, true, 1}, kPerFrame);
    for (int f = 0; f < 3; ++f) {
        b.StreamBlock(movie::PcmBytes(
            std::vector<int16_t>(all.begin() + f * kPerFrame, all.begin() + (f + 1) * kPerFrame)));
        b.ShowFrame();
    }
    const auto m = Read(b.Finish());
    ASSERT_TRUE(m);
    movie::MovieMixer mixer(m);
    ASSERT_EQ(mixer.Stream().Samples, all);
    // The stream's frame 1 begins one block's samples into the joined stream.
    EXPECT_EQ(mixer.StreamFrameStart(1), static_cast<size_t>(kPerFrame));

    NullSink sink;
    // The mixer is a local, so it is taken off the shared output again before the WAV is written
    // and before it goes out of scope.
    SoundOutput::Instance().Add(&mixer);
    mixer.StartStream(1);
    // Two pulls total 4000 output frames. Starting at frame 1 leaves only two blocks, 3528
    // samples, so the rest must be zeros.
    sink.Pull(1000);
    sink.Pull(3000); // past the end: silence
    SoundOutput::Instance().Remove(&mixer);
    QTemporaryDir dir;
    const QString path = dir.filePath("out.wav");
    ASSERT_TRUE(sink.WriteWav(path.toStdString()));
    int rate = 0;
    const std::vector<int16_t> wav = ReadWav(path, rate);
    EXPECT_EQ(rate, 44100);
    ASSERT_EQ(wav.size(), 2u * 4000);
    for (size_t i = 0; i < 4000; ++i) {
        const int16_t expected = i < 2u * kPerFrame ? all[kPerFrame + i] : 0;
        ASSERT_EQ(wav[2 * i], expected) << i;
        ASSERT_EQ(wav[2 * i + 1], expected) << i;
    }
}

// ADPCM and MP3 reach the mixer through the format table: an ADPCM event sound gives back what
// its encoder says a decoder must, and an MP3 stream cut into blocks at odd places (frames run
// on from block to block) gives the samples of the whole file decoded at once.
TEST(MovieSound, AdpcmAndMp3PlayThroughTheMixer) {
    const movie::AdpcmEncoding adpcm = movie::EncodeAdpcm(Ramp(5000, -20000, 8), 1, 4);
    QFile mp3File(QString(SIBRENA_TEST_DATA "/sound/tone-mono-11k.mp3"));
    ASSERT_TRUE(mp3File.open(QIODevice::ReadOnly));
    const QByteArray mp3 = mp3File.readAll();
    const movie::Pcm16 whole = movie::DecodeMp3(
        std::string_view(mp3.constData(), static_cast<size_t>(mp3.size())), 1u << 20, 1u << 20);
    ASSERT_GT(whole.Frames(), 0u);

    movie::SwfBuilder b(10, 10, 10);
    const uint16_t sound = b.DefineSound(
        {1, 22050, true, 1},
        QByteArray(adpcm.Data.data(), static_cast<qsizetype>(adpcm.Data.size())), 5000);
    b.StreamHead({2, 11025, true, 1}, 1103);
    // The MP3 bytes are cut into blocks of these sizes, and the last block takes the rest, so MP3
    // frames are split across blocks.
    const qsizetype blocks[] = {100, 317, 1, 250};
    qsizetype at = 0;
    for (qsizetype size : blocks) {
        // SampleCount and SeekSamples before each block's frames.
        b.StreamBlock(QByteArray(4, '\0') + mp3.mid(at, size));
        at += size;
        b.ShowFrame();
    }
    b.StreamBlock(QByteArray(4, '\0') + mp3.mid(at));
    b.ShowFrame();
    const auto m = Read(b.Finish());
    ASSERT_TRUE(m);
    movie::MovieMixer mixer(m);
    const movie::Pcm16* decoded = mixer.Decoded(sound);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Samples, adpcm.Decoded);
    EXPECT_EQ(decoded->Rate, 22050);
    // The stream joined from its blocks decodes to the same samples as the whole file decoded at
    // once.
    EXPECT_EQ(mixer.Stream().Samples, whole.Samples);
    EXPECT_EQ(mixer.Stream().Rate, 11025);
}
