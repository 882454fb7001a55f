// Minimise, close, stay on top, the authoring switches and the enlarged-picture viewer.
#include "PlayerFixture.h"

TEST(WindowCommands, WindowStateAndFlags) {
    PlayerFixture f;
    f.Picture("p.bmp", 10, 10);
    f.Start("<page pagename=\"p\">\n"
            "<text obsah=\"navrch\" name=\"t\" hint=\"staytop\" onclick=\"staytop\">\n"
            "<img src=\"p.bmp\" name=\"i\" hint=\"staytop\" onclick=\"staytop\">\n</page>\n");
    f.Run("staytop"); // without a triggering object: the window still toggles
    EXPECT_TRUE(f.form->StayOnTop);
    f.RunEvent("onclick", "t");
    EXPECT_FALSE(f.form->StayOnTop);
    EXPECT_FALSE(f.host.StayOnTop);
    EXPECT_EQ(Cp1250ToUtf8(f.Object("t")->Hint), "Okno vždy navrchu [ne]");
    f.RunEvent("onclick", "i"); // a picture's hint follows too
    EXPECT_TRUE(f.form->StayOnTop);
    EXPECT_EQ(Cp1250ToUtf8(f.Object("i")->Hint), "Okno vždy navrchu [ano]");

    f.Run("zobrazujsouradnice");
    f.Run("presunujobjekty");
    EXPECT_EQ(f.form->ShowCoordinates, 1);
    EXPECT_EQ(f.form->AllDraggable, 1);

    f.Run("minim");
    EXPECT_TRUE(f.host.Minimized);
    EXPECT_FALSE(f.host.Closed);
    f.Run("kk");
    EXPECT_TRUE(f.host.Closed);
}

TEST(WindowCommands, PictureViewerCentresAndClosesOnClick) {
    struct Case {
        int width, height;
        int left, top;
    };
    for (const Case& c : {Case{1200, 900, -88, -66}, Case{401, 301, 311, 233}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        PlayerFixture f;
        f.Picture("velky.bmp", c.width, c.height, Qt::red);
        f.Start("<page pagename=\"p\">\n</page>\n");
        const WeakRef<TImage> old(f.form->Image2.get());
        f.Run("zf-velky.bmp");
        TImage& picture = *f.form->Image2;
        EXPECT_FALSE(old) << "the old picture control is gone; a new one took its place";
        EXPECT_EQ(picture.Parent(), f.form->Panel1.get());
        EXPECT_EQ(picture.BoundsRect(), QRect(c.left, c.top, c.width, c.height));
        EXPECT_EQ(picture.Canvas().Pixel(c.width / 2, c.height / 2), clRed);
        EXPECT_EQ(picture.Cursor, TCursor::crHandPoint);
        EXPECT_EQ(f.form->Panel1->BoundsRect(), QRect(0, 0, 1024, 768));
        EXPECT_TRUE(f.form->Panel1->Visible);
        EXPECT_EQ(picture.OnClick.Name(), "Image2Click");
        EXPECT_EQ(f.form->Panel1->OnClick.Name(), "Image2Click");
        // The picture has no hint of its own; the panel's shows over it.
        EXPECT_TRUE(picture.Hint.empty());
        f.form->MouseMove({512, 384}, {});
        EXPECT_EQ(f.form->Hovered(), &picture);
        f.Advance(300);
        EXPECT_TRUE(f.form->HintVisible());
        EXPECT_EQ(Cp1250ToUtf8(f.form->HintText()), "Kliknutím zavřete");
        picture.OnClick(&picture);
        EXPECT_FALSE(f.form->Panel1->Visible);
    }
}

TEST(WindowCommands, PictureViewerShowsPngsAndNeedsAName) {
    PlayerFixture f;
    QImage png(40, 20, QImage::Format_ARGB32);
    png.fill(QColor(0, 0, 255));
    f.title.WriteImage("obr.png", png, "PNG");
    f.Start("<page pagename=\"p\">\n</page>\n");
    f.Run("zf");
    EXPECT_FALSE(f.form->Panel1->Visible);
    f.Run("zf-obr.png");
    EXPECT_EQ(f.form->Image2->Canvas().Pixel(20, 10), clBlue);
    f.Run("zf-chybi.jpg"); // a missing picture is a content error with its message
    EXPECT_EQ(f.host.Messages.size(), 1u);
}
