// The Flash host's sound: the sounds it starts as the dump lists them, the mixer it plays them
// through when a device is present, silence when hidden or stopped, and frames paced by the
// stream's samples.
#include "support/PlayerRun.h"
#include "support/SoundInfoOf.h"
#include "swf-writer/ActionWriter.h"
#include "swf-writer/SwfBuilder.h"
#include "ui/Clock.h"
#include "ui/SoundOutput.h"
#include "ui/TFlashPlayer.h"

#include <QJsonArray>
#include <array>
#include <gtest/gtest.h>

namespace {

// Plays the files of a fixture by their names for as long as it lives.
struct MovieFiles {
    TitleFixture files;
    explicit MovieFiles(const QByteArray& movie) {
        files.Write("m.swf", movie.toStdString(), true);
        TFlashPlayer::SetMovieLocator(
            [this](const std::string& path) -> std::optional<std::string> {
                if (path == "m.swf") return files.Path("m.swf");
                return std::nullopt;
            });
    }
    ~MovieFiles() {
        TFlashPlayer::SetMovieLocator(
            [](const std::string& path) -> std::optional<std::string> { return path; });
    }
};

QByteArray Constant(int16_t value, size_t samples) {
    return movie::PcmBytes(std::vector<int16_t>(samples, value));
}

constexpr int kPerFrame = 1764; // 44100 Hz at 25 frames a second

// The left samples the sink received from an index on, and whether both channels agree.
std::vector<int> Left(const NullSink& sink, size_t from) {
    std::vector<int> out;
    const auto& r = sink.Received();
    for (size_t i = 2 * from; i + 1 < r.size(); i += 2) {
        EXPECT_EQ(r[i], r[i + 1]) << i;
        out.push_back(r[i]);
    }
    return out;
}

// Opens m.swf and plays it: a frame's worth of sound heard at once and another after ms.
std::vector<int> HearTwoFrames(NullSink& sink, TFlashPlayer& player, int64_t ms) {
    player.SetMovie("m.swf");
    player.Play();
    sink.Pull(kPerFrame);
    Clock::Instance().Advance(ms);
    sink.Pull(kPerFrame);
    return Left(sink, 0);
}

// The sounds the dump lists: sprite, character (0 the stream) and frame each.
std::vector<std::array<int, 3>> Listed(const TFlashPlayer& player) {
    QJsonObject out;
    player.Describe(out);
    std::vector<std::array<int, 3>> listed;
    for (const QJsonValue v : out["flash"].toObject()["sounds"].toArray()) {
        const QJsonObject s = v.toObject();
        EXPECT_EQ(s["stream"].toBool(), !s.contains("character"));
        listed.push_back({s["sprite"].toInt(), s["character"].toInt(), s["frame"].toInt()});
    }
    return listed;
}

} // namespace

TEST(FlashSound, StartedSoundsAreListedAndNothingPlaysWithoutADevice) {
    Clock::Instance().UseVirtual();
    movie::SwfBuilder b(10, 10, 10);
    const uint16_t beep = b.DefineSound({3, 22050, true, 1}, Constant(100, 50));
    const uint16_t voice = b.DefineSound({6, 11025, true, 1}, QByteArray(40, 'x'), 256);
    b.StreamHead({3, 11025, false, 1}, 1102);
    b.StartSound(beep);
    b.StreamBlock(QByteArray(1102, '\x90'));
    b.ShowFrame();
    b.ShowFrame();
    b.StartSound(voice);
    b.ShowFrame();
    b.StartSound(
        beep, SoundInfoOf([](movie::SoundInfo& i) { i.SyncStop = true; })); // stops, starts nothing
    b.StartSound(beep, SoundInfoOf([](movie::SoundInfo& i) { i.NoMultiple = true; }));
    b.Actions({{movie::ActionKind::Stop}});
    b.ShowFrame();
    b.ShowFrame();
    MovieFiles files(b.Finish());

    TFlashPlayer player;
    player.SetMovie("m.swf");
    player.Play();
    Clock::Instance().Advance(1000);
    EXPECT_EQ(player.CurrentFrame(), 3);
    EXPECT_FALSE(player.Playing());
    QJsonObject out;
    player.Describe(out);
    const QJsonArray sounds = out["flash"].toObject()["sounds"].toArray();
    struct Listed {
        int character; // 0 the stream
        int frame;
        const char* format;
    };
    const Listed expected[] = {
        {0, 0, "PCM"}, {beep, 0, "PCM"}, {voice, 2, "Nellymoser"}, {beep, 3, "PCM"}};
    ASSERT_EQ(sounds.size(), static_cast<qsizetype>(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const QJsonObject s = sounds[static_cast<qsizetype>(i)].toObject();
        EXPECT_EQ(s["character"].toInt(), expected[i].character) << i;
        EXPECT_EQ(s["stream"].toBool(), expected[i].character == 0) << i;
        EXPECT_EQ(s["frame"].toInt(), expected[i].frame) << i;
        EXPECT_EQ(s["format"].toString(), expected[i].format) << i;
    }
    // Playing on from the frame it rests on does not start that frame's sounds again.
    player.Play();
    player.Describe(out);
    EXPECT_EQ(out["flash"].toObject()["sounds"].toArray().size(), sounds.size() + 1); // the stream
}

TEST(FlashSound, PlaysThroughTheDeviceSilentWhenHiddenOrStoppedAndPacedByItsStream) {
    Clock::Instance().UseVirtual();
    movie::SwfBuilder b(10, 10, 25);
    const uint16_t hum = b.DefineSound({3, 44100, true, 1}, Constant(500, 100));
    b.StreamHead({3, 44100, true, 1}, kPerFrame);
    for (int f = 0; f < 10; ++f) {
        if (f == 0) b.StartSound(hum, SoundInfoOf([](movie::SoundInfo& i) { i.Loops = 1000; }));
        b.StreamBlock(Constant(1000, kPerFrame));
        b.ShowFrame();
    }
    MovieFiles files(b.Finish());

    NullSink sink;
    auto player = std::make_unique<TFlashPlayer>();
    player->SetMovie("m.swf");
    player->Play();
    auto heard = [&sink](size_t frames) {
        sink.Pull(frames);
        return sink.Received()[sink.Received().size() - 2]; // the last left sample
    };
    EXPECT_EQ(heard(2 * kPerFrame), 1500);
    // The frame follows the sound taken, not the clock; a device that takes nothing for long
    // no longer holds the movie back.
    EXPECT_EQ(player->CurrentFrame(), 2);
    Clock::Instance().Advance(1900);
    EXPECT_EQ(player->CurrentFrame(), 2);
    Clock::Instance().Advance(200);
    EXPECT_EQ(player->CurrentFrame(), 7);

    player->Visible = false;
    EXPECT_EQ(heard(100), 0);
    player->Visible = true;
    EXPECT_EQ(heard(100), 1000); // the stream goes on; the event sound was stopped
    player->Stop();
    EXPECT_EQ(heard(100), 0);

    // A device that stops playing hands the movie back to the clock.
    player->Play();
    const int frame = player->CurrentFrame();
    SoundOutput::Instance().SetPlaying(false);
    Clock::Instance().Advance(80);
    EXPECT_EQ(player->CurrentFrame(), frame + 2);
    SoundOutput::Instance().SetPlaying(true);

    // Shown again after a while, it does not sound all the starts it passed over at once: only
    // the last loop's start on frame 0 is heard.
    player = std::make_unique<TFlashPlayer>();
    player->SetMovie("m.swf");
    player->Play();
    player->Visible = false;
    heard(45 * kPerFrame); // four and a half loops
    player->Visible = true;
    EXPECT_EQ(heard(1), 1000 + 500);

    // A player freed (its page left) leaves the output.
    player.reset();
    EXPECT_EQ(heard(100), 0);
}

// A sprite's stream plays from its first frame, runs on across its frames, and stops when the
// sprite is removed; the event sound of its third frame joins at that frame's tick. Placed again
// when the main timeline loops, it starts again.
TEST(FlashSound, SpritesPlayTheirSoundsAndStopWithThem) {
    Clock::Instance().UseVirtual();
    std::vector<int16_t> stream;
    for (int i = 0; i < 4 * kPerFrame; ++i)
        stream.push_back(static_cast<int16_t>(-7000 + 2 * i));
    movie::SwfBuilder b(10, 10, 25);
    const uint16_t click = b.DefineSound({3, 44100, true, 1}, Constant(300, 400));
    movie::SwfBuilder talker(0, 0, 0);
    talker.StreamHead({3, 44100, true, 1}, kPerFrame);
    for (int f = 0; f < 4; ++f) {
        if (f == 2) talker.StartSound(click);
        talker.StreamBlock(movie::PcmBytes(std::vector<int16_t>(
            stream.begin() + f * kPerFrame, stream.begin() + (f + 1) * kPerFrame)));
        talker.ShowFrame();
    }
    const uint16_t sprite = b.DefineSprite(talker);
    b.Place(1, sprite);
    b.ShowFrame();
    b.ShowFrame();
    b.ShowFrame();
    b.Remove(1);
    b.ShowFrame();
    b.ShowFrame();
    MovieFiles files(b.Finish());

    NullSink sink;
    TFlashPlayer player;
    std::vector<int> expected(stream.begin(), stream.begin() + 2 * kPerFrame);
    for (int i = 0; i < 400; ++i)
        expected[kPerFrame + i] += 300;
    EXPECT_EQ(HearTwoFrames(sink, player, 80), expected); // the second at the sprite's third frame

    Clock::Instance().Advance(40); // removed
    const size_t removed = sink.Received().size() / 2;
    sink.Pull(100);
    EXPECT_EQ(Left(sink, removed), std::vector<int>(100, 0));
    Clock::Instance().Advance(80); // placed again
    const size_t again = sink.Received().size() / 2;
    sink.Pull(100);
    EXPECT_EQ(Left(sink, again), std::vector<int>(stream.begin(), stream.begin() + 100));

    const std::vector<std::array<int, 3>> listed = {
        {sprite, 0, 0}, {sprite, click, 2}, {sprite, 0, 0}};
    EXPECT_EQ(Listed(player), listed);
}

// In a scripted movie the frames the scene shows start their sounds: a jump by label enters its
// frame (and not the one it passes over), also when that frame's own actions move on at once in
// the same tick; a sprite's stream plays while it plays and stops when a script tells it to stop.
TEST(FlashSound, ScriptedMoviesSoundTheFramesTheyJumpTo) {
    Clock::Instance().UseVirtual();
    movie::SwfBuilder b(10, 10, 25);
    const uint16_t skipped = b.DefineSound({3, 44100, true, 1}, Constant(50, 400));
    const uint16_t spoken = b.DefineSound({3, 44100, true, 1}, Constant(200, 400));
    movie::SwfBuilder talker(0, 0, 0);
    talker.StreamHead({3, 44100, true, 1}, kPerFrame);
    for (int f = 0; f < 4; ++f) {
        talker.StreamBlock(Constant(1000, kPerFrame));
        talker.ShowFrame();
    }
    const uint16_t sprite = b.DefineSprite(talker);
    namespace act = movie::actions;
    b.Place(1, sprite, {}, std::nullopt, 0, "talker");
    b.Actions(movie::ActionWriter().Push("scripted").Push(1).Op(act::kSetVariable));
    b.ShowFrame();
    b.Actions(movie::ActionWriter().GoToLabel("speak").Op(act::kPlay));
    b.ShowFrame();
    b.StartSound(skipped);
    b.ShowFrame();
    b.Label("speak");
    b.StartSound(spoken);
    b.Actions(movie::ActionWriter().GotoFrame(4).Op(act::kPlay));
    b.ShowFrame();
    b.ShowFrame();
    b.Actions(movie::ActionWriter().SetTarget("talker").Op(act::kStop).SetTarget(""));
    b.ShowFrame();
    b.Actions(movie::ActionWriter().Op(act::kStop));
    b.ShowFrame();
    MovieFiles files(b.Finish());

    NullSink sink;
    TFlashPlayer player;
    std::vector<int> expected(2 * kPerFrame, 1000);
    for (int i = 0; i < 400; ++i)
        expected[kPerFrame + i] += 200;
    EXPECT_EQ(HearTwoFrames(sink, player, 40), expected); // frame 1 jumps to "speak"
    EXPECT_EQ(player.CurrentFrame(), 4);

    Clock::Instance().Advance(40); // the sprite told to stop
    const size_t stopped = sink.Received().size() / 2;
    sink.Pull(100);
    EXPECT_EQ(Left(sink, stopped), std::vector<int>(100, 0));
    const std::vector<std::array<int, 3>> listed = {{sprite, 0, 0}, {0, spoken, 3}};
    EXPECT_EQ(Listed(player), listed);
}
