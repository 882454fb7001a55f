// Pictures decoded ahead on worker threads: the loads that take them leave exactly what loads
// without them leave, and a file changed after the prefetch is decoded again.
#include "TempTitle.h"
#include "content/Scrambling.h"
#include "content/Tbuffik.h"
#include "support/FixtureFiles.h"

#include <QBuffer>
#include <QFile>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

std::string Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes.toStdString();
}

std::string TwoFrames() {
    QFile file(SIBRENA_TEST_DATA "/content/two-frames.gif");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

TEST(Prefetch, LoadsLeaveWhatTheyLeaveWithout) {
    TempTitle title;
    title.Write("obr/a.bmp", Encoded(Solid(8, 6, QColor(200, 10, 10)), "BMP"));
    title.Write("obr/b.jpg",
                ScrambleContent("b.jpg", Encoded(Solid(40, 30, QColor(9, 99, 199)), "JPG")));
    title.Write("obr/c.png", Encoded(Solid(5, 4, QColor(10, 20, 30, 128)), "PNG"));
    title.Write("obr/d.gif", TwoFrames());
    title.Write("obr/e.gif.png",
                Encoded(Solid(3, 3, QColor(1, 2, 3)), "PNG")); // the GIF decoder refuses it first
    title.Write("obr/spatny.png", "not a png");
    title.Write("obr/unused.png", Encoded(Solid(2, 2, QColor(7, 7, 7)), "PNG"));
    title.Write("obr/velky.png", std::string(kLargeFileLimit + 1, 'x')); // reading it warns
    title.Write("obr/kept.bmp", Encoded(Solid(2, 2, QColor(5, 5, 5)), "BMP"));
    // In load order: twice the same file, a name to keep in memory, a text, a missing file.
    const std::vector<std::string> names = {
        "obr/a.bmp",       "obr/c.png",     "obr/d.gif",      "OBR\\A.BMP",
        "obr/b.jpg",       "obr/e.gif.png", "obr/spatny.png", "buffer:obr/kept.bmp",
        "texty/popis.txt", "obr/chybi.jpg", "obr/velky.png"};

    Tbuffik plain(title.Path()), prefetched(title.Path());
    std::vector<std::string> ahead = names;
    ahead.push_back("obr/unused.png"); // prefetched and never loaded
    prefetched.Prefetch(ahead);
    CapturedMessages shown;
    for (const std::string& name : names) {
        const std::size_t before = shown.Messages().size();
        const std::string plainError = ErrorOf([&] { plain.LoadPicture(name); });
        const std::size_t between = shown.Messages().size();
        const std::string prefetchedError = ErrorOf([&] { prefetched.LoadPicture(name); });
        EXPECT_EQ(prefetchedError, plainError) << name;
        const auto& messages = shown.Messages();
        EXPECT_EQ(std::vector<std::string>(messages.begin() + between, messages.end()),
                  std::vector<std::string>(messages.begin() + before, messages.begin() + between))
            << name;
        EXPECT_EQ(prefetched.Bitmap.Kind(), plain.Bitmap.Kind()) << name;
        EXPECT_EQ(prefetched.Bitmap.Image(), plain.Bitmap.Image()) << name;
        EXPECT_EQ(prefetched.Png.Image(), plain.Png.Image()) << name;
        ASSERT_EQ(prefetched.Gif.Gif() != nullptr, plain.Gif.Gif() != nullptr) << name;
        if (plain.Gif.Gif()) {
            EXPECT_EQ(prefetched.Gif.Gif()->Frames, plain.Gif.Gif()->Frames) << name;
            EXPECT_EQ(prefetched.Gif.Gif()->DelaysMs, plain.Gif.Gif()->DelaysMs) << name;
        }
    }
    prefetched.DropPrefetched();
    EXPECT_EQ(prefetched.DecodedPictures().Count(), plain.DecodedPictures().Count());
    EXPECT_EQ(prefetched.DecodedPictures().Bytes(), plain.DecodedPictures().Bytes());
    EXPECT_EQ(prefetched.CacheNames, plain.CacheNames);
}

TEST(Prefetch, AFileChangedAfterThePrefetchIsDecodedAgain) {
    TempTitle title;
    const auto path = title.Write("a.bmp", Encoded(Solid(8, 6, QColor(255, 0, 0)), "BMP"));
    Tbuffik loader(title.Path());
    loader.Prefetch({"a.bmp"});
    // Time for the worker to decode the old bytes; the load must see the new ones in any case.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    title.Write("a.bmp", Encoded(Solid(8, 6, QColor(0, 255, 0)), "BMP"));
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) +
                                               std::chrono::seconds(2));
    loader.LoadPicture("a.bmp");
    EXPECT_EQ(loader.Bitmap.Image().pixel(3, 3), qRgb(0, 255, 0));
}

} // namespace
