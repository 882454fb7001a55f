// The movie reader: the three kinds of file, what it lists for authors, and damaged or hostile
// movies, which are read as far as they are sound.
#include "MovieFixture.h"
#include "movie/MovieInfo.h"
#include "movie/Unpack.h"

using movie::ShapeWriter;
using movie::SwfBuilder;

namespace {
std::string_view View(const QByteArray& b) {
    return {b.constData(), static_cast<size_t>(b.size())};
}

QByteArray SmallMovie(char compression) {
    SwfBuilder b(550, 400, 24);
    b.Background(QColor(1, 2, 3));
    ShapeWriter s;
    s.AddPath(Square(0, 0, 10), s.AddSolidFill(Qt::red), s.AddLineStyle(1, Qt::black));
    const uint16_t id = b.DefineShape(s);
    b.Label("start");
    for (int i = 0; i < 30; ++i) {
        if (i == 0)
            b.Place(1, id);
        else
            b.Move(1, QTransform::fromTranslate(i, i));
        b.ShowFrame();
    }
    return b.Finish(compression);
}
} // namespace

TEST(MovieReader, ReadsPlainZlibAndLzmaMovies) {
    for (char kind : {'F', 'C', 'Z'}) {
        SCOPED_TRACE(kind);
        const auto m = movie::ReadMovie(View(SmallMovie(kind)));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->Compression, kind);
        EXPECT_EQ(m->Stage.Width(), 550 * 20);
        EXPECT_EQ(m->Stage.Height(), 400 * 20);
        EXPECT_DOUBLE_EQ(m->FrameRate, 24.0);
        EXPECT_EQ(m->FrameCount(), 30);
        EXPECT_EQ(m->Main.FrameOfLabel("Start"), 0);
        EXPECT_EQ(m->Background, QColor(1, 2, 3));
        EXPECT_TRUE(m->Problems.empty());
    }
    EXPECT_FALSE(movie::ReadMovie("GIF89a..."));
    EXPECT_FALSE(movie::ReadMovie("FWS\x0A"));
    EXPECT_FALSE(movie::ReadMovie(View(SmallMovie('F').left(10)))); // cut inside the header
}

TEST(MovieReader, EveryCutOfAMovieReadsWhatCameBefore) {
    for (char kind : {'F', 'C', 'Z'}) {
        const QByteArray file = SmallMovie(kind);
        int previous = 0;
        for (qsizetype n = 8; n < file.size(); ++n) {
            const auto m = movie::ReadMovie(View(file.left(n)));
            if (!m) continue;
            EXPECT_GE(m->FrameCount(), previous) << kind << " cut at " << n;
            previous = m->FrameCount();
            movie::MovieRenderer r(m);
            QImage image(20, 20, QImage::Format_ARGB32);
            QPainter p(&image);
            r.DrawInto(p, QRectF(0, 0, 20, 20), m->FrameCount() - 1, 0);
        }
        EXPECT_GE(previous, 29) << kind;
    }
}

TEST(MovieReader, HostileMoviesAreBoundedAndListed) {
    // The header claims 4 GB: reading stops at the limit, and says so.
    QByteArray lying = SmallMovie('C');
    lying[4] = lying[5] = lying[6] = lying[7] = char(0xFF);
    movie::Limits small;
    small.MaxMovieBytes = 100;
    const auto cut = movie::ReadMovie(View(lying), small);
    ASSERT_TRUE(cut);
    ASSERT_FALSE(cut->Problems.empty());
    EXPECT_NE(cut->Problems.front().find("larger than allowed"), std::string::npos);

    // A sprite that places itself, and sprites nested deeper than allowed, draw and end.
    SwfBuilder b(20, 20, 12);
    SwfBuilder self(0, 0, 0);
    self.Place(1, 1);
    self.Place(2, 1, QTransform::fromTranslate(1, 0));
    self.ShowFrame();
    b.DefineSprite(self); // id 1
    b.Place(1, 1);
    b.ShowFrame();
    const QImage f = RenderFrame(b.Finish(), 0);
    EXPECT_EQ(f.pixelColor(5, 5).alpha(), 0);

    // A bitmap larger than the pixel budget is left out.
    SwfBuilder big(20, 20, 12);
    QImage large(200, 200, QImage::Format_ARGB32);
    large.fill(Qt::red);
    big.DefineLossless(large);
    big.ShowFrame();
    movie::Limits few;
    few.MaxBitmapPixels = 1000;
    const QByteArray bigFile = big.Finish();
    const auto m = movie::ReadMovie(View(bigFile), few);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Problems.size(), 1u);
    EXPECT_TRUE(std::get<movie::Bitmap>(*m->Find(1)).Image.isNull());
}

TEST(MovieReader, InfoListsSkippedTagsAndScripts) {
    SwfBuilder b(640, 360, 25);
    b.RawTag(11, QByteArray(12, '\0')); // DefineText: not drawn
    b.RawTag(82, QByteArray(4, '\0'));  // DoABC2: needs a script engine
    b.Actions({{movie::ActionKind::Stop}});
    b.RawTag(12, QByteArray("\x24\x00", 2)); // DoAction with a CloneSprite: not run
    b.ShowFrame();
    const std::string info = movie::MovieInfoText("m.swf", View(b.Finish('Z')));
    for (const char* expected :
         {"movie: m.swf", "ZWS (LZMA)", "stage: 640 x 360 px", "rate: 25 frames per second",
          "frames: 1", "DefineText", "DoABC2", "skipped", "CloneSprite x 1", "script engine"}) {
        EXPECT_NE(info.find(expected), std::string::npos) << expected << "\n" << info;
    }
    EXPECT_NE(movie::MovieInfoText("x", "plain text").find("not a Flash movie"), std::string::npos);
}
