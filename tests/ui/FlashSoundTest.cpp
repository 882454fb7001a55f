// The Flash host's sound: the sounds it starts as the dump lists them, the mixer it plays them
// through when a device is present, silence when hidden or stopped, and frames paced by the
// stream's samples.
#include "support/PlayerRun.h"
#include "support/SoundInfoOf.h"
#include "swf-writer/SwfBuilder.h"
#include "ui/Clock.h"
#include "ui/SoundOutput.h"
#include "ui/TFlashPlayer.h"

#include <QJsonArray>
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
    constexpr int kPerFrame = 1764; // 44100 Hz at 25 frames a second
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
    Clock::Instance().Advance(400);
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
