// The Flash host: movie headers of the three kinds, and frames advancing on the program's clock.
#include "support/FixtureFiles.h"
#include "support/PlayerRun.h"
#include "ui/Clock.h"
#include "ui/SwfHeader.h"
#include "ui/TFlashPlayer.h"

#include <gtest/gtest.h>
#include <lzma.h>

namespace {
// The LZMA kind: the plain movie's body, LZMA-compressed, with its properties in the header.
std::string ToLzmaMovie(const std::string& fws) {
    const std::string body = fws.substr(8);
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 6);
    lzma_stream s = LZMA_STREAM_INIT;
    EXPECT_EQ(lzma_alone_encoder(&s, &options), LZMA_OK);
    std::string out(body.size() + 1024, '\0');
    s.next_in = reinterpret_cast<const uint8_t*>(body.data());
    s.avail_in = body.size();
    s.next_out = reinterpret_cast<uint8_t*>(out.data());
    s.avail_out = out.size();
    while (lzma_code(&s, LZMA_FINISH) == LZMA_OK) {
    }
    out.resize(out.size() - s.avail_out);
    lzma_end(&s);
    // .lzma: 5 bytes of properties, 8 of size, then the stream.
    const std::string data = out.substr(13);
    std::string movie = "ZWS" + fws.substr(3, 5);
    const uint32_t n = static_cast<uint32_t>(data.size());
    for (int i = 0; i < 4; ++i)
        movie.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    return movie + out.substr(0, 5) + data;
}
} // namespace

TEST(SwfHeader, ReadsPlainZlibAndLzmaMovies) {
    const std::string plain = MakeSwf(550, 400, 24, 300);
    for (const std::string& movie : {plain, MakeSwf(550, 400, 24, 300, true), ToLzmaMovie(plain)}) {
        const auto h = ReadSwfHeader(movie);
        ASSERT_TRUE(h) << movie.substr(0, 3);
        EXPECT_EQ(h->StageWidth, 550);
        EXPECT_EQ(h->StageHeight, 400);
        EXPECT_DOUBLE_EQ(h->FrameRate, 24.0);
        EXPECT_EQ(h->FrameCount, 300);
    }
    EXPECT_FALSE(ReadSwfHeader("GIF89a..."));
    EXPECT_FALSE(ReadSwfHeader("FWS\x0A"));
    EXPECT_FALSE(ReadSwfHeader(plain.substr(0, 10))); // cut inside the header
}

TEST(FlashPlayer, PlaysAtTheMovieRateLoopsAndStops) {
    Clock::Instance().UseVirtual();
    TitleFixture files;
    files.Write("m.swf", MakeSwf(100, 100, 10, 20), true);
    TFlashPlayer::SetMovieLocator([&files](const std::string& path) -> std::optional<std::string> {
        if (path == "m.swf") return files.Path("m.swf");
        return std::nullopt;
    });
    TFlashPlayer player;
    player.SetMovie("m.swf");
    EXPECT_EQ(player.FrameCount(), 20);
    player.SetFrameNum(5);
    player.Play();
    Clock::Instance().Advance(1000); // 10 frames a second
    EXPECT_EQ(player.CurrentFrame(), 15);
    Clock::Instance().Advance(600); // past the end: loops
    EXPECT_EQ(player.CurrentFrame(), 1);
    player.Stop();
    Clock::Instance().Advance(1000);
    EXPECT_EQ(player.CurrentFrame(), 1);
    EXPECT_EQ(player.FlashVersion() >> 16, 10);

    TFlashPlayer none;
    none.SetMovie("chybi.swf");
    none.Play();
    Clock::Instance().Advance(500);
    EXPECT_EQ(none.FrameCount(), 0);
    EXPECT_EQ(none.CurrentFrame(), 0);
    EXPECT_FALSE(none.Playing());
    // The locator above refers to this test's files; later players use the paths as given.
    TFlashPlayer::SetMovieLocator(
        [](const std::string& path) -> std::optional<std::string> { return path; });
}
