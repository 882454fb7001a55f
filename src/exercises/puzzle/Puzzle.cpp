/*
 * Runs the picture puzzle. Build paints a cropped photograph on a disabled plate. StartPuzzle
 * checks the grid and page, then cuts the plate's image into pieces and deals them into entry
 * stacks. After that it repaints the plate light grey with a grid and starts the clock.
 * ReleasePiece snaps a dropped piece to the nearest free cell, tracks cells in the piece's Tag and
 * in PuzzleCells, locks pieces that are home, and enables the plate once all are home. ClockTick
 * shows elapsed time, using the timer's Tag to learn when a start just happened.
 */
#include "exercises/puzzle/Puzzle.h"

#include "commands/HandlerTable.h"
#include "commands/PageObjects.h"
#include "document/Taplikace.h"
#include "document/TitleNumbers.h"
#include "exercises/puzzle/PhotoGame.h"
#include "exercises/views/ReferencePicture.h"
#include "page/BindEvents.h"
#include "page/FindObject.h"
#include "page/PlayerContext.h"
#include "page/Tstrana.h"
#include "shell/TForm1.h"
#include "ui/Clock.h"
#include "ui/Cp1250.h"
#include "ui/Errors.h"
#include "ui/Random.h"

#include <QJsonArray>
#include <array>

namespace {

// The light grey the photograph area turns once the pieces are cut.
constexpr int kStartedGrey = 221;
constexpr int kClockIntervalMs = 900;

// The lines of the two elements; each line must hold its tag followed by a space.
constexpr std::string_view kPuzzlePattern = "<puzzle ";
constexpr std::string_view kEntryPattern = "<puzzlevstup ";

// The first line on the current page that matches the pattern; callers treat a negative result as
// none.
std::int32_t FindOnPage(const Taplikace& doc, std::string_view pattern) {
    return FindObject(doc, pattern, "", doc.CurrentPage);
}

void BuildPuzzle(BuildLine& line) {
    line.ctx.Room<Puzzle>().Build(line);
}

// The entry area is only read by "startpuzzle"; the line builds no object.
void BuildEntryArea(BuildLine&) {}

void Startpuzzle(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    ctx.Room<Puzzle>().StartPuzzle(ctx, run.Field(1));
}

constexpr std::array kCommandRows = {
    CommandRow{23, "startpuzzle", Startpuzzle},
};

// Solving the puzzle rewrites its onclick ("panelon-" and the photograph); the value written for
// the build only has to be there.
constexpr AttributeRule kPlateOwn[] = {{"src", ValueKind::DataFile, {}, &kPhotoListReader},
                                       {"onclick", ValueKind::Text}};
constexpr AttributeGroup kPlateGroups[] = {kPlateAttributes, kEventAttributes};
constexpr AttributeGroup kEntryGroups[] = {kAreaAttributes};

constexpr std::array kElementRows = {
    ElementRow{"<puzzle", BuildPuzzle, kPlateGroups, kPlateOwn},
    ElementRow{"<puzzlevstup", BuildEntryArea, kEntryGroups},
};

// Pads clock values to two digits: 7 gives "07", while 12 stays "12".
std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

std::span<const CommandRow> Puzzle::CommandRows() {
    return kCommandRows;
}

std::span<const ElementRow> Puzzle::ElementRows() {
    return kElementRows;
}

void Puzzle::Reset(ResetPoint point) {
    // The list, the cells and the clock's start outlive pages; the next build or start
    // rewrites them.
    if (point != ResetPoint::StartUp) return;
    Photos.Clear();
    PieceCount = 0;
    RowCount = 0;
    PuzzleCells.clear();
    ClockStart = 0;
}

// Writes the room state as JSON. List entries are converted from code page 1250 to UTF-8, and
// cells are listed from 1 because entry 0 is unused.
void Puzzle::Describe(PlayerContext&, QJsonObject& out) const {
    QJsonArray list;
    for (const std::string& entry : Photos.PictureList)
        list.append(QString::fromStdString(Cp1250ToUtf8(entry)));
    out["PictureList"] = list;
    out["CurrentPicture"] = Photos.CurrentPicture;
    out["ClockStart"] = ClockStart;
    QJsonArray cells;
    for (std::size_t k = 1; k < PuzzleCells.size(); ++k) {
        const PuzzleCell& c = PuzzleCells[k];
        cells.append(QJsonObject{{"cell", static_cast<int>(k)},
                                 {"left", c.Left},
                                 {"top", c.Top},
                                 {"width", c.Width},
                                 {"height", c.Height},
                                 {"occupied", c.Occupied},
                                 {"picked", c.Picked},
                                 {"piece", c.Piece}});
    }
    out["PuzzleCells"] = QJsonObject{{"N", PieceCount}, {"R", RowCount}, {"cells", cells}};
}

// The plate is cut from a cropped photograph, and the reference picture shows the same entry that
// Photos has just chosen.
void Puzzle::Build(BuildLine& line) {
    TImage& plate = BuildPhotoPlate(line, Photos, PlateKind::Cropped);
    BindEvents(line.ctx, plate, line.n);
    // The plate takes no input until the puzzle is solved.
    plate.BringToFront();
    plate.Enabled = false;
    plate.Visible = true;
    ShowReferencePicture(line.ctx, Photos.Current());
}

void Puzzle::StartPuzzle(PlayerContext& ctx, std::string_view gridText) {
    Taplikace& doc = ctx.Doc();
    Tstrana& page = ctx.Page();
    // A grid or a page the game cannot start on leaves the start pictures in place.
    const GridSize grid = ReadGridSize(gridText, "startpuzzle");
    const std::int32_t plateLine = FindOnPage(doc, kPuzzlePattern);
    TImage* plate = PictureOfLine(ctx, plateLine);
    const std::int32_t entryLine = FindOnPage(doc, kEntryPattern);
    // Both lines must exist before anything changes on screen.
    if (!plate || entryLine < 0) {
        throw SibrenaError("Příkaz \"startpuzzle\": strana nemá řádek <puzzle nebo <puzzlevstup "
                           "(the page has no puzzle to start)");
    }
    HideStartPictures(ctx);

    const int columns = grid.Columns, rows = grid.Rows;
    // Integer division: a 400 x 300 plate cut 5 x 4 gives 80 x 75 pieces, and any remainder at the
    // right or bottom belongs to no cell.
    const int w = plate->Width / columns, h = plate->Height / rows;
    const NumberList entryAt = doc.ParseNumbers(doc.GetAttr(entryLine, "pozice"));
    const NumberList entrySize = doc.ParseNumbers(doc.GetAttr(entryLine, "velikost"));
    const int entryTop = entryAt.values[1];
    // Centres the piece column in the entry area: an area at 600 that is 120 wide, with pieces 80
    // wide, gives 620.
    const int stackLeft = Wrap32(entryAt.values[0] + (Wide{entrySize.values[0]} - w) / 2);

    const int n = columns * rows;
    PieceCount = n;
    RowCount = rows;
    // Slot 0 is unused, 1 to N are grid cells and N + 1 to N + R are entry slots, so a 5 x 4 grid
    // needs 25.
    PuzzleCells.assign(static_cast<std::size_t>(n + rows + 1), PuzzleCell{});
    for (int k = 1; k <= n; ++k) {
        PuzzleCell& c = PuzzleCells[k];
        // Cells run row by row: with 5 columns, cell 7 is in column 1, row 1, one piece right of
        // and one piece below the plate's corner.
        c.Left = Wrap32(plate->Left + Wide{(k - 1) % columns} * w);
        c.Top = Wrap32(plate->Top + Wide{(k - 1) / columns} * h);
        c.Width = w;
        c.Height = h;
    }
    for (int i = 1; i <= rows; ++i) {
        PuzzleCell& c = PuzzleCells[n + i];
        c.Left = stackLeft;
        // Entry slots are stacked down the entry area with a one-pixel gap between them.
        c.Top = Wrap32(entryTop + Wide{i - 1} * (h + 1));
        c.Width = w;
        c.Height = h;
    }

    // Deal the pieces in random order, one stack after the other, the last dealt on top.
    const QImage& plateImage = *plate->Canvas().Target();
    // Draws a cell not yet dealt at random. One always remains while e is at most N, so the loop
    // ends.
    for (int e = 1; e <= n; ++e) {
        int f = 0;
        do {
            f = RandomInt(n) + 1;
        } while (PuzzleCells[f].Picked);
        PuzzleCells[f].Picked = 1;
        const int index = page.CreateImage();
        PuzzleCells[f].Piece = index;
        TImage& piece = *page.Images[index];
        // The tag holds the home cell and cell 0, so CellOfTag reads 0 and IsHome is false until
        // the first release.
        piece.Tag = f;
        // Piece e goes on stack (e - 1) mod R: with 4 rows, pieces 1, 5 and 9 share the top stack,
        // and each later one is brought in front.
        piece.SetBounds(stackLeft, Wrap32(entryTop + Wide{h + 1} * ((e - 1) % rows)), w, h);
        const int sx = (f - 1) % columns * w, sy = (f - 1) / columns * h;
        // The pieces copy from the plate's photograph, so this must happen before the plate is
        // repainted below.
        piece.Canvas().CopyRect(Rect(0, 0, w, h), plateImage, Rect(sx, sy, sx + w, sy + h));
        piece.BringToFront();
        piece.Cursor = TCursor::crHandPoint;
        piece.OnMouseDown = {"presunMouseDownPuzzle",
                             [&ctx](TObject* sender, TMouseButton, TShiftState, int x, int y) {
                                 if (auto* p = dynamic_cast<TImage*>(sender))
                                     ctx.Room<Puzzle>().PressPiece(ctx, *p, x, y);
                             }};
        piece.OnMouseMove = MouseMoveHandler(ctx, "presunMouseMove");
        piece.OnMouseUp = {"puzzleUp",
                           [&ctx](TObject* sender, TMouseButton, TShiftState, int, int) {
                               if (auto* p = dynamic_cast<TImage*>(sender))
                                   ctx.Room<Puzzle>().ReleasePiece(ctx, *p);
                           }};
        piece.Visible = true;
    }

    // The plate turns light grey inside its dark margin and shows the grid.
    const LineState& s = doc.LineStates[plateLine];
    // The photograph's place and size come from the slots BuildPhotoPlate wrote for the plate
    // line.
    const int left = s.Get(PlateSlot::PhotoLeft), top = s.Get(PlateSlot::PhotoTop);
    TCanvas& canvas = plate->Canvas();
    FillGrey(canvas, kStartedGrey, left, top, left + s.Get(PlateSlot::PhotoWidth),
             top + s.Get(PlateSlot::PhotoHeight));
    canvas.Pen.Color = RGBColor(kPlateGrey, kPlateGrey, kPlateGrey);
    canvas.Pen.Mode = TPenMode::pmCopy;
    canvas.Pen.Width = 1;
    canvas.Brush.Style = TBrushStyle::bsClear;
    // Outlines each cell in plate coordinates, matching the cell layout computed above.
    for (int k = 1; k <= n; ++k) {
        const int x = (k - 1) % columns * w, y = (k - 1) / columns * h;
        canvas.MoveTo(x, y);
        canvas.LineTo(x + w, y);
        canvas.LineTo(x + w, y + h);
        canvas.LineTo(x, y + h);
        canvas.LineTo(x, y);
    }

    TTimer& clock = ctx.Form().AnimationTimer;
    // Tag 1 marks the next tick as the first, which sets ClockStart. The direct call shows 00:00
    // at once instead of after the first interval.
    clock.Tag = 1;
    clock.SetInterval(kClockIntervalMs);
    clock.SetOnTimer({"Timer2Timer", [&ctx](TObject*) { ctx.Room<Puzzle>().ClockTick(ctx); }});
    ClockTick(ctx);
    clock.SetEnabled(true);
}

// Keeps the press point on the form and raises the piece so it is drawn above the others while
// dragged. With ShowCoordinates on, the point is also shown in Label1.
void Puzzle::PressPiece(PlayerContext& ctx, TImage& piece, int x, int y) {
    TForm1& form = ctx.Form();
    form.DownX = x;
    form.DownY = y;
    piece.BringToFront();
    if (form.ShowCoordinates) {
        TLabel& readout = *form.Label1;
        readout.Visible = true;
        readout.BringToFront();
        readout.SetCaption("s: " + std::to_string(x) + "," + std::to_string(y));
    }
}

void Puzzle::ReleasePiece(PlayerContext& ctx, TImage& piece) {
    const int cellCount = static_cast<int>(PuzzleCells.size()) - 1;
    // There are no cells before the first start, so a release then does nothing.
    if (cellCount < 1) return;
    // The piece's centre decides the target. Entry slots count too, since they are never left
    // occupied.
    const Wide cx = Wide{piece.Left} + piece.Width / 2, cy = Wide{piece.Top} + piece.Height / 2;
    const int target = puzzle::NearestFreeCell(PuzzleCells, cx, cy);
    if (target == 0) return;

    piece.Left = PuzzleCells[target].Left;
    piece.Top = PuzzleCells[target].Top;
    const int home = puzzle::HomeOfTag(piece.Tag);
    const int from = puzzle::CellOfTag(piece.Tag);
    // A from of 0 means the piece has not been released yet and held no cell. Example: a piece
    // with home 7 dropped on cell 12 gets tag 120007; dropped on cell 7 it gets 70007 and is home.
    if (from >= 1 && from <= cellCount) PuzzleCells[from].Occupied = 0;
    PuzzleCells[target].Occupied = 1;
    piece.Tag = puzzle::PieceTag(home, target);
    // Any number of pieces may wait in an entry stack.
    if (target > PieceCount) PuzzleCells[target].Occupied = 0;

    Tstrana& page = ctx.Page();
    int misplaced = 0;
    // Each grid cell names the one piece whose home it is, so this loop covers every piece. Pieces
    // at home are disabled so they cannot be dragged again.
    for (int k = 1; k <= PieceCount; ++k) {
        TImage* p = page.Image(PuzzleCells[k].Piece);
        if (!p) continue;
        if (puzzle::IsHome(p->Tag)) {
            p->Enabled = false; // locked on its own cell
        } else {
            ++misplaced;
        }
    }
    if (misplaced > 0) return;

    // Solved: the clock stops and the plate opens the photograph's information page.
    ctx.Form().AnimationTimer.SetEnabled(false);
    for (int k = 1; k <= PieceCount; ++k) {
        if (TImage* p = page.Image(PuzzleCells[k].Piece)) {
            p->Enabled = false;
            p->Hint.clear();
            p->ShowHint = true;
        }
    }
    Taplikace& doc = ctx.Doc();
    const std::int32_t plateLine = FindOnPage(doc, kPuzzlePattern);
    if (plateLine < 0) return;
    SetAttrValue(doc.TagLines[plateLine], "onclick", "panelon-" + Photos.Current());
    if (TImage* plate = PictureOfLine(ctx, plateLine)) {
        plate->Enabled = true;
        plate->Cursor = TCursor::crHandPoint;
        plate->ShowHint = true;
    }
}

void Puzzle::ClockTick(PlayerContext& ctx) {
    const int now = Clock::Instance().TimeOfDay().msecsSinceStartOfDay() / 1000;
    TTimer& clock = ctx.Form().AnimationTimer;
    if (clock.Tag == 1) {
        clock.Tag = 0;
        ClockStart = now;
    }
    // Past midnight the clock starts again from zero.
    if (ClockStart > now) ClockStart = now;
    // Example: 125 seconds elapsed show as 02:05.
    const int elapsed = now - ClockStart;
    const int minutes = elapsed / 60, seconds = elapsed % 60;
    ShowNamedPicture(ctx, "cas1");
    if (TLabel* label = TextOfLine(ctx, FirstNamed(ctx, "cas"))) {
        // The literal is converted to code page 1250 to match the encoding of the rest of the
        // caption.
        label->SetCaption(Utf8ToCp1250("ČAS: ") + TwoDigits(minutes) + ":" + TwoDigits(seconds));
        label->Visible = true;
        label->BringToFront();
    }
}
