/*
 * Registers the uncovering game's two build elements and three commands and routes each to the
 * Uncovering room. A build lays a plate-grey cover image over a photo plate from the Puzzle room's
 * shared photo list and stores the cover's image index in the line's state. The start command
 * finds the cover through that index and cuts it into a numbered grid kept in TileTable. Each
 * press on the cover uncovers one tile by painting it see-through grey. Once every tile is
 * uncovered, or the reveal command runs, the current photograph's reference picture is shown; a
 * right guess clears and disables the whole cover.
 */
#include "exercises/uncovering/Uncovering.h"

#include "commands/PageObjects.h"
#include "document/Taplikace.h"
#include "exercises/puzzle/PhotoGame.h"
#include "exercises/puzzle/Puzzle.h"
#include "exercises/views/ReferencePicture.h"
#include "page/BindEvents.h"
#include "page/FindObject.h"
#include "page/PlayerContext.h"
#include "page/Tstrana.h"
#include "shell/TForm1.h"
#include "ui/Cp1250.h"
#include "ui/Errors.h"

#include <QJsonArray>
#include <array>

namespace {

// Grey level of the tile numbers, drawn over the plate grey of the cover.
constexpr int kNumberGrey = 238;
constexpr int kNumberPoints = 24;
constexpr TColor kRightAnswer = RGBColor(54, 179, 54);
constexpr TColor kWrongAnswer = RGBColor(255, 0, 0);
// Hint shown on the cover and the photograph once the game is solved; it is converted to Cp1250
// before use.
constexpr const char* kSolvedHint = "Klikněte pro více informací!";
// The old variant hides the answer texts volba1 to volba12.
constexpr int kOldAnswerTexts = 12;

// Only the <odkryvacka line holds this text (the tag followed by a space): the commands do not
// reach a game built from <odkryvackastara.
constexpr std::string_view kGamePattern = "<odkryvacka ";

// The new variant builds a cropped plate and keeps the answer texts visible; the old one builds a
// whole plate and hides volba1 to volba12.
void BuildNew(BuildLine& line) {
    line.ctx.Room<Uncovering>().Build(line, false);
}
void BuildOld(BuildLine& line) {
    line.ctx.Room<Uncovering>().Build(line, true);
}

// Field 1 of the command line is the grid text passed on to StartUncovering.
void Startodkr(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    ctx.Room<Uncovering>().StartUncovering(ctx, run.Field(1));
}
void Ramecekupuzzle(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    ctx.Room<Uncovering>().RevealAllTiles(ctx);
}
void OdkrNE(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    ctx.Room<Uncovering>().JudgeGuess(ctx, run.Line);
}

constexpr std::array kCommandRows = {
    CommandRow{13, "ramecekupuzzle", Ramecekupuzzle},
    CommandRow{24, "startodkr", Startodkr},
    CommandRow{25, "odkrNE", OdkrNE},
};

// Solving the game rewrites the onclick of the current variant ("panelon-" and the photograph);
// the value written for the build only has to be there.
constexpr AttributeRule kPlateOwn[] = {{"src", ValueKind::DataFile, {}, &kPhotoListReader},
                                       {"onclick", ValueKind::Text}};
// The old variant reads its photograph through its own list reader and takes no onclick of its
// own.
constexpr AttributeRule kOldPlateOwn[] = {{"src", ValueKind::DataFile, {}, &kOldPhotoListReader}};
constexpr AttributeGroup kPlateGroups[] = {kPlateAttributes, kEventAttributes};

constexpr std::array kElementRows = {
    ElementRow{"<odkryvacka", BuildNew, kPlateGroups, kPlateOwn},
    ElementRow{"<odkryvackastara", BuildOld, kPlateGroups, kOldPlateOwn},
};

// The photo list belongs to the Puzzle room, so Current() names the photograph the plate was built
// from.
const PhotoList& Photos(const PlayerContext& ctx) {
    return ctx.Room<Puzzle>().Photos;
}

// Line stays negative when the page has no game line; JudgeGuess checks that before rewriting the
// onclick.
struct Game {
    std::int32_t Line = -1;
    TImage* Photo = nullptr;
    TImage* Cover = nullptr;
};

// The <odkryvacka game of the current page; its pictures are null when the page has none.
Game FindGame(const PlayerContext& ctx) {
    const Taplikace& doc = ctx.Doc();
    Game game;
    game.Line = FindObject(doc, kGamePattern, "", doc.CurrentPage);
    game.Photo = PictureOfLine(ctx, game.Line);
    // The cover's index is only current while the photograph of the same build is.
    if (game.Photo) game.Cover = ctx.Page().Image(doc.LineStates[game.Line].Get(PlateSlot::Cover));
    return game;
}

// Paints the tile in the cover's transparent colour, so the photograph shows through that
// rectangle.
void Uncover(TImage& cover, const UncoverTile& t) {
    FillGrey(cover.Canvas(), kSeeThroughGrey, t.Left, t.Top, t.Left + t.Width, t.Top + t.Height);
}

} // namespace

std::span<const CommandRow> Uncovering::CommandRows() {
    return kCommandRows;
}

std::span<const ElementRow> Uncovering::ElementRows() {
    return kElementRows;
}

void Uncovering::Reset(ResetPoint point) {
    // The tiles and the count outlive pages; the next start rewrites them.
    if (point != ResetPoint::StartUp) return;
    TileTable.clear();
    UncoveredCount = 0;
}

// Before any start TileTable is empty and TileCount() is -1, so no tiles are listed and N is
// reported as 0.
void Uncovering::Describe(PlayerContext&, QJsonObject& out) const {
    QJsonArray tiles;
    for (int k = 1; k <= TileCount(); ++k) {
        const UncoverTile& t = TileTable[k];
        tiles.append(QJsonObject{{"tile", k},
                                 {"left", t.Left},
                                 {"top", t.Top},
                                 {"width", t.Width},
                                 {"height", t.Height},
                                 {"uncovered", t.Uncovered}});
    }
    out["TileTable"] = QJsonObject{{"N", std::max(0, TileCount())}, {"tiles", tiles}};
    out["UncoveredCount"] = UncoveredCount;
}

// Cleared first, so the state holds no earlier build's cover index while the photo plate is being
// built.
void Uncovering::Build(BuildLine& line, bool oldVariant) {
    line.State().Set(PlateSlot::Cover, -1);
    PlayerContext& ctx = line.ctx;
    TImage& photo = BuildPhotoPlate(line, ctx.Room<Puzzle>().Photos,
                                    oldVariant ? PlateKind::Whole : PlateKind::Cropped);
    photo.BringToFront();

    Tstrana& page = line.Page();
    const int index = page.CreateImage();
    TImage& cover = *page.Images[index];
    cover.SetBounds(photo.Left, photo.Top, photo.Width, photo.Height);
    // Fills the whole cover in plate grey, reaching one pixel past each far edge of the
    // photograph.
    FillGrey(cover.Canvas(), kPlateGrey, 0, 0, photo.Width + 1, photo.Height + 1);
    cover.SetParent(&line.parent); // above the photograph
    line.State().Set(PlateSlot::Cover, index);
    // Where the cover is painted in this colour, the photograph shows through.
    cover.Transparent = true;
    cover.TransparentColor = RGBColor(kSeeThroughGrey, kSeeThroughGrey, kSeeThroughGrey);

    // Events are bound to the photograph only; the cover gets its press handler in
    // StartUncovering.
    BindEvents(line.ctx, photo, line.n);
    photo.Visible = true;
    cover.Visible = true;
    if (!oldVariant) return;
    for (int k = 1; k <= kOldAnswerTexts; ++k) {
        const std::int32_t answer = FindObject(
            line.doc, NameFragment("name1", "volba" + std::to_string(k)), "", line.doc.CurrentPage);
        SetVisible(TextOfLine(ctx, answer), false);
    }
}

void Uncovering::StartUncovering(PlayerContext& ctx, std::string_view gridText) {
    const GridSize grid = ReadGridSize(gridText, "startodkr");
    const Game game = FindGame(ctx);
    // Without a cover there is nothing to cut into tiles, so the command fails with an error
    // naming it.
    if (!game.Cover) {
        throw SibrenaError("Příkaz \"startodkr\": strana nemá řádek <odkryvacka "
                           "(the page has no uncovering game to start)");
    }
    HideStartPictures(ctx);

    TImage& cover = *game.Cover;
    const int columns = grid.Columns;
    // Integer division: a 403 by 300 cover on a 5x4 grid gives tiles of 80 by 75, leaving a strip
    // 3 pixels wide at the right that no tile covers.
    const int w = cover.Width / columns, h = cover.Height / grid.Rows;
    const int n = columns * grid.Rows;
    // One entry more than the tiles, so tile k sits at index k and entry 0 stays unused.
    TileTable.assign(static_cast<std::size_t>(n + 1), UncoverTile{});
    TCanvas& canvas = cover.Canvas();
    canvas.Font.SetName("Tahoma");
    canvas.Font.SetStyle({.Bold = true});
    canvas.Font.SetSize(kNumberPoints);
    canvas.Font.SetColor(RGBColor(kNumberGrey, kNumberGrey, kNumberGrey));
    // A solid brush in the plate grey makes the number's background match the cover around it.
    canvas.Brush.Color = RGBColor(kPlateGrey, kPlateGrey, kPlateGrey);
    canvas.Brush.Style = TBrushStyle::bsSolid;
    for (int k = 1; k <= n; ++k) {
        UncoverTile& t = TileTable[k];
        // Row by row from the top left: with 5 columns and tiles of 80 by 75, tile 7 gets (6 % 5)
        // * 80 = 80 and (6 / 5) * 75 = 75, the second tile of the second row.
        t = {(k - 1) % columns * w, (k - 1) / columns * h, w, h, 0};
        const std::string number = std::to_string(k);
        // Centres the number in its tile using the measured size of its text.
        canvas.TextOut(t.Left + (w - canvas.TextWidth(number)) / 2,
                       t.Top + (h - canvas.TextHeight(number)) / 2, number);
    }
    cover.Cursor = TCursor::crHandPoint;
    // The handler looks the cover up by this index at each press instead of holding the image, and
    // does nothing when the page no longer has it.
    cover.Tag = ctx.Doc().LineStates[game.Line].Get(PlateSlot::Cover);
    cover.OnMouseDown = {"OdkryvackaDown",
                         [&ctx](TObject* sender, TMouseButton, TShiftState, int x, int y) {
                             auto* control = dynamic_cast<TControl*>(sender);
                             if (!control) return;
                             if (TImage* c = ctx.Page().Image(control->Tag))
                                 ctx.Room<Uncovering>().PressCover(ctx, *c, x, y);
                         }};
    cover.Visible = true;

    ShowNamedPicture(ctx, "cas2");
    ShowNamedPicture(ctx, "cas1");
    // The press count restarts with each start, and the counter label shows 0.
    UncoveredCount = 0;
    if (TLabel* counter = TextOfLine(ctx, FirstNamed(ctx, "cas"))) {
        counter->SetCaption("0");
        counter->Visible = true;
        counter->BringToFront();
    }
}

void Uncovering::PressCover(PlayerContext& ctx, TImage& cover, int x, int y) {
    // A press on an uncovered tile or outside every tile returns 0 and changes nothing.
    if (const int k = uncovering::CoveredTileAt(TileTable, x, y); k > 0) {
        UncoverTile& t = TileTable[k];
        t.Uncovered = 1;
        Uncover(cover, t);
        ++UncoveredCount;
        if (TLabel* counter = TextOfLine(ctx, FirstNamed(ctx, "cas"))) {
            counter->SetCaption(std::to_string(UncoveredCount));
            counter->Visible = true;
        }
    }
    // Checked after every press, so once all tiles are open each further press shows the reference
    // picture again.
    if (UncoveredCount >= TileCount()) ShowReferencePicture(ctx, Photos(ctx).Current());
}

void Uncovering::RevealAllTiles(PlayerContext& ctx) {
    // The reference picture is shown even when the page has no game to uncover.
    ShowReferencePicture(ctx, Photos(ctx).Current());
    const Game game = FindGame(ctx);
    if (!game.Cover) return;
    // The remainders of the divisions at the right and bottom stay dark.
    for (int k = 1; k <= TileCount(); ++k) {
        TileTable[k].Uncovered = 1;
        Uncover(*game.Cover, TileTable[k]);
    }
}

void Uncovering::JudgeGuess(PlayerContext& ctx, std::int32_t line) {
    Taplikace& doc = ctx.Doc();
    TLabel* answer = TextOfLine(ctx, line);
    if (!answer) return;
    // Only the answer line whose name1 is volba0 counts as right.
    if (!uncovering::IsRightGuess(doc.GetAttr(line, "name1"))) {
        // Struck through in red; the other answers can still be tried.
        TFontStyles style = answer->Font.Style();
        style.StrikeOut = true;
        answer->Font.SetStyle(style);
        answer->Font.SetColor(kWrongAnswer);
        return;
    }
    const Game game = FindGame(ctx);
    // The game line's onclick in the document becomes panelon- followed by the current
    // photograph's name.
    if (game.Line >= 0)
        SetAttrValue(doc.TagLines[game.Line], "onclick", "panelon-" + Photos(ctx).Current());
    answer->Font.SetColor(kRightAnswer);
    const std::string hint = Utf8ToCp1250(kSolvedHint);
    if (game.Cover) {
        // The whole photograph shows, and clicks pass the cover to reach it.
        game.Cover->Enabled = false;
        // Clears the whole cover, including the strips at the right and bottom that no tile
        // covers.
        FillGrey(game.Cover->Canvas(), kSeeThroughGrey, 0, 0, game.Cover->Width,
                 game.Cover->Height);
        game.Cover->ShowHint = true;
        game.Cover->Hint = hint;
    }
    if (game.Photo) {
        game.Photo->ShowHint = true;
        game.Photo->Hint = hint;
        game.Photo->Cursor = TCursor::crHandPoint;
    }
}
