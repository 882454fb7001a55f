// Close-up views of specimens: the magnifier of a settled specimen, the three-frame detail view
// "maxd" and the press hand-over from a palette specimen to its draggable copy.
#include "exercises/views/CloseUpViews.h"

#include "../forest/ForestFixture.h"

namespace {

TShiftState LeftHeld() {
    TShiftState s;
    s.Left = true;
    return s;
}

// A page with the frames of the views, two description pictures and a specimen; the section
// page horni2 (never shown) holds the description line of d3 for "maxd".
std::string ViewsTitle(const std::string& specimenAttributes) {
    return "<page pagename=\"lupa\">\n"
           "<img src=\"f/mlici.bmp\" pozice=\"0,0\" name=\"mlici\" visible=\"no\">\n"
           "<img src=\"f/ram.bmp\" pozice=\"40,110\" name=\"ramecek1\" visible=\"no\">\n"
           "<img src=\"f/ram.bmp\" pozice=\"0,0\" name=\"ramecek2\" name2=\"les/\" "
           "visible=\"no\">\n"
           "<img src=\"f/ram.bmp\" pozice=\"800,100\" name=\"ramecek3\" visible=\"no\">\n"
           "<img src=\"f/d.bmp\" pozice=\"800,500\" name=\"popis1\" name1=\"d1\" visible=\"no\">\n"
           "<img src=\"f/d.bmp\" pozice=\"800,500\" name=\"popis2\" name1=\"d2\">\n"
           "<img src=\"f/s.bmp\" pozice=\"300,650\" name=\"s\" name1=\"z1\" " +
           specimenAttributes +
           ">\n"
           "<img src=\"f/s.bmp\" pozice=\"400,650\" name=\"s2\" name1=\"z2\">\n"
           "</page>\n"
           "<page pagename=\"horni2\">\n"
           "<img src=\"f/ref.png\" pozice=\"0,0\" name1=\"d3x\">\n"
           "<img src=\"f/ref.png\" pozice=\"0,0\" name1=\"d3\" velikost=\"30,20\" posun=\"10,5\">\n"
           "</page>\n";
}

struct ViewsFixture : PlayerFixture {
    explicit ViewsFixture(const std::string& specimenAttributes = "") {
        Picture("f/mlici.bmp", 1024, 768, Qt::black);
        Picture("f/ram.bmp", 20, 20, Qt::darkYellow);
        Picture("f/d.bmp", 50, 50, Qt::cyan);
        Picture("f/s.bmp", 40, 30, Qt::blue);
        // The reference: transparent but for an opaque red square from (10,5), 30 x 20.
        QImage ref(100, 80, QImage::Format_ARGB32);
        ref.fill(Qt::transparent);
        for (int y = 5; y < 25; ++y)
            for (int x = 10; x < 40; ++x)
                ref.setPixelColor(x, y, Qt::red);
        title.WriteImage("f/ref.png", ref, "PNG");
        Start(ViewsTitle(specimenAttributes));
    }
    // Photographs are JPEG files.
    void Photo(const std::string& name, int w, int h) {
        title.WriteImage(name, Solid(w, h, Qt::green), "JPEG");
    }
    TImage& Pic(const std::string& name) { return *static_cast<TImage*>(Object(name)); }
    int Z(const std::string& name) { return Page().Owner().ZIndexOf(Object(name)); }
};

} // namespace

TEST(Magnifier, CentresThePhotographInTheBoxAndShowsTheDescription) {
    struct Case {
        int w, h;
        int left, top;
    } cases[] = {
        {800, 300, 17, 211}, // wider than the box: overhangs evenly
        {100, 477, 367, 123},
        {100, 476, 367, 123}, // a spare pixel of the box goes below: 1 / 2 is 0
        {733, 478, 51, 123},  // one pixel too large: -1 / 2 is 0, not -1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ViewsFixture f;
        f.Photo("velkeobr/les/1.jpg", c.w, c.h);
        TImage& s = f.Pic("s");
        CloseUpViews::MagnifierPress(MainContext())(&s, TMouseButton::mbLeft, {}, 0, 0);
        TImage& holder = f.Pic("ramecek2");
        EXPECT_EQ(holder.Left, c.left);
        EXPECT_EQ(holder.Top, c.top);
        EXPECT_EQ(holder.Width, c.w);
        EXPECT_EQ(holder.Height, c.h);
        EXPECT_EQ(holder.Picture.Width(), c.w);
        EXPECT_TRUE(f.Visible("mlici") && f.Visible("ramecek1") && f.Visible("ramecek2"));
        EXPECT_LT(f.Z("mlici"), f.Z("ramecek1"));
        EXPECT_LT(f.Z("ramecek1"), f.Z("ramecek2"));
        EXPECT_TRUE(f.Visible("popis1"));
        EXPECT_FALSE(f.Visible("popis2"));
        EXPECT_FALSE(f.Visible("ramecek3"));
    }
}

TEST(Magnifier, ASecondSpecimenReplacesPhotographAndDescriptionWhole) {
    ViewsFixture f;
    f.Photo("velkeobr/les/1.jpg", 100, 100);
    f.Photo("velkeobr/les/2.jpg", 300, 200);
    CloseUpViews::MagnifierPress(MainContext())(&f.Pic("s"), TMouseButton::mbLeft, {}, 0, 0);
    CloseUpViews::MagnifierPress(MainContext())(&f.Pic("s2"), TMouseButton::mbLeft, {}, 0, 0);
    TImage& holder = f.Pic("ramecek2");
    EXPECT_EQ(holder.Picture.Width(), 300);
    EXPECT_GT(holder.Picture.Image().pixelColor(250, 150).green(), 200); // not clipped to 100
    EXPECT_TRUE(f.Visible("popis2"));
    EXPECT_FALSE(f.Visible("popis1"));
}

TEST(DetailView, ShowsThePhotographAndTheReferenceOfTheSectionPage) {
    ViewsFixture f;
    f.Photo("velkeobr/ho3.jpg", 200, 100);
    f.Run("maxd-hod3");
    TImage& photo = f.Pic("ramecek2");
    EXPECT_EQ(photo.Left, (732 - 200) / 2 + 51);
    EXPECT_EQ(photo.Top, (477 - 100) / 2 + 123);
    EXPECT_EQ(photo.Width, 200);
    // The reference of d3 (not d3x): 30 x 20 cut at (10,5), all of the red square.
    TImage& ref = f.Pic("ramecek3");
    EXPECT_EQ(ref.Width, 30);
    EXPECT_EQ(ref.Height, 20);
    ASSERT_EQ(ref.Picture.Kind(), TPictureKind::Png);
    EXPECT_EQ(ref.Picture.Image().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(ref.Picture.Image().pixelColor(28, 19), QColor(Qt::red));
    EXPECT_LT(f.Z("mlici"), f.Z("ramecek1"));
    EXPECT_LT(f.Z("ramecek1"), f.Z("ramecek2"));
    EXPECT_LT(f.Z("ramecek2"), f.Z("ramecek3"));
    for (const char* name : {"mlici", "ramecek1", "ramecek2", "ramecek3"})
        EXPECT_TRUE(f.Visible(name)) << name;
    EXPECT_EQ(MainContext().Room<CloseUpViews>().LastPhotograph, "buffer:velkeobr/ho3.jpg");
}

TEST(DetailView, UnknownSectionsAndSpecimensShowNothing) {
    for (const char* command : {"maxd-xxd3", "maxd-hod9", "maxd-ho", "maxd", "maxd-prd3"}) {
        SCOPED_TRACE(command);
        ViewsFixture f;
        f.Run(command);
        for (const char* name : {"mlici", "ramecek1", "ramecek2", "ramecek3"})
            EXPECT_FALSE(f.Visible(name)) << name;
        EXPECT_TRUE(f.host.Messages.empty());
    }
}

TEST(HandOver, ThePressContinuesOnTheCopyPlacedByTheCommand) {
    struct Case {
        const char* thumbnail;
        const char* copy;
        int pressX, pressY;
        int copyLeft, copyTop;
    } cases[] = {
        // "zapnipresun": the thumbnail at 700,100; its copy 2 pixels left of it.
        {"ta", "a", 710, 110, 698, 100},
        // "zapnipresunluz": the thumbnail at 700,200; its copy (58 x 30) centred on the press.
        {"tb", "b", 730, 220, 730 - 29, 220 - 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thumbnail);
        ForestFixture f(TwoViewForest());
        f.form->MousePress({c.pressX, c.pressY}, TMouseButton::mbLeft, LeftHeld());
        EXPECT_FALSE(f.Visible(c.thumbnail));
        TImage& copy = f.Specimen(c.copy);
        EXPECT_TRUE(copy.Visible);
        EXPECT_EQ(copy.Left, c.copyLeft);
        EXPECT_EQ(copy.Top, c.copyTop);
        // The press point in the thumbnail's parent, and the copy's own press.
        EXPECT_EQ(f.form->EventMouseX, c.pressX);
        EXPECT_EQ(f.form->EventMouseY, c.pressY);
        EXPECT_EQ(f.form->DownX, c.pressX - c.copyLeft);
        EXPECT_EQ(f.form->DownY, c.pressY - c.copyTop);
        EXPECT_EQ(MainContext().Room<CloseUpViews>().HandOvers, 1);
        // The copy drags.
        f.form->MouseMove({c.pressX + 50, c.pressY + 40}, LeftHeld());
        f.form->MouseRelease({c.pressX + 50, c.pressY + 40}, TMouseButton::mbLeft, {});
        EXPECT_EQ(copy.Left, c.copyLeft + 50);
        EXPECT_EQ(copy.Top, c.copyTop + 40);
    }
}

TEST(HandOver, WithoutACopyOrOutsideAPressNothingChanges) {
    {
        // The specimen's second name is z1: no picture has the second name zz1.
        ViewsFixture f("ondown=\"zapnipresun\"");
        f.form->MousePress({310, 660}, TMouseButton::mbLeft, LeftHeld());
        f.form->MouseRelease({310, 660}, TMouseButton::mbLeft, {});
        EXPECT_TRUE(f.Visible("s"));
        EXPECT_EQ(MainContext().Room<CloseUpViews>().HandOvers, 0);
    }
    // Outside an "ondown" the stored press point would be stale.
    ForestFixture f(TwoViewForest());
    f.Run("zapnipresunluz");
    EXPECT_TRUE(f.Visible("tb"));
    EXPECT_FALSE(f.Specimen("b").Visible);
    EXPECT_EQ(MainContext().Room<CloseUpViews>().HandOvers, 0);
}
