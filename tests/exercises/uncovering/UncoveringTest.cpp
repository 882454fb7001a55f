// The uncovering game: the cover and its numbered tiles, uncovering, revealing, judging the
// answers, and the old variant.
#include "../GameFixture.h"
#include "page/FindObject.h"

namespace {

// A cover 201 x 101 cut 2x2 gives tiles of 100 x 50; its last column and row belong to no tile.
const char* const kGamePage = R"(<page pagename="hadanka">
<img src="obr/maly.bmp" pozice="850,20" name="ramecek3" visible="no">
<img src="obr/maly.bmp" pozice="20,600" name="obt0" onclick="startodkr-2x2">
<img src="obr/maly.bmp" pozice="20,640" name="cas1" visible="no">
<img src="obr/maly.bmp" pozice="60,640" name="cas2" visible="no">
<text pozice="100,640" obsah="-" name="cas" visible="no">
<odkryvacka src="hry/seznam.txt" pozice="100,100" velikost="201,101" onclick="nic">
<text pozice="400,100" obsah="Vydra" name1="volba0" onclick="odkrNE-Vydra">
<text pozice="400,140" obsah="Bobr" name1="volba1" onclick="odkrNE-Bobr">
<text pozice="400,180" obsah="Ondatra" name1="volba10" onclick="odkrNE">
</page>
<page pagename="horni2">
<img src="obr/popis.png" pozice="0,0" name1="d7">
</page>
)";

// The old game hides the answers volba1 to volba12 when it is built, so they stand above it.
const char* const kOldGamePage = R"(<page pagename="stara">
<text pozice="400,100" obsah="Vydra" name1="volba0" onclick="odkrNE">
<text pozice="400,140" obsah="Bobr" name1="volba1" onclick="odkrNE">
<text pozice="400,180" obsah="Ondatra" name1="volba12" onclick="odkrNE">
<odkryvackastara src="hry/seznam.txt" pozice="100,100" velikost="201,101">
</page>
)";

// kSeeThrough is the colour the cover treats as transparent (checked against TransparentColor
// below), so cover pixels painted in it show the photograph; kDark is the covered state and
// kNumber the ink of the tile numbers drawn at the start.
const QColor kDark(16, 16, 16), kSeeThrough(52, 52, 52), kNumber(238, 238, 238);

// The files must be written before Start, because Start builds the page from kGamePage and loads
// the photograph and obr/popis.png from them; the 40 x 30 size of popis.png is what the tests
// later expect in ramecek3.
struct UncoveringFixture : GameFixture {
    UncoveringFixture() {
        Photos("hry/foto/", {"ho7.bmp"}, 300, 200);
        title.WriteImage("obr/popis.png", Solid(40, 30, Qt::green), "PNG");
        Start(kGamePage);
    }
    TImage* PhotoPicture() { return PictureWith("<odkryvacka "); }
    // The cover is an image of its own, found through the slot PlateSlot::Cover of the odkryvacka
    // line's state, not the photograph picture that PhotoPicture returns.
    TImage* Cover() { return Page().Image(StateWith("<odkryvacka ").Get(PlateSlot::Cover)); }
    QColor CoverPixel(int x, int y) { return QColor(Cover()->Picture.Image().pixel(x, y)); }
    // Calls PressCover on the Uncovering room directly, skipping mouse events, so x and y are
    // cover-relative: 0..200 and 0..100 here.
    void Press(int x, int y) {
        MainContext().Room<Uncovering>().PressCover(MainContext(), *Cover(), x, y);
    }
    // Runs the click of the answer whose name1 is given.
    void Answer(const std::string& name1) {
        const auto line = FindObject(Doc(), NameFragment("name1", name1), "", Doc().CurrentPage);
        RunGuarded([&] { RunCommand(MainContext(), "onclick", line); });
    }
    TLabel* AnswerText(const std::string& name1) {
        const auto line = FindObject(Doc(), NameFragment("name1", name1), "", Doc().CurrentPage);
        return TextOfLine(MainContext(), line);
    }
    // The number of pixels of a colour in a rectangle of the cover.
    int Count(QColor colour, QRect r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += CoverPixel(x, y) == colour;
        return n;
    }
};

TEST(Uncovering, TheCoverHidesThePhotographUntilTheGameStarts) {
    UncoveringFixture f;
    ASSERT_TRUE(f.Messages().empty()) << f.Messages().front();
    TImage* photo = f.PhotoPicture();
    TImage* cover = f.Cover();
    ASSERT_NE(photo, nullptr);
    ASSERT_NE(cover, nullptr);
    // Both images share one rectangle, and the cover lies later in the stacking order, so it draws
    // above the photograph.
    EXPECT_EQ(cover->BoundsRect(), photo->BoundsRect());
    EXPECT_TRUE(photo->Visible);
    EXPECT_TRUE(cover->Visible);
    const auto order = f.form->StackingOrder();
    EXPECT_GT(std::find(order.begin(), order.end(), cover) - order.begin(),
              std::find(order.begin(), order.end(), photo) - order.begin());
    EXPECT_TRUE(cover->Transparent);
    EXPECT_EQ(cover->TransparentColor, RGBColor(52, 52, 52));
    // Before the start, every pixel is dark, including the last column and row that no tile will
    // own.
    EXPECT_EQ(f.Count(kDark, QRect(0, 0, 201, 101)), 201 * 101);
    // No mouse-down handler exists before the start, so presses on the cover do nothing yet.
    EXPECT_FALSE(cover->OnMouseDown);
    EXPECT_EQ(photo->OnClick.Name(), "vyhodnotOnClick");
    EXPECT_FALSE(f.Visible("ramecek3"));
}

TEST(Uncovering, StartNumbersTheTilesAndPressesUncoverThem) {
    UncoveringFixture f;
    // obt0's onclick is "startodkr-2x2", which cuts the 201 x 101 cover into 2 x 2 tiles.
    f.RunEvent("onclick", "obt0");
    ASSERT_TRUE(f.Messages().empty()) << f.Messages().front();
    ASSERT_EQ(f.Uncover().TileCount(), 4);
    for (int k = 1; k <= 4; ++k) {
        const UncoverTile& t = f.Uncover().TileTable[k];
        // Tiles are numbered row by row from 1: column (k-1) % 2, row (k-1) / 2, so tile 3 is (0,
        // 50, 100, 50). Integer division gives 201 / 2 = 100 and 101 / 2 = 50.
        const QRect r((k - 1) % 2 * 100, (k - 1) / 2 * 50, 100, 50);
        EXPECT_EQ(QRect(t.Left, t.Top, t.Width, t.Height), r) << k;
        EXPECT_GT(f.Count(kNumber, r), 20) << "tile " << k << " shows its number";
    }
    TImage* cover = f.Cover();
    // After the start, the cover's Tag holds its own state slot and it gets the OdkryvackaDown
    // handler and a hand cursor.
    EXPECT_EQ(cover->Tag, f.StateWith("<odkryvacka ").Get(PlateSlot::Cover));
    EXPECT_EQ(cover->OnMouseDown.Name(), "OdkryvackaDown");
    EXPECT_EQ(cover->Cursor, TCursor::crHandPoint);
    EXPECT_FALSE(f.Visible("obt0"));
    EXPECT_TRUE(f.Visible("cas1"));
    EXPECT_TRUE(f.Visible("cas2"));
    // The caption of "cas" counts the uncovered tiles, starting at 0.
    EXPECT_EQ(f.Caption("cas"), "0");

    // x 150 falls in column 150 / 100 = 1 and y 10 in row 0, so the press lands on tile 2, whose
    // whole 100 x 50 area turns see-through.
    f.Press(150, 10); // tile 2
    EXPECT_EQ(f.Uncover().TileTable[2].Uncovered, 1);
    EXPECT_EQ(f.Count(kSeeThrough, QRect(100, 0, 100, 50)), 100 * 50);
    EXPECT_EQ(f.Uncover().UncoveredCount, 1);
    EXPECT_EQ(f.Caption("cas"), "1");
    // (199, 49) is the last pixel of tile 2, which is already uncovered, so the count stays 1.
    f.Press(199, 49);  // tile 2 again: nothing changes
    // (200, 100) lies in the leftover column and row, so no tile matches.
    f.Press(200, 100); // outside every tile
    EXPECT_EQ(f.Uncover().UncoveredCount, 1);
    // These hit tiles 1, 3 and 4, bringing the count to 4.
    for (const QPoint p : {QPoint(0, 0), QPoint(99, 99), QPoint(100, 50)})
        f.Press(p.x(), p.y());
    EXPECT_EQ(f.Caption("cas"), "4");
    // All uncovered: the reference picture shows, and shows again on every press.
    ASSERT_TRUE(f.Visible("ramecek3"));
    EXPECT_EQ(f.Image("ramecek3")->Width, 40);
    EXPECT_EQ(f.Image("ramecek3")->Height, 30);
    // The frame is hidden by hand so that the next press can show that pressing re-shows it once
    // every tile is uncovered, without raising the count.
    f.Image("ramecek3")->Visible = false;
    f.Press(10, 10);
    EXPECT_TRUE(f.Visible("ramecek3"));
    EXPECT_EQ(f.Uncover().UncoveredCount, 4);
    // Even with all four tiles uncovered, the leftover column x = 200 and row y = 100 stay dark.
    EXPECT_EQ(f.Count(kDark, QRect(200, 0, 1, 101)), 101);
    EXPECT_EQ(f.Count(kDark, QRect(0, 100, 201, 1)), 201);
}

TEST(Uncovering, RevealingUncoversEveryTileButLeavesTheRemaindersDark) {
    UncoveringFixture f;
    f.Run("startodkr-2x2");
    f.Press(10, 10);
    // ramecekupuzzle makes every tile see-through and marks it uncovered, but it leaves
    // UncoveredCount at the 1 from the single press and keeps the cover enabled.
    f.Run("ramecekupuzzle");
    EXPECT_EQ(f.Count(kSeeThrough, QRect(0, 0, 200, 100)), 200 * 100);
    EXPECT_EQ(f.Count(kDark, QRect(200, 0, 1, 101)), 101);
    EXPECT_EQ(f.Count(kDark, QRect(0, 100, 201, 1)), 201);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(f.Uncover().TileTable[k].Uncovered, 1);
    EXPECT_EQ(f.Uncover().UncoveredCount, 1);
    EXPECT_TRUE(f.Visible("ramecek3"));
    EXPECT_TRUE(f.Cover()->Enabled);
}

TEST(Uncovering, WrongAnswersAreStruckThroughAndTheRightOneOpensThePhotograph) {
    UncoveringFixture f;
    // volba1 and volba10 are wrong whatever their texts; the answer works before the start.
    f.Answer("volba1");
    // volba10 has no text argument in its onclick and is still judged wrong, because only the name
    // volba0 is right.
    f.Answer("volba10");
    for (const char* wrong : {"volba1", "volba10"}) {
        EXPECT_TRUE(f.AnswerText(wrong)->Font.Style().StrikeOut) << wrong;
        EXPECT_EQ(f.AnswerText(wrong)->Font.Color(), RGBColor(255, 0, 0)) << wrong;
    }
    TImage* photo = f.PhotoPicture();
    // Wrong answers leave the photograph's onclick at "nic", so clicking it still does nothing.
    EXPECT_EQ(f.Doc().GetAttr(photo->Tag, "onclick"), "nic");
    EXPECT_TRUE(f.Cover()->Enabled);

    f.Answer("volba0");
    TLabel* right = f.AnswerText("volba0");
    EXPECT_EQ(right->Font.Color(), RGBColor(54, 179, 54));
    EXPECT_FALSE(right->Font.Style().StrikeOut);
    EXPECT_TRUE(f.AnswerText("volba1")->Font.Style().StrikeOut);
    // The right answer rewrites the photograph's onclick into a panelon command for the current
    // photograph, ho7.bmp.
    EXPECT_EQ(f.Doc().GetAttr(photo->Tag, "onclick"), "panelon-ho7.bmp");
    TImage* cover = f.Cover();
    EXPECT_FALSE(cover->Enabled);
    // Unlike tile presses, this clears the whole cover, leftover column and row included, and
    // disables it.
    EXPECT_EQ(f.Count(kSeeThrough, QRect(0, 0, 201, 101)), 201 * 101);
    // The expected hint is converted to code page 1250 first, because that is the encoding the
    // hint strings are compared in.
    const std::string hint = Utf8ToCp1250("Klikněte pro více informací!");
    EXPECT_EQ(cover->Hint, hint);
    EXPECT_TRUE(cover->ShowHint);
    EXPECT_EQ(photo->Hint, hint);
    EXPECT_TRUE(photo->ShowHint);
    EXPECT_EQ(photo->Cursor, TCursor::crHandPoint);
}

TEST(Uncovering, TheOldVariantSkipsNeAndHidesTheAnswerTexts) {
    GameFixture f;
    // The list holds "ne" entries around one real photograph; the old variant skips them and
    // settles on ho7.bmp.
    f.Photos("odkr/", {"ne", "ne", "ho7.bmp", "ne"}, 300, 200);
    f.Start(kOldGamePage);
    ASSERT_TRUE(f.Messages().empty()) << f.Messages().front();
    EXPECT_EQ(f.Game().Photos.Current(), "ho7.bmp");
    const LineState& s = f.StateWith("<odkryvackastara ");
    EXPECT_EQ(s.Get(PlateSlot::PhotoWidth), 300);
    EXPECT_EQ(s.Get(PlateSlot::PhotoHeight), 200);
    EXPECT_EQ(s.Get(PlateSlot::PhotoLeft), -49);
    EXPECT_EQ(s.Get(PlateSlot::PhotoTop), -49);
    TImage* photo = f.PictureWith("<odkryvackastara ");
    EXPECT_EQ(photo->Picture.Image().pixel(0, 0), Pattern(300, 200).pixel(49, 49));
    EXPECT_NE(f.Page().Image(s.Get(PlateSlot::Cover)), nullptr);
    const auto line = [&](const char* name1) {
        return FindObject(f.Doc(), NameFragment("name1", name1), "", f.Doc().CurrentPage);
    };
    // Building the old game hides volba1 and volba12 but leaves volba0 visible.
    EXPECT_TRUE(f.ObjectOfLine(line("volba0"))->Visible);
    EXPECT_FALSE(f.ObjectOfLine(line("volba1"))->Visible);
    EXPECT_FALSE(f.ObjectOfLine(line("volba12"))->Visible);
    // Its commands do not find the game: the start is refused with a message.
    f.Run("startodkr-2x2");
    EXPECT_EQ(f.Messages().size(), 1u);
}

TEST(Uncovering, AListOfOnlyNeBuildsNoGame) {
    GameFixture f;
    f.Photos("odkr/", {"ne", "ne"}, 10, 10);
    f.Start(kOldGamePage);
    // With every entry "ne" there is no photograph to pick, so no picture is made and the message
    // quotes the skipped name.
    EXPECT_EQ(f.PictureWith("<odkryvackastara "), nullptr);
    ASSERT_EQ(f.Messages().size(), 1u);
    EXPECT_NE(f.Messages()[0].find("\"ne\""), std::string::npos);
}

} // namespace
