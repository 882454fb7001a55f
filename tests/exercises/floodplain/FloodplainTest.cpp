// The floodplain: specimens judged by a colour key with four probes, and items in answer slots.
#include "../ExerciseFixture.h"
#include "exercises/animation/ReturnAnimation.h"

namespace {

// The key covers 200 x 100 at the page corner: red left of x = 50, blue from 50 to 99, green
// from 100 on. The forest picture the solution counts from stands at 300,200.
const char* const kKeyPage = R"(<page pagename="luh">
<patropicture src="forest.bmp" pozice="300,200" name="les">
<img src="key.bmp" pozice="0,0" name1="spravnevrstva1" visible="no">
<img src="thumb.bmp" pozice="600,0" name1="1">
<zastupcepatra src="s.bmp" pozice="400,400" druh="1" vrstva="1" name1="z1" luznak="ano" presouvani="on" spravne="REF">
</page>
)";

struct KeyFixture : ExerciseFixture {
    explicit KeyFixture(const std::string& references, bool transparent = false) {
        QImage key(200, 100, QImage::Format_RGB32);
        for (int x = 0; x < 200; ++x) {
            const QColor c = x < 50 ? Qt::red : x < 100 ? Qt::blue : Qt::green;
            for (int y = 0; y < 100; ++y)
                key.setPixelColor(x, y, c);
        }
        title.WriteImage("key.bmp", key, "BMP");
        Picture("forest.bmp", 20, 20);
        Picture("thumb.bmp", 10, 10);
        Picture("s.bmp", 22, 20);
        std::string page = kKeyPage;
        page.replace(page.find("REF"), 3, references);
        if (transparent) page.replace(page.find("luznak"), 0, "transparent=\"1\" ");
        Start(page);
        specimen = ImageBySecondName("z1");
    }
    TImage* specimen = nullptr;
};

} // namespace

TEST(Floodplain, ColourProbesAroundTheCentre) {
    struct Case {
        const char* references;
        QPoint centre;
        bool right;
    };
    const Case cases[] = {
        {"10,10", {20, 30}, true},
        {"10,10", {70, 30}, false},
        {"10,10", {54, 30}, true},       // the left probe (49) reaches the red region
        {"10,10", {55, 30}, false},      // all four probes in blue
        {"10,10,70,10", {70, 30}, true}, // either reference point
        {"10,10,70,10", {20, 30}, true},
        {"70,10,10", {20, 30}, false}, // an odd last number is no point
        {"10,10", {20, 300}, false},   // probes outside the key match nothing
        {"300,300", {300, 300}, false},
        {"", {20, 30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.references) + " at " + std::to_string(c.centre.x()));
        KeyFixture f(c.references);
        ASSERT_NE(f.specimen, nullptr);
        f.CentreAt(*f.specimen, c.centre.x(), c.centre.y());
        f.Run("vyhodnotluz");
        EXPECT_TRUE(f.Messages().empty()) << f.Messages();
        EXPECT_FALSE(f.ImageBySecondName("1")->Visible); // the palette thumbnail
        EXPECT_TRUE(f.specimen->Visible);
        const int h = f.specimen->Height;
        EXPECT_EQ(f.PixelOf(*f.specimen, 5, h - 6), c.right ? kMarkGreen : QColor(Qt::red));
        EXPECT_EQ(f.specimen->OnMouseDown.Name(), c.right ? "vyhodnotOnDown" : "presunMouseDown");
        EXPECT_EQ(static_cast<bool>(f.specimen->OnMouseMove), !c.right);
    }
}

TEST(Floodplain, MarksPileUpInACopyThatKeepsTransparency) {
    KeyFixture f("10,10", true);
    TImage& s = *f.specimen;
    f.CentreAt(s, 70, 30);
    f.Run("vyhodnotluz");
    EXPECT_EQ(s.Picture.Kind(), TPictureKind::Png);
    EXPECT_EQ(f.PixelOf(s, 10, s.Height - 6), QColor(Qt::red));
    EXPECT_EQ(f.PixelOf(s, 10, s.Height - 8), QColor(Qt::red)); // 4 pixels wide: H-8..H-5
    EXPECT_NE(f.PixelOf(s, 10, s.Height - 9), QColor(Qt::red));
    // The transparent colour (the white margin at the corner) stays transparent, the rest opaque.
    EXPECT_EQ(f.PixelOf(s, 1, 5).alpha(), 0);
    EXPECT_EQ(f.PixelOf(s, 5, 5).alpha(), 255);

    f.CentreAt(s, 20, 30);
    f.Run("vyhodnotluz");
    EXPECT_EQ(f.PixelOf(s, 10, s.Height - 6), kMarkGreen); // green over the red line
    EXPECT_EQ(f.PixelOf(s, 1, 5).alpha(), 0);
}

TEST(Floodplain, SolutionSlidesWrongSpecimensOntoTheirFirstPoint) {
    {
        KeyFixture f("10,10,70,10");
        TImage& s = *f.specimen;
        f.CentreAt(s, 150, 50);
        const int left = s.Left, top = s.Top;
        f.Run("spravneluz");
        const auto& table = MainContext().Room<ReturnAnimation>().MoveTable;
        ASSERT_EQ(table.size(), 1u);
        const MoveEntry& m = table[0];
        // The centre lands on the first reference point counted from the forest picture.
        EXPECT_EQ(m.Dx, 300 + 10 - s.Width / 2 - left);
        EXPECT_EQ(m.Dy, 200 + 10 - s.Height / 2 - top);
        EXPECT_EQ(m.StartLeft, left);
        EXPECT_EQ(m.StartTop, top);
        EXPECT_EQ(f.Page().Image(m.ImageIndex), &s);
        EXPECT_FALSE(s.OnMouseDown);
        EXPECT_FALSE(s.OnMouseMove);
    }
    // A right specimen stays; nothing moves, the old table is emptied.
    KeyFixture g("10,10");
    g.CentreAt(*g.specimen, 20, 30);
    MainContext().Room<ReturnAnimation>().MoveTable.resize(3);
    g.Run("spravneluz");
    EXPECT_TRUE(MainContext().Room<ReturnAnimation>().MoveTable.empty());
    EXPECT_EQ(g.specimen->OnMouseDown.Name(), "presunMouseDown");
}

namespace {

// Three slots of 50 x 50 in a row at 200,0; items 1..3 at home on the left.
const char* const kSlotPage = R"(<page pagename="sloty">
<img src="slot.bmp" pozice="200,0" velikost="50,50" name="odp1">
<img src="slot.bmp" pozice="260,0" velikost="50,50" name="odp2">
<img src="slot.bmp" pozice="320,0" velikost="50,50" name="odp3">
<zastupcepresun src="item.bmp" pozice="0,100" name1="1" name2="luzn2" spravne="2,3" presouvani="on" name="i1">
<zastupcepresun src="item.bmp" pozice="0,150" name1="2" name2="luzn2" spravne="2" presouvani="on" name="i2">
<zastupcepresun src="item.bmp" pozice="0,200" name1="3" name2="luzn2" spravne="1" presouvani="on" name="i3">
</page>
)";

struct SlotFixture : ExerciseFixture {
    SlotFixture() {
        Picture("slot.bmp", 50, 50, Qt::white);
        Picture("item.bmp", 40, 30, Qt::darkYellow);
        Start(kSlotPage);
    }
    // Drops item n with its centre at x, y.
    void Drop(int n, int x, int y) {
        const std::string name = "i" + std::to_string(n);
        CentreAt(*Image(name), x, y);
        RunGuarded([&] {
            MainContext().Room<Floodplain>().DropFloodplainSlot(MainContext(), Line(name));
        });
    }
};

} // namespace

TEST(Floodplain, ItemsSnapIntoFreeSlots) {
    SlotFixture f;
    TImage& i1 = *f.Image("i1");
    f.Drop(1, 285, 25); // acceptable slot 2
    EXPECT_EQ(i1.Left, 260);
    EXPECT_EQ(i1.Top, 0);
    EXPECT_EQ(f.Slot14("i1"), 2);
    EXPECT_EQ(f.Slot14("odp2"), 1);

    f.Drop(2, 285, 25); // slot 2 is taken: item 2 stays where it fell
    EXPECT_EQ(f.Image("i2")->Left, 285 - 20);
    EXPECT_EQ(f.Slot14("i2"), 0);

    f.Drop(1, 310, 50); // the corner shared by slots 2 and 3: slot 2 was freed first
    EXPECT_EQ(f.Slot14("i1"), 2);
    f.Drop(1, 345, 25); // to slot 3: slot 2 is free again
    EXPECT_EQ(f.Slot14("odp2"), 0);
    EXPECT_EQ(f.Slot14("odp3"), 1);
    EXPECT_EQ(f.Slot14("i1"), 3);
    f.Drop(1, 600, 600); // outside every slot
    EXPECT_EQ(f.Slot14("i1"), 0);
    EXPECT_EQ(f.Slot14("odp3"), 0);
    EXPECT_EQ(i1.Left, 580);
    EXPECT_TRUE(f.Messages().empty()) << f.Messages();
}

TEST(Floodplain, ASlotThatDoesNotAcceptAnItemStaysFree) {
    SlotFixture f;
    f.Drop(1, 225, 25); // slot 1 is not acceptable for item 1
    EXPECT_EQ(f.Image("i1")->Left, 200);
    EXPECT_EQ(f.Slot14("i1"), 1);
    EXPECT_EQ(f.Slot14("odp1"), 0);
    f.Drop(3, 225, 25); // item 3 takes it
    EXPECT_EQ(f.Slot14("odp1"), 3);
    // Item 1 leaving does not free the slot item 3 holds.
    f.Drop(1, 600, 600);
    EXPECT_EQ(f.Slot14("odp1"), 3);
    EXPECT_EQ(f.Slot14("i1"), 0);
}

TEST(Floodplain, SlotEvaluationAndSolution) {
    SlotFixture f;
    f.Drop(1, 345, 25); // right (3)
    f.Drop(3, 285, 25); // wrong: slot 2 is item 2's only slot, and stays free
    f.Run("vyhodnotluzspr2");
    TImage& i1 = *f.Image("i1");
    TImage& i2 = *f.Image("i2");
    TImage& i3 = *f.Image("i3");
    EXPECT_EQ(f.PixelOf(i1, 5, i1.Height - 3), kMarkGreen);
    EXPECT_EQ(i1.OnMouseDown.Name(), "vyhodnotOnDown");
    EXPECT_EQ(f.PixelOf(i2, 5, i2.Height - 3), QColor(Qt::red)); // never placed
    EXPECT_EQ(f.PixelOf(i3, 5, i3.Height - 3), QColor(Qt::red));
    EXPECT_EQ(i3.OnMouseDown.Name(), "presunMouseDown");

    f.Run("spravneluz2");
    const auto& table = MainContext().Room<ReturnAnimation>().MoveTable;
    ASSERT_EQ(table.size(), 2u);
    // Item 2 gets slot 2, item 3 slot 1.
    EXPECT_EQ(table[0].StartLeft + table[0].Dx, 260);
    EXPECT_EQ(table[0].StartTop + table[0].Dy, 0);
    EXPECT_EQ(table[1].StartLeft + table[1].Dx, 200);
    EXPECT_EQ(f.Slot14("odp2"), 2);
    EXPECT_EQ(f.Slot14("i2"), 2);
    EXPECT_EQ(f.Slot14("odp1"), 3);
    EXPECT_EQ(f.Slot14("i3"), 1);
    EXPECT_FALSE(i2.OnMouseDown);
}

TEST(Floodplain, SolutionSendsAnItemHomeWhenItsSlotsAreTaken) {
    SlotFixture f;
    f.Drop(1, 285, 25); // item 1 takes slot 2, item 2's only slot
    f.Drop(2, 400, 400);
    f.Run("spravneluz2");
    const auto& table = MainContext().Room<ReturnAnimation>().MoveTable;
    ASSERT_EQ(table.size(), 2u); // items 2 and 3
    EXPECT_EQ(table[0].StartLeft + table[0].Dx, 0);
    EXPECT_EQ(table[0].StartTop + table[0].Dy, 150);
    EXPECT_EQ(f.Slot14("i2"), 0);
}

TEST(Floodplain, ANameThatIsNoNumberMattersOnlyWhereASlotAcceptsTheItem) {
    SlotFixture f;
    f.Doc().TagLines[f.Line("i1")] = ParseTagText(
        R"(<zastupcepresun src="item.bmp" pozice="0,100" name1="jedna" spravne="2" name="i1">)");
    // Outside every slot, and into slot 1, which does not accept it: like any other item.
    f.Drop(1, 600, 600);
    EXPECT_EQ(f.Image("i1")->Left, 600 - 20);
    EXPECT_EQ(f.Slot14("i1"), 0);
    f.Drop(1, 225, 25);
    EXPECT_EQ(f.Image("i1")->Left, 200);
    EXPECT_EQ(f.Slot14("i1"), 1);
    EXPECT_EQ(f.Slot14("odp1"), 0);
    // Out of slot 1 again: nothing to convert either.
    f.Drop(1, 600, 600);
    EXPECT_EQ(f.Slot14("i1"), 0);
    EXPECT_TRUE(f.Messages().empty()) << f.Messages();

    // Slot 2 accepts it: the item snaps in, then its name1 is converted and the drop ends.
    f.Drop(1, 285, 25);
    EXPECT_NE(f.Messages().find("jedna"), std::string::npos) << f.Messages();
    EXPECT_EQ(f.Image("i1")->Left, 260);
    EXPECT_EQ(f.Slot14("odp2"), 0);
    EXPECT_EQ(f.Slot14("i1"), 0);
}
