// The decoded-picture cache: a picture loaded again is not decoded again, a file changed on disk
// is, drawing on a shown copy never reaches the cache, and the cache keeps to its byte bound.
#include "TempTitle.h"
#include "content/Tbuffik.h"
#include "support/FixtureFiles.h"
#include "ui/ScaledCopies.h"
#include "ui/TCanvas.h"

#include <QBuffer>
#include <chrono>
#include <gtest/gtest.h>

namespace {

std::string Bmp(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "BMP"));
    return bytes.toStdString();
}

TEST(PictureCache, LoadingAgainSharesTheDecodedPixels) {
    TempTitle title;
    title.Write("obr/a.bmp", Bmp(Solid(8, 6, Qt::red)));
    title.Write("obr/b.gif", MakeGif({Solid(4, 4, Qt::red), Solid(4, 4, Qt::blue)}, 100));
    Tbuffik loader(title.Path());

    loader.LoadPicture("obr/a.bmp");
    const qint64 first = loader.Bitmap.Image().cacheKey();
    loader.LoadPicture("buffer:obr/b.gif");
    const GifAnimation* gif = loader.Gif.Gif().get();
    loader.LoadPicture("OBR\\A.BMP"); // the same file by another spelling
    EXPECT_EQ(loader.Bitmap.Image().cacheKey(), first);
    EXPECT_EQ(loader.Gif.Gif().get(), gif); // a BMP load leaves the last GIF alone
    loader.LoadPicture("buffer:obr/b.gif");
    EXPECT_EQ(loader.Gif.Gif().get(), gif);
    EXPECT_EQ(loader.DecodedPictures().Count(), 2u);
}

TEST(PictureCache, DrawingOnAShownCopyLeavesTheCacheAlone) {
    TempTitle title;
    title.Write("a.bmp", Bmp(Solid(8, 6, Qt::red)));
    Tbuffik loader(title.Path());
    loader.LoadPicture("a.bmp");
    TPicture shown = loader.Bitmap;
    TCanvas canvas(&shown.Image());
    canvas.Brush.Color = clBlue;
    canvas.FillRect(Rect(0, 0, 8, 6));

    loader.LoadPicture("a.bmp");
    EXPECT_EQ(loader.Bitmap.Image(), Solid(8, 6, Qt::red));
}

TEST(PictureCache, AFileChangedOnDiskIsDecodedAgain) {
    TempTitle title;
    const auto path = title.Write("a.bmp", Bmp(Solid(8, 6, Qt::red)));
    Tbuffik loader(title.Path());
    loader.LoadPicture("a.bmp");
    title.Write("a.bmp", Bmp(Solid(8, 6, Qt::green)));
    // Same size: the modification time tells them apart.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) +
                                               std::chrono::seconds(2));
    loader.LoadPicture("a.bmp");
    EXPECT_EQ(loader.Bitmap.Image(), Solid(8, 6, Qt::green));
}

TEST(PictureCache, KeepsToItsBound) {
    TempTitle title;
    for (int i = 0; i < 4; ++i)
        title.Write("p" + std::to_string(i) + ".bmp", Bmp(Solid(32, 32, QColor(i * 50, 0, 0))));
    title.Write("big.bmp", Bmp(Solid(64, 64, Qt::blue)));
    Tbuffik loader(title.Path());
    PictureCache& cache = loader.DecodedPictures();
    EXPECT_EQ(cache.LimitBytes(), std::size_t{256} << 20);
    const std::size_t one = 32 * 32 * 4;
    cache.SetLimitBytes(2 * one);

    for (int i = 0; i < 4; ++i)
        loader.LoadPicture("p" + std::to_string(i) + ".bmp");
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_LE(cache.Bytes(), 2 * one);
    // The most recently used stay.
    const qint64 kept = loader.Bitmap.Image().cacheKey();
    loader.LoadPicture("p3.bmp");
    EXPECT_EQ(loader.Bitmap.Image().cacheKey(), kept);

    loader.LoadPicture("big.bmp"); // larger than the whole bound: shown, not kept
    EXPECT_EQ(loader.Bitmap.Width(), 64);
    EXPECT_EQ(cache.Count(), 2u);
    // Scaled copies get what the decoded pictures leave of the bound.
    EXPECT_EQ(ScaledCopies::Instance().LimitBytes(), cache.LimitBytes() - cache.Bytes());
    cache.SetLimitBytes(0);
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(ScaledCopies::Instance().LimitBytes(), 0u);
    cache.SetLimitBytes(PictureCache::kDefaultLimitBytes);
}

} // namespace
