// The reference picture of a photograph, described on its river section's page.
#include "exercises/views/ReferencePicture.h"

#include "../GameFixture.h"

namespace {

// The tests resolve "dt" items to page dolnitok2 and "ho" items to horni2, taking the description
// whose name1 is "d" plus the item's digits. d12 has both a size and a shift, d13 only a size.
const char* const kPages = R"(<page pagename="hra">
<img src="obr/maly.bmp" pozice="850,20" name="ramecek3" visible="no">
</page>
<page pagename="dolnitok2">
<img src="obr/d7.png" pozice="0,0" name1="d7">
<img src="obr/d12.png" pozice="0,0" name1="d12" velikost="30,20" posun="10,5">
<img src="obr/d13.png" pozice="0,0" name1="d13" velikost="50,20">
</page>
<page pagename="horni2">
<img src="obr/d7.png" pozice="0,0" name1="d">
</page>
)";

struct ReferenceFixture : GameFixture {
    ReferenceFixture() {
        title.WriteImage("obr/d7.png", Solid(60, 40, Qt::blue), "PNG");
        // Quadrants gives d12 two colours, so the cut can be checked by which colour lands at each
        // corner.
        title.WriteImage("obr/d12.png", Quadrants(60, 40, Qt::blue, Qt::red), "PNG");
        title.WriteImage("obr/d13.png", Solid(60, 40, Qt::green), "PNG");
        Start(kPages);
    }
    TImage* Frame() { return Image("ramecek3"); }
    void Show(const std::string& item) {
        RunGuarded([&] { ShowReferencePicture(MainContext(), item); });
    }
};

TEST(ReferencePicture, TheSectionPageDescribesThePictureOfThePhotograph) {
    ReferenceFixture f;
    f.Show("dt7.jpg");
    ASSERT_TRUE(f.Messages().empty()) << f.Messages().front();
    TImage* frame = f.Frame();
    EXPECT_TRUE(frame->Visible);
    EXPECT_EQ(frame->Picture.Kind(), TPictureKind::Png);
    EXPECT_EQ(frame->Width, 60);
    EXPECT_EQ(frame->Height, 40);
    EXPECT_EQ(QColor(frame->Picture.Image().pixel(30, 20)), QColor(Qt::blue));

    // A size and a shift cut the picture out from the shift on.
    f.Show("dt12.jpg");
    EXPECT_EQ(frame->Width, 30);
    EXPECT_EQ(frame->Height, 20);
    EXPECT_EQ(frame->Picture.Width(), 30);
    // With a cut at (10, 5), frame pixel (0, 0) comes from source (10, 5) and (25, 15) from (35,
    // 20), in different quadrants.
    EXPECT_EQ(QColor(frame->Picture.Image().pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(frame->Picture.Image().pixel(25, 15)), QColor(Qt::blue));

    // A size alone sizes the frame; the picture stays whole.
    f.Show("dt13.bmp");
    EXPECT_EQ(frame->Width, 50);
    EXPECT_EQ(frame->Picture.Width(), 60);
}

TEST(ReferencePicture, AnItemOfSixCharactersNamesTheDescriptionWithoutAnId) {
    ReferenceFixture f;
    f.Show("ho.jpg");
    ASSERT_TRUE(f.Messages().empty()) << f.Messages().front();
    EXPECT_TRUE(f.Frame()->Visible);
    EXPECT_EQ(f.Frame()->Width, 60);
    // Shorter items still show nothing, also where the section has the description "d".
    ReferenceFixture g;
    g.Show("ho.jp");
    EXPECT_FALSE(g.Frame()->Visible);
}

TEST(ReferencePicture, ItemsWithoutADescriptionShowNothing) {
    ReferenceFixture f;
    // The same fixture is reused for every item, and the frame stays hidden throughout; "DT7.jpg"
    // shows that the section prefix is case-sensitive. None of them leaves a message.
    for (const char* item : {"xx7.jpg", "pr7.jpg", "dt8.jpg", "dt.jpg", "dt7", "", "DT7.jpg"}) {
        f.Show(item);
        EXPECT_FALSE(f.Frame()->Visible) << item;
    }
    EXPECT_TRUE(f.Messages().empty());
}

} // namespace
