/*
 * Checks Tbuffik::LoadContent, which reads a title file into Content and rewinds it to position 0.
 * With a "buffer:" prefix in any case, the bytes are kept in CacheNames and CacheStreams under a
 * lowercased name. Later loads of that file, with or without the prefix, return the kept bytes,
 * while plain loads of uncached files read the disk each time. Marked files are unscrambled
 * according to whether the path counts as a picture. Files over the size limit produce a warning,
 * and refused files leave Content empty and the cache unchanged.
 */
#include "TempTitle.h"
#include "content/Scrambling.h"
#include "content/Tbuffik.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// Every load must leave the read position at 0, so the whole view is the loaded content.
std::string Loaded(Tbuffik& loader, std::string_view name) {
    loader.LoadContent(name);
    EXPECT_EQ(loader.Content.Position(), 0u);
    return std::string(loader.Content.View());
}

TEST(LoadContent, BufferPrefixCachesForLaterLoadsWithOrWithoutIt) {
    TempTitle title;
    title.Write("texty/a.txt", "first");
    Tbuffik loader(title.Path());

    // The cache stores the lowercased name "texty/a.txt" even though the file was loaded as
    // "Texty/A.txt".
    EXPECT_EQ(Loaded(loader, "buffer:Texty/A.txt"), "first");
    title.Write("texty/a.txt", "second");
    // The disk now holds "second", but the cached "first" is returned.
    EXPECT_EQ(Loaded(loader, "texty/a.txt"), "first");
    EXPECT_EQ(Loaded(loader, "BUFFER:TEXTY/A.TXT"), "first");
    EXPECT_EQ(loader.CacheNames, std::vector<std::string>{"texty/a.txt"});
    ASSERT_EQ(loader.CacheStreams.size(), 1u);
}

TEST(LoadContent, PlainLoadFirstReadsAgainAndCachesOnTheBufferedLoad) {
    TempTitle title;
    title.Write("b.txt", "one");
    Tbuffik loader(title.Path());

    // A plain load of an uncached file does not add it to the cache.
    EXPECT_EQ(Loaded(loader, "b.txt"), "one");
    EXPECT_TRUE(loader.CacheNames.empty());
    title.Write("b.txt", "two");
    // The buffered load reads the disk as it is now ("two") and caches that, so the later plain
    // load no longer sees "three".
    EXPECT_EQ(Loaded(loader, "buffer:b.txt"), "two");
    title.Write("b.txt", "three");
    EXPECT_EQ(Loaded(loader, "b.txt"), "two");
}

TEST(LoadContent, UnscramblesByLayoutAndLeavesUnmarkedFilesAlone) {
    const std::string picture = "GIF89a" + std::string(100, 'p') + "end";
    const std::string scrambledPicture = ScrambleContent("x.gif", picture);
    // A picture comes back as its plain bytes followed by a copy of its first kPictureBlock bytes.
    // The marker counts only at the very end, and a file shorter than the marker is left alone.
    struct Case {
        std::string name;
        std::string onDisk;
        std::string expected;
    } cases[] = {
        {"t.txt", ScrambleContent("t.txt", "Dobrý den\r\n\xff\x00"s), "Dobrý den\r\n\xff\x00"s},
        {"only-marker.txt", "<%C#>", ""},
        {"marker-inside.txt", "a<%C#>b", "a<%C#>b"},
        {"short.txt", "<%C", "<%C"},
        // The moved block stays behind the picture, where decoders ignore it.
        {"obr/x.gif", scrambledPicture, picture + picture.substr(0, kPictureBlock)},
        // Folder names count: this text is a picture to the loader.
        {"obr.png/readme.txt", ScrambleContent("obr.png/readme.txt", std::string(70, 'r')),
         std::string(70 + kPictureBlock, 'r')},
    };
    TempTitle title;
    Tbuffik loader(title.Path());
    // One loader serves all cases; each file is written just before it is loaded.
    for (const Case& c : cases) {
        title.Write(c.name, c.onDisk);
        EXPECT_EQ(Loaded(loader, c.name), c.expected) << c.name;
    }
}

TEST(LoadContent, WarnsAboutFilesOverTheLimitAndStillLoadsThem) {
    TempTitle title;
    // A file of exactly kLargeFileLimit bytes loads silently, while one byte more triggers the
    // warning.
    title.Write("exact.txt", std::string(kLargeFileLimit, 'x'));
    title.Write("Velky.TXT", std::string(kLargeFileLimit + 1, 'x'));
    Tbuffik loader(title.Path());
    CapturedMessages shown;

    loader.LoadContent("exact.txt");
    EXPECT_TRUE(shown.Messages().empty());
    loader.LoadContent("buffer:Velky.TXT");
    // The warning shows the lowercased name and the size kLargeFileLimit + 1.
    EXPECT_EQ(shown.Messages(),
              std::vector<std::string>{"Pozor velky soubor: velky.txt : 3000001"});
    EXPECT_EQ(loader.Content.Size(), kLargeFileLimit + 1);
}

TEST(LoadContent, RefusesWhatDoesNotFitAndLeavesContentEmpty) {
    // kratky.jpg has one byte fewer than kPictureBlock before the marker. velky.txt, with its
    // 5-byte marker, totals kWorkingBufferSize − 4 + 5 = kWorkingBufferSize + 1 bytes.
    struct Case {
        std::string name;
        std::string onDisk;
        std::string messagePart;
    } cases[] = {
        {"kratky.jpg", std::string(kPictureBlock - 1, 'j') + "<%C#>", "kratky.jpg"},
        {"velky.txt", std::string(kWorkingBufferSize - 4, 't') + "<%C#>", "příliš velký"},
        {"chybi.txt", "", "nelze otevřít"},
    };
    TempTitle title;
    title.Write("ok.txt", "ok");
    Tbuffik loader(title.Path());
    CapturedMessages shown;
    for (const Case& c : cases) {
        // The missing-file case has no bytes, so nothing is written for it.
        if (!c.onDisk.empty()) title.Write(c.name, c.onDisk);
        // Reloading ok.txt makes Content non-empty before each refusal. CacheNames must still hold
        // only ok.txt afterwards: no duplicate, and the refused file is not cached.
        loader.LoadContent("buffer:ok.txt");
        const std::string error = ErrorOf([&] { loader.LoadContent("buffer:" + c.name); });
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
        EXPECT_EQ(loader.Content.Size(), 0u) << c.name;
        EXPECT_EQ(loader.CacheNames, std::vector<std::string>{"ok.txt"});
    }
}

TEST(LoadContent, ScrambledPictureOfExactlyBlockAndMarkerIsAccepted) {
    TempTitle title;
    const std::string plain(kPictureBlock, 'q');
    std::string scrambled = ScrambleContent("a.bmp", plain);
    // Cut the filler: the block alone before the marker is the shortest valid scrambled picture.
    scrambled.erase(0, kPictureBlock);
    title.Write("a.bmp", scrambled);
    Tbuffik loader(title.Path());
    // The kPictureBlock bytes before the marker are the whole picture once they are moved back to
    // the front.
    EXPECT_EQ(Loaded(loader, "a.bmp"), plain);
}

} // namespace
