// The puzzle: the plate and its photograph, dealing, the release rules, locking, solving and
// the clock.
#include "../GameFixture.h"
#include "page/FindObject.h"

namespace {

// Plate 301 x 206 at 100,100: the grid 3x2 has pieces of 100 x 103, and the plate's rightmost
// pixel column belongs to no piece. The entry stacks stand at 650 (600 + (200 - 100) div 2).
const char* const kPuzzlePage = R"(<page pagename="hra">
<img src="obr/maly.bmp" pozice="20,600" name="obt0" onclick="startpuzzle-3x2">
<img src="obr/maly.bmp" pozice="60,600" name="obt1" onclick="startpuzzle-x">
<img src="obr/maly.bmp" pozice="20,660" name="cas1" visible="no">
<text pozice="60,660" obsah="-" name="cas" visible="no">
<puzzle src="hry/seznam.txt" pozice="100,100" velikost="301,206" onclick="nic" hint="Fotografie">
<puzzlevstup pozice="600,100" velikost="200,400">
</page>
<page pagename="ho1.bmp">
<panel pozice="0,0" velikost="100,100" name="info">
</page>
)";

constexpr int kPieceW = 100, kPieceH = 103;

struct PuzzleFixture : GameFixture {
    explicit PuzzleFixture(int photoW = 400, int photoH = 300) {
        Photos("hry/foto/", {"ho1.bmp"}, photoW, photoH);
        Start(kPuzzlePage);
    }
    TImage* Plate() { return PictureWith("<puzzle "); }
    // The piece whose home is cell k.
    TImage* Piece(int k) { return Page().Image(Game().PuzzleCells[k].Piece); }
    // Puts a piece with its top-left corner at x, y and releases it there.
    void Drop(TImage* piece, int x, int y) {
        piece->Left = x;
        piece->Top = y;
        MainContext().Room<Puzzle>().ReleasePiece(MainContext(), *piece);
    }
    void DropHome(int k) { Drop(Piece(k), CellLeft(k), CellTop(k)); }
    static int CellLeft(int k) { return 100 + (k - 1) % 3 * kPieceW; }
    static int CellTop(int k) { return 100 + (k - 1) / 3 * kPieceH; }
    int CurrentCell(int k) { return Piece(k)->Tag / 10000; }
};

TEST(Puzzle, ThePlateShowsTheCentreOfThePhotographOnADarkMargin) {
    PuzzleFixture f;
    ASSERT_TRUE(f.Messages().empty()) << f.Messages().front();
    TImage* plate = f.Plate();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->BoundsRect(), QRect(100, 100, 301, 206));
    EXPECT_TRUE(plate->Visible);
    EXPECT_FALSE(plate->Enabled);
    const LineState& s = f.StateWith("<puzzle ");
    // 400 x 300 cropped to 295 x 200, from 52,50 of the photograph.
    EXPECT_EQ(s.Get(PlateSlot::PhotoWidth), 295);
    EXPECT_EQ(s.Get(PlateSlot::PhotoHeight), 200);
    EXPECT_EQ(s.Get(PlateSlot::PhotoLeft), 3);
    EXPECT_EQ(s.Get(PlateSlot::PhotoTop), 3);
    const QImage photo = Pattern(400, 300);
    const QImage& shown = plate->Picture.Image();
    EXPECT_EQ(shown.pixel(3, 3), photo.pixel(52, 50));
    EXPECT_EQ(shown.pixel(297, 202), photo.pixel(346, 249));
    for (const QPoint p : {QPoint(2, 3), QPoint(3, 2), QPoint(298, 100), QPoint(300, 205)})
        EXPECT_EQ(QColor(shown.pixel(p)), QColor(16, 16, 16)) << p.x() << "," << p.y();
    EXPECT_EQ(f.Game().Photos.Current(), "ho1.bmp");
}

TEST(Puzzle, ASmallPhotographKeepsItsSizeWithAWiderMargin) {
    PuzzleFixture f(101, 50);
    const LineState& s = f.StateWith("<puzzle ");
    EXPECT_EQ(s.Get(PlateSlot::PhotoWidth), 101);
    EXPECT_EQ(s.Get(PlateSlot::PhotoHeight), 50);
    EXPECT_EQ(s.Get(PlateSlot::PhotoLeft), 100);
    EXPECT_EQ(s.Get(PlateSlot::PhotoTop), 78);
}

TEST(Puzzle, APlateOfSixBySixOrLessShowsNoPhotograph) {
    // The crop is empty in one direction or both: the plate stays dark, for both photo games.
    const struct {
        const char* tag;
        int w, h;
    } cases[] = {{"<puzzle", 6, 6}, {"<puzzle", 40, 6}, {"<puzzle", 3, 40}, {"<odkryvacka", 6, 6}};
    for (const auto& c : cases) {
        GameFixture f;
        f.Photos("hry/foto/", {"ho1.bmp"}, 400, 300);
        f.Start(std::string("<page pagename=\"hra\">\n") + c.tag +
                " src=\"hry/seznam.txt\" pozice=\"100,100\" velikost=\"" + std::to_string(c.w) +
                "," + std::to_string(c.h) + "\">\n</page>\n");
        ASSERT_TRUE(f.Messages().empty()) << f.Messages().front();
        const std::string tag = std::string(c.tag) + " ";
        const LineState& s = f.StateWith(tag);
        EXPECT_EQ(s.Get(PlateSlot::PhotoWidth) * s.Get(PlateSlot::PhotoHeight), 0)
            << c.w << "x" << c.h;
        const QImage& shown = f.PictureWith(tag)->Picture.Image();
        int lit = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                lit += QColor(shown.pixel(x, y)) != QColor(16, 16, 16);
        }
        EXPECT_EQ(lit, 0) << c.tag << " " << c.w << "x" << c.h;
    }
}

TEST(Puzzle, StartDealsPiecesOfThePlateIntoAlternateStacks) {
    PuzzleFixture f;
    const QImage before = f.Plate()->Picture.Image().copy();
    f.RunEvent("onclick", "obt0");
    ASSERT_TRUE(f.Messages().empty()) << f.Messages().front();
    const Puzzle& game = f.Game();
    ASSERT_EQ(game.PieceCount, 6);
    ASSERT_EQ(game.RowCount, 2);
    ASSERT_EQ(game.PuzzleCells.size(), 9u);
    for (int k = 1; k <= 6; ++k) {
        const PuzzleCell& c = game.PuzzleCells[k];
        EXPECT_EQ(QRect(c.Left, c.Top, c.Width, c.Height),
                  QRect(f.CellLeft(k), f.CellTop(k), kPieceW, kPieceH));
        EXPECT_EQ(c.Picked, 1);
        // Each piece is the part of the plate its home covers.
        TImage* piece = f.Piece(k);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->Tag, k);
        EXPECT_EQ(piece->Picture.Image(),
                  before.copy((k - 1) % 3 * kPieceW, (k - 1) / 3 * kPieceH, kPieceW, kPieceH));
        EXPECT_EQ(piece->OnMouseDown.Name(), "presunMouseDownPuzzle");
        EXPECT_EQ(piece->OnMouseMove.Name(), "presunMouseMove");
        EXPECT_EQ(piece->OnMouseUp.Name(), "puzzleUp");
        EXPECT_EQ(piece->Cursor, TCursor::crHandPoint);
        EXPECT_TRUE(piece->Visible);
    }
    EXPECT_EQ(QRect(game.PuzzleCells[7].Left, game.PuzzleCells[7].Top, 100, 103),
              QRect(650, 100, 100, 103));
    EXPECT_EQ(game.PuzzleCells[8].Top, 204);
    // Pieces are dealt in the order they were made: stack 1, stack 2, stack 1, ...
    std::vector<int> tops;
    for (const auto& image : f.Page().Images) {
        if (image && image->OnMouseUp.Name() == "puzzleUp") {
            EXPECT_EQ(image->Left, 650);
            tops.push_back(image->Top);
        }
    }
    EXPECT_EQ(tops, (std::vector<int>{100, 204, 100, 204, 100, 204}));

    // The plate is grey inside its margin, with the grid drawn on it.
    const QImage& plate = f.Plate()->Picture.Image();
    EXPECT_EQ(QColor(plate.pixel(50, 50)), QColor(221, 221, 221));
    EXPECT_EQ(QColor(plate.pixel(100, 50)), QColor(16, 16, 16));
    EXPECT_EQ(QColor(plate.pixel(50, 103)), QColor(16, 16, 16));
    EXPECT_EQ(QColor(plate.pixel(1, 50)), QColor(16, 16, 16));
    for (const char* name : {"obt0", "obt1"})
        EXPECT_FALSE(f.Visible(name)) << name;
    EXPECT_TRUE(f.Visible("cas1"));
    EXPECT_EQ(f.Caption("cas"), "ČAS: 00:00");
    EXPECT_TRUE(f.form->AnimationTimer.Enabled());
    EXPECT_EQ(f.form->AnimationTimer.Interval(), 900);
    EXPECT_EQ(f.form->AnimationTimer.OnTimer().Name(), "Timer2Timer");
    EXPECT_EQ(f.form->AnimationTimer.Tag, 0);
}

TEST(Puzzle, AReleasedPieceJumpsToTheNearestFreeCell) {
    PuzzleFixture f;
    f.Run("startpuzzle-3x2");
    // Halfway between cells 1 and 2: the lower number wins.
    f.Drop(f.Piece(6), 150, 100);
    EXPECT_EQ(f.Piece(6)->Left, 100);
    EXPECT_EQ(f.Piece(6)->Top, 100);
    EXPECT_EQ(f.CurrentCell(6), 1);
    EXPECT_EQ(f.Piece(6)->Tag, 6 + 10000);
    EXPECT_EQ(f.Game().PuzzleCells[1].Occupied, 1);
    // Released where it lies, it moves to the nearest other free cell and frees its own.
    f.Drop(f.Piece(6), 100, 100);
    EXPECT_EQ(f.CurrentCell(6), 2); // 100 pixels away; cell 4 is 103 away
    EXPECT_EQ(f.Game().PuzzleCells[1].Occupied, 0);
    EXPECT_EQ(f.Game().PuzzleCells[2].Occupied, 1);
    // A piece dropped on an occupied cell goes to the nearest free one: cells 1 and 3 tie.
    f.Drop(f.Piece(5), 200, 100);
    EXPECT_EQ(f.CurrentCell(5), 1);
    // A piece on its home is locked at once, before the puzzle is done.
    f.DropHome(4);
    EXPECT_FALSE(f.Piece(4)->Enabled);
    EXPECT_TRUE(f.Piece(5)->Enabled);
    EXPECT_TRUE(f.Piece(6)->Enabled);
    // Any number of pieces fit one entry stack, which never counts as occupied.
    f.Drop(f.Piece(1), 640, 90);
    f.Drop(f.Piece(2), 660, 110);
    EXPECT_EQ(f.CurrentCell(1), 7);
    EXPECT_EQ(f.CurrentCell(2), 7);
    EXPECT_EQ(f.Piece(2)->Left, 650);
    EXPECT_EQ(f.Piece(2)->Top, 100);
    EXPECT_EQ(f.Game().PuzzleCells[7].Occupied, 0);
}

TEST(Puzzle, TheLastPieceHomeSolvesThePuzzle) {
    PuzzleFixture f;
    f.Run("startpuzzle-3x2");
    for (int k = 1; k <= 5; ++k)
        f.DropHome(k);
    EXPECT_TRUE(f.form->AnimationTimer.Enabled());
    EXPECT_FALSE(f.Plate()->Enabled);
    f.Advance(65700);
    EXPECT_EQ(f.Caption("cas"), "ČAS: 01:05");
    f.DropHome(6);
    EXPECT_FALSE(f.form->AnimationTimer.Enabled());
    for (int k = 1; k <= 6; ++k) {
        EXPECT_FALSE(f.Piece(k)->Enabled);
        EXPECT_TRUE(f.Piece(k)->ShowHint);
        EXPECT_TRUE(f.Piece(k)->Hint.empty());
    }
    TImage* plate = f.Plate();
    EXPECT_TRUE(plate->Enabled);
    EXPECT_TRUE(plate->ShowHint);
    EXPECT_EQ(plate->Cursor, TCursor::crHandPoint);
    const std::int32_t line = plate->Tag;
    EXPECT_EQ(f.Doc().GetAttr(line, "onclick"), "panelon-ho1.bmp");
    // The clock keeps its last reading.
    f.Advance(5000);
    EXPECT_EQ(f.Caption("cas"), "ČAS: 01:05");
    RunGuarded([&] { RunCommand(MainContext(), "onclick", line); });
    EXPECT_EQ(f.Page().OpenPanels, std::vector<std::string>{"ho1.bmp"});
}

TEST(Puzzle, TheClockCountsMinutesPastNinetyNineAndRestartsAtMidnight) {
    PuzzleFixture f;
    Clock::Instance().SetTimeOfDay(QTime(23, 59, 58));
    f.Run("startpuzzle-x");
    EXPECT_EQ(f.Game().ClockStart, 86398);
    EXPECT_EQ(f.Game().PieceCount, 20);
    f.Advance(900);
    EXPECT_EQ(f.Caption("cas"), "ČAS: 00:00");
    f.Advance(1800); // 00:00:00.7
    EXPECT_EQ(f.Caption("cas"), "ČAS: 00:00");
    EXPECT_EQ(f.Game().ClockStart, 0);
    f.Advance(9000);
    EXPECT_EQ(f.Caption("cas"), "ČAS: 00:09");
    Clock::Instance().SetTimeOfDay(QTime(2, 5, 0));
    f.Advance(900);
    EXPECT_EQ(f.Caption("cas"), "ČAS: 125:00");
}

TEST(Puzzle, AGridThatCannotStartLeavesThePageAsItWas) {
    PuzzleFixture f;
    for (const char* command : {"startpuzzle", "startpuzzle-5", "startpuzzle-0x3"}) {
        f.Run(command);
        EXPECT_TRUE(f.Visible("obt0")) << command;
        EXPECT_FALSE(f.form->AnimationTimer.Enabled()) << command;
    }
    EXPECT_EQ(f.Messages().size(), 3u);
    EXPECT_EQ(f.Game().PieceCount, 0);
}

TEST(Puzzle, AListWithoutAPhotographBuildsNoPlate) {
    for (const std::string list : {"", "\r\n\r\n"}) {
        GameFixture f;
        f.title.Write("hry/seznam.txt", list);
        f.Start(kPuzzlePage);
        EXPECT_EQ(f.PictureWith("<puzzle "), nullptr);
        ASSERT_EQ(f.Messages().size(), 1u);
        EXPECT_NE(f.Messages()[0].find("hry/seznam.txt"), std::string::npos);
        // The game cannot start without its plate.
        f.Run("startpuzzle-3x2");
        EXPECT_TRUE(f.Visible("obt0"));
        EXPECT_EQ(f.Game().PieceCount, 0);
    }
}

} // namespace
