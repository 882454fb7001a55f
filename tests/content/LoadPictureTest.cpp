/*
 * Checks Tbuffik::LoadPicture, which picks the decoder by the name's extension and decodes BMP,
 * JPEG (including CMYK), PNG and GIF. BMP and JPEG fill Bitmap. PNG fills Png and leaves a white
 * Bitmap of the same size. GIF fills Gif, and Bitmap shows its first frame over a dark background.
 * Each load replaces Bitmap but leaves the last Png and Gif in place. Scrambled files decode
 * exactly like plain ones, a non-picture name leaves an empty Bitmap, and an undecodable file
 * raises an error naming the file and the expected format.
 */
#include "TempTitle.h"
#include "content/Scrambling.h"
#include "content/Tbuffik.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Encodes the image through Qt into memory at quality 95; that quality matters only for lossy
// formats.
std::string Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, 95));
    return bytes.toStdString();
}

// Reads a prepared file from the content folder of the test data.
std::string Fixture(const char* name) {
    QFile file(QString(SIBRENA_TEST_DATA "/content/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll().toStdString();
}

// A 3 x 2 picture with a different colour in every pixel and alpha falling to the right.
QImage Sample() {
    // For example, pixel (2, 1) is qRgba(40·2 + 100, 200 − 100, 60 + 90, 255 − 200) = (180, 100,
    // 150, 55).
    QImage image(3, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgba(40 * x + 100 * y, 200 - 50 * x, 60 + 90 * y, 255 - 100 * x));
    return image;
}

// Alpha is not compared; the tolerance absorbs JPEG's lossy rounding.
void ExpectNear(QRgb actual, QRgb expected, int tolerance, const char* what) {
    EXPECT_NEAR(qRed(actual), qRed(expected), tolerance) << what;
    EXPECT_NEAR(qGreen(actual), qGreen(expected), tolerance) << what;
    EXPECT_NEAR(qBlue(actual), qBlue(expected), tolerance) << what;
}

TEST(LoadPicture, DecodesEachFormatIntoTheLoadersPictures) {
    TempTitle title;
    // The BMP comparison is exact, against an RGB32 copy of the sample.
    QImage opaque = Sample().convertToFormat(QImage::Format_RGB32);
    QImage flat(16, 16, QImage::Format_RGB32);
    flat.fill(qRgb(30, 120, 220));
    title.Write("obr/a.bmp", Encoded(opaque, "BMP"));
    title.Write("obr/flat.JPG", Encoded(flat, "JPG"));
    title.Write("obr/a.png", Encoded(Sample(), "PNG"));
    title.Write("obr/cmyk.jpeg", Fixture("cmyk.jpg"));
    title.Write("obr/anim.gif", Fixture("two-frames.gif"));
    Tbuffik loader(title.Path());

    // The backslash, uppercase spelling still finds obr/a.bmp.
    loader.LoadPicture("OBR\\A.BMP");
    EXPECT_EQ(loader.Bitmap.Kind(), TPictureKind::Bitmap);
    EXPECT_EQ(loader.Bitmap.Image(), opaque);

    loader.LoadPicture("obr/flat.jpg");
    ASSERT_EQ(loader.Bitmap.Width(), 16);
    ExpectNear(loader.Bitmap.Image().pixel(7, 7), qRgb(30, 120, 220), 3, "jpeg");

    loader.LoadPicture("obr/cmyk.jpeg");
    ASSERT_EQ(loader.Bitmap.Width(), 8);
    // The CMYK fixture is compared with a wider tolerance than the plain JPEG.
    ExpectNear(loader.Bitmap.Image().pixel(4, 4), qRgb(200, 40, 40), 12, "cmyk jpeg");

    loader.LoadPicture("obr/a.png");
    EXPECT_EQ(loader.Png.Kind(), TPictureKind::Png);
    // The sample's pixel (2, 1) has alpha 55, and its colour must come back unchanged, not
    // premultiplied.
    EXPECT_EQ(loader.Png.Image().pixel(2, 1), Sample().pixel(2, 1)); // straight alpha kept
    // The bitmap of a PNG is blank (white) at the PNG's size.
    EXPECT_EQ(loader.Bitmap.Width(), 3);
    EXPECT_EQ(loader.Bitmap.Image().pixel(1, 1), qRgb(255, 255, 255));

    // The "buffer:" prefix is accepted for pictures too.
    loader.LoadPicture("buffer:obr/anim.gif");
    ASSERT_EQ(loader.Gif.Kind(), TPictureKind::Gif);
    const GifAnimation& gif = *loader.Gif.Gif();
    EXPECT_EQ(gif.Frames.size(), 2u);
    EXPECT_EQ(gif.DelaysMs, (std::vector<int>{200, 300}));
    // The first frame's top-left pixel is fully transparent.
    EXPECT_EQ(qAlpha(gif.Frames[0].pixel(0, 0)), 0);
    // Transparent pixels of the first frame show the dark background in the bitmap.
    EXPECT_EQ(loader.Bitmap.Image().pixel(0, 0), qRgb(16, 16, 16));
    EXPECT_EQ(loader.Bitmap.Image().pixel(3, 2), qRgb(255, 0, 0));

    // Another kind replaces the bitmap but leaves the last GIF and PNG in place.
    loader.LoadPicture("obr/a.bmp");
    // After the BMP load, Png still has width 3 and Gif still holds the animation.
    EXPECT_EQ(loader.Png.Width(), 3);
    EXPECT_EQ(loader.Gif.Kind(), TPictureKind::Gif);
    EXPECT_EQ(loader.Bitmap.Image(), opaque);
}

TEST(LoadPicture, ScrambledPicturesDecodeLikeThePlainOnes) {
    QImage large(40, 30, QImage::Format_RGB32);
    large.fill(qRgb(90, 60, 30));
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"s.png", Encoded(Sample(), "PNG")},
        {"s.bmp", Encoded(Sample(), "BMP")},
        {"s.jpg", Encoded(large, "JPG")},
        {"s.gif", Fixture("two-frames.gif")},
    };
    TempTitle title;
    // Two loaders over separate folders decode the same names, one from plain files and one from
    // scrambled ones.
    Tbuffik plain(title.Path() / "plain");
    Tbuffik scrambled(title.Path() / "scrambled");
    for (const auto& c : cases) {
        title.Write(std::string("plain/") + c.name, c.bytes);
        title.Write(std::string("scrambled/") + c.name, ScrambleContent(c.name, c.bytes));
        plain.LoadPicture(c.name);
        scrambled.LoadPicture(c.name);
        // The moved block stays behind the picture, where the decoder does not look.
        EXPECT_EQ(scrambled.Content.Size(), c.bytes.size() + kPictureBlock) << c.name;
        EXPECT_EQ(scrambled.Bitmap.Image(), plain.Bitmap.Image()) << c.name;
    }
    // After the loop, Png and Gif hold what the s.png and s.gif loads left.
    EXPECT_EQ(scrambled.Png.Image(), Sample());
    EXPECT_EQ(scrambled.Gif.Gif()->Frames, plain.Gif.Gif()->Frames);
}

TEST(LoadPicture, NameWithoutPictureExtensionLeavesAnEmptyBitmap) {
    TempTitle title;
    title.Write("a.bmp", Encoded(Sample(), "BMP"));
    title.Write("popis.txt", "text");
    Tbuffik loader(title.Path());
    loader.LoadPicture("a.bmp");
    // The text name raises no error but resets Bitmap to 0 x 0, even right after a BMP load.
    loader.LoadPicture("popis.txt");
    EXPECT_EQ(loader.Bitmap.Width(), 0);
    EXPECT_EQ(loader.Bitmap.Height(), 0);
}

TEST(LoadPicture, UndecodableFileNamesTheFileAndTheFormat) {
    const struct {
        const char* name;
        std::string bytes;
        const char* format;
    } cases[] = {
        {"spatny.bmp", "not a bitmap", "BMP"},
        {"spatny.jpg", "not a jpeg", "JPEG"},
        {"prazdny.jpg", "", "JPEG"},
        {"spatny.gif", "GIF89a", "GIF"},
        // A screen of 20000 x 20000 around a 1 x 1 frame: refused before its pixels are made.
        {"obri.gif",
         std::string("GIF89a\x20\x4e\x20\x4e\x80\0\0\0\0\0\xff\xff\xff"
                     "\x2c\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0\x3b",
                     35),
         "GIF"},
        {"spatny.png", "\x89PNG\r\n\x1a\n", "PNG"},
        // A real PNG named as a BMP is read as a BMP.
        {"png-jako.bmp", Encoded(Sample(), "PNG"), "BMP"},
    };
    TempTitle title;
    Tbuffik loader(title.Path());
    for (const auto& c : cases) {
        // One loader is reused, so each failure must also clear the Bitmap left by the previous
        // case.
        title.Write(c.name, c.bytes);
        const std::string error = ErrorOf([&] { loader.LoadPicture(c.name); });
        EXPECT_NE(
            error.find(std::string("Obrázek „") + c.name + "“ nelze přečíst jako " + c.format),
            std::string::npos)
            << error;
        // After a failed decode, Bitmap is empty.
        EXPECT_EQ(loader.Bitmap.Width(), 0) << c.name;
    }
}

} // namespace
