/*
 * Runs the relation grid: cards are dropped into the 25 slots of a 5 by 5 grid, with each card's
 * state holding its slot number and each slot's state holding its card's class. ScoreRelations
 * scores the slot classes with grid::ScoreGrid, paints every border on "sraf" and writes the count
 * into "skore". A solution lays out one stored arrangement. A timer-driven search tries random
 * layouts and logs each one that reaches the best score so far. Lines caches the page's line
 * numbers, and Reset drops that cache.
 */
#include "exercises/grid/RelationGrid.h"

#include "commands/PageObjects.h"
#include "content/Tbuffik.h"
#include "document/SplitText.h"
#include "document/Taplikace.h"
#include "document/TitleNumbers.h"
#include "document/ValueSyntax.h"
#include "exercises/PlacementSupport.h"
#include "exercises/grid/GridScore.h"
#include "exercises/grid/SearchLog.h"
#include "page/PlayerContext.h"
#include "shell/TForm1.h"
#include "ui/Errors.h"
#include "ui/Random.h"

#include <QFile>

namespace {

// The cells of the grid on "sraf".
constexpr int kCellWidth = 80;
// Column borders lie at multiples of 80 and row borders at multiples of 79 on the hatching
// picture.
constexpr int kCellHeight = 79;
constexpr int kBorderPen = 4;
// A card in a slot stands this far in from the slot's corner.
constexpr int kCardInsetX = 4;
constexpr int kCardInsetY = 3;

// The relation lists, weakest first, and the colours of no relation and of each list.
constexpr const char* kRelationNames[] = {"vztahyzelene", "vztahyzlute", "vztahyhnede"};
// Indexed by relation 0..3, so a border with no relation is painted white.
constexpr TColor kRelationColours[] = {clWhite, 0x31C290, 0x17D4F7, 0x5C82C1};

// A line without state reads as an empty slot (0).
std::int32_t SlotState(PlayerContext& ctx, std::int32_t line) {
    const LineState* s = StateOf(ctx, line);
    return s ? s->Get(LineState::State) : 0;
}

void SetSlotState(PlayerContext& ctx, std::int32_t line, std::int32_t value) {
    if (LineState* s = StateOf(ctx, line)) s->Set(LineState::State, value);
}

void Place(PlayerContext& ctx, TImage* card, std::int32_t slot) {
    if (!card) return;
    // A slot pozice of (160, 79) puts the card at (164, 82).
    const NumberList at = Numbers(ctx, slot, "pozice");
    card->Left = Wrap32(Wide{at.values[0]} + kCardInsetX);
    card->Top = Wrap32(Wide{at.values[1]} + kCardInsetY);
}

// The border between two cells: white on the near side, the relation's colour on the far one.
void PaintBorder(TCanvas* canvas, QPoint whiteFrom, QPoint whiteTo, QPoint from, QPoint to,
                 int relation) {
    if (!canvas) return;
    // Both strokes use a clear brush, white first and the relation's colour second, so the colour
    // wins where they overlap.
    canvas->Pen = {clWhite, kBorderPen, TPenMode::pmCopy};
    canvas->Brush.Style = TBrushStyle::bsClear;
    canvas->MoveTo(whiteFrom.x(), whiteFrom.y());
    canvas->LineTo(whiteTo.x(), whiteTo.y());
    canvas->Pen.Color = kRelationColours[relation];
    canvas->MoveTo(from.x(), from.y());
    canvas->LineTo(to.x(), to.y());
}

void SetCaption(PlayerContext& ctx, std::int32_t line, const std::string& text) {
    if (auto* label = dynamic_cast<TLabel*>(VisualObjectOfLine(ctx, line))) label->SetCaption(text);
}

// Reads the log's lines (a last line without its line break counts too), appends one and writes
// them back without ever losing the earlier ones (ReplaceKeepingPrefix). Throws SibrenaError when
// the log cannot be read or written.
void AppendToLog(PlayerContext& ctx, const std::string& entry) {
    const std::string name = RelationGrid::kLogName;
    // fail always throws, so no step after a failed one runs.
    auto fail = [&](const char* what, const QString& reason) {
        throw SibrenaError("Soubor „" + name + "“ nelze " + what + ": " + reason.toStdString() +
                           "\nHledání nejlepšího rozložení se zastavilo.");
    };
    const auto path = ctx.Content().Resolver().Find(name);
    if (!path) fail("přečíst", "soubor neexistuje (no such file)");
    QFile in(QString::fromStdString(path->string()));
    if (!in.open(QIODevice::ReadOnly)) fail("přečíst", in.errorString());
    QByteArray text = in.readAll();
    if (in.error() != QFileDevice::NoError) fail("přečíst", in.errorString());
    in.close();

    // The old length is handed to ReplaceKeepingPrefix as the prefix to keep.
    const qint64 kept = text.size();
    // A last line without a break is closed first: "a" becomes "a\r\n" followed by the entry and
    // "\r\n".
    if (!text.isEmpty() && !text.endsWith('\n')) text += "\r\n";
    text += QByteArray::fromStdString(entry) + "\r\n";
    if (const QString reason = ReplaceKeepingPrefix(in.fileName(), text, kept); !reason.isEmpty())
        fail("zapsat", reason);
}

void Vyhodnocenistrednihra(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    ctx.Room<RelationGrid>().ScoreRelations(ctx);
}
void Resenistredni(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    ctx.Room<RelationGrid>().ShowRelationsSolution(ctx);
}
void Resenistredni2(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    // This only starts the search timer; each tick then runs one SearchStep.
    ctx.Form().SearchTimer.SetEnabled(true);
}

constexpr CommandRow kRows[] = {
    {16, "vyhodnocenistrednihra", Vyhodnocenistrednihra},
    {17, "resenistredni", Resenistredni},
    {18, "resenistredni2", Resenistredni2},
};

} // namespace

std::span<const LineNumberRule> RelationGrid::LineNumberRows() {
    // A card's class is what its slot takes; its release looks for a free slot.
    static constexpr LineNumberRule kRules[] = {{"stredni", 0, "onup", "vyhodnotstredni",
                                                 "the class of a relation grid card",
                                                 LineNumberRule::Slot::Drop}};
    return kRules;
}

std::span<const CommandRow> RelationGrid::CommandRows() {
    return kRows;
}

void RelationGrid::Reset(ResetPoint point) {
    // The cache is dropped at every reset; the scores are cleared only at start-up.
    lines_ = {};
    if (point == ResetPoint::StartUp) {
        GridScore = 0;
        BestScore = 0;
    }
}

void RelationGrid::Describe(PlayerContext& ctx, QJsonObject& out) const {
    out["GridScore"] = GridScore;
    out["BestScore"] = BestScore;
    out["searching"] = ctx.Form().SearchTimer.Enabled();
}

const RelationGrid::GridLines& RelationGrid::Lines(PlayerContext& ctx) {
    const std::int32_t page = ctx.Doc().CurrentPage;
    // Cached per page: the lookup runs again only when the current page changes or after a reset.
    if (lines_.Page == page) return lines_;
    lines_.Page = page;
    // Index n holds the first line named odpn or zdn; index 0 is left unused.
    for (int n = 1; n <= kSlots; ++n) {
        lines_.Slots[n] = FirstNamed(ctx, "odp" + std::to_string(n));
        lines_.Cards[n] = FirstNamed(ctx, "zd" + std::to_string(n));
    }
    lines_.Hatching = FirstNamed(ctx, "sraf");
    lines_.Score = FirstNamed(ctx, "skore");
    for (int k = 0; k < 3; ++k)
        lines_.Relations[k] = Attr(ctx, FirstNamed(ctx, kRelationNames[k]), "vztahy");
    return lines_;
}

std::int32_t RelationGrid::ClassOf(PlayerContext& ctx, std::int32_t card) const {
    return IntegerAttr(ctx, card, "stredni");
}

void RelationGrid::DropMiddleCourse(PlayerContext& ctx, std::int32_t line) {
    TImage* card = PictureOfLine(ctx, line);
    if (!card) return;
    LineState& state = *StateOf(ctx, line);
    // A card's state holds the slot it sits in (1..25, or 0 for none). That slot is emptied before
    // the card looks for a new one.
    if (const std::int32_t old = state.Get(LineState::State); old != 0) {
        SetSlotState(ctx, FirstNamed(ctx, "odp" + std::to_string(old)), 0);
        state.Set(LineState::State, 0);
    }
    const std::optional<SlotHit> slot = FreeSlotAt(ctx, CentreOf(*card));
    // With no free slot under its centre, the card stays where it was dropped with state 0, and no
    // slot claims it.
    if (!slot) return;
    // The card is placed before its class and the slot's number are read as numbers.
    Place(ctx, card, slot->Line);
    SetSlotState(ctx, slot->Line, ClassOf(ctx, line));
    state.Set(LineState::State, slot->Number(ctx));
}

void RelationGrid::ScoreRelations(PlayerContext& ctx) {
    const GridLines& grid = Lines(ctx);
    grid::SlotClasses classes{};
    // Slot n's class goes to index n - 1, as SlotClasses expects.
    for (int n = 1; n <= kSlots; ++n)
        classes[n - 1] = SlotState(ctx, grid.Slots[n]);
    const grid::Score score = grid::ScoreGrid(classes, grid.Relations);

    TImage* hatching = PictureOfLine(ctx, grid.Hatching);
    TCanvas* canvas = hatching ? &hatching->Canvas() : nullptr;
    for (int r = 1; r <= kSide; ++r) {
        for (int c = 1; c < kSide; ++c) {
            // The across border at row r, column c is a vertical stroke at x = 80c, from y = 79(r
            // - 1) + 1 to 79r - 1, with the white stroke at x - 1. For r = 1, c = 1 that is x = 80
            // from y = 1 to 78.
            const int x = kCellWidth * c, top = kCellHeight * (r - 1) + 1,
                      bottom = kCellHeight * r - 1;
            PaintBorder(canvas, {x - 1, top}, {x - 1, bottom}, {x, top}, {x, bottom},
                        score.Across[r - 1][c - 1]);
        }
    }
    for (int c = 1; c <= kSide; ++c) {
        for (int r = 1; r < kSide; ++r) {
            // The down border at column c, row r is a horizontal stroke at y = 79r, from x = 80(c
            // - 1) + 1 to 80c - 1. The white stroke here lies on the same line and is covered by
            // the colour.
            const int y = kCellHeight * r, left = kCellWidth * (c - 1) + 1,
                      right = kCellWidth * c - 1;
            PaintBorder(canvas, {left, y}, {right, y}, {left, y}, {right, y},
                        score.Down[c - 1][r - 1]);
        }
    }
    GridScore = score.Count;
    SetCaption(ctx, grid.Score, std::to_string(score.Count));
}

void RelationGrid::ShowRelationsSolution(PlayerContext& ctx) {
    // Without a "reseni" line on the page, nothing is changed.
    const std::int32_t stored = FirstNamed(ctx, "reseni");
    if (stored < 0) return;
    std::vector<std::string> solutions, items;
    // vztahy holds alternatives separated by ":". One is picked at random and split at "-" into
    // card numbers.
    SplitText(":", Attr(ctx, stored, "vztahy"), solutions);
    SplitText("-", solutions[RandomInt(static_cast<int>(solutions.size()))], items);

    const GridLines& grid = Lines(ctx);
    std::array<bool, kSlots + 1> placed{};
    for (int n = 1; n <= kSlots; ++n) {
        const std::int32_t slot = grid.Slots[n];
        // A missing item, one outside 1..25 or a card laid out already leaves the slot empty.
        const std::optional<std::int32_t> k =
            static_cast<std::size_t>(n) < items.size() ? ParseInteger(items[n]) : std::nullopt;
        if (!k || *k < 1 || *k > kSlots || placed[*k] || grid.Cards[*k] < 0) {
            SetSlotState(ctx, slot, 0);
            continue;
        }
        const std::int32_t card = grid.Cards[*k];
        // placed keeps a card number from being laid out twice. The card's state gets the slot
        // number and the slot's state gets the card's class.
        placed[*k] = true;
        SetSlotState(ctx, card, n);
        SetSlotState(ctx, slot, ClassOf(ctx, card));
        if (TImage* picture = PictureOfLine(ctx, card); picture && slot >= 0) {
            Place(ctx, picture, slot);
            picture->BringToFront();
        }
    }
    // Every card left out of the chosen arrangement goes back to its pozice with state 0.
    for (int k = 1; k <= kSlots; ++k) {
        const std::int32_t card = grid.Cards[k];
        if (placed[k] || card < 0) continue;
        if (TImage* picture = PictureOfLine(ctx, card)) {
            const NumberList home = Numbers(ctx, card, "pozice");
            picture->Left = home.values[0];
            picture->Top = home.values[1];
            picture->BringToFront();
        }
        SetSlotState(ctx, card, 0);
    }
    ScoreRelations(ctx);
}

namespace {
void Timer5Timer(PlayerContext& ctx, TObject*) {
    ctx.Room<RelationGrid>().SearchStep(ctx);
}
constexpr HandlerRow kHandlerRows[] = {{.Name = "Timer5Timer", .Notify = Timer5Timer}};
} // namespace

std::span<const HandlerRow> RelationGrid::HandlerRows() {
    return kHandlerRows;
}

void RelationGrid::SearchStep(PlayerContext& ctx) {
    TTimer& search = ctx.Form().SearchTimer;
    // The timer is off while a trial runs. If the trial throws, as AppendToLog does when the log
    // fails, the re-enable is skipped and the search stays stopped.
    search.SetEnabled(false);
    SearchBestArrangement(ctx);
    search.SetEnabled(true);
}

void RelationGrid::SearchBestArrangement(PlayerContext& ctx) {
    // The first trial of a run logs only a layout of 26 points or more.
    BestScore = std::max(BestScore, 26);
    Randomize();
    std::array<int, kSlots + 1> order{};
    std::array<bool, kSlots + 1> drawn{};
    // A number already drawn is drawn again, so order[1..25] ends up as a permutation of 1..25.
    for (int n = 1; n <= kSlots; ++n) {
        int k;
        do {
            k = RandomInt(kSlots) + 1;
        } while (drawn[k]);
        drawn[k] = true;
        order[n] = k;
    }

    const GridLines& grid = Lines(ctx);
    std::string layout;
    // Slot n gets card order[n]. The layout text lists the card numbers in slot order, each
    // followed by "-", and includes cards that are missing from the page.
    for (int n = 1; n <= kSlots; ++n) {
        const std::int32_t card = grid.Cards[order[n]];
        layout += std::to_string(order[n]) + "-";
        if (card < 0) continue;
        SetSlotState(ctx, card, n);
        SetSlotState(ctx, grid.Slots[n], ClassOf(ctx, card));
    }
    ctx.Form().Edit1->Text = layout;

    ScoreRelations(ctx);
    // A tie is logged too: with BestScore at 26, a trial scoring 26 is appended and the bar stays
    // at 26, while a trial scoring 25 is not logged.
    if (GridScore < BestScore) return;
    // The best score rises only with a layout that made it into the log.
    AppendToLog(ctx, "bodu:" + std::to_string(GridScore) + ":  " + layout);
    BestScore = GridScore;
}
