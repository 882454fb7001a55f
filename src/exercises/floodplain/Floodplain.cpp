#include "exercises/floodplain/Floodplain.h"

#include "commands/PageObjects.h"
#include "document/Taplikace.h"
#include "document/TitleNumbers.h"
#include "document/ValueSyntax.h"
#include "exercises/PlacementSupport.h"
#include "exercises/animation/ReturnAnimation.h"
#include "exercises/floodplain/FloodplainProbes.h"
#include "page/PlayerContext.h"
#include "shell/TForm1.h"

#include <vector>

namespace {

// Marks: a line this far above the bottom edge of the picture.
constexpr int kSpecimenMarkRise = 6;
constexpr int kItemMarkRise = 3;

constexpr const char* kSpecimenTag = "<zastupcepatra";
constexpr const char* kItemTag = "<zastupcepresun";
constexpr const char* kSlotPrefix = "odp";

void MarkLine(TImage& picture, int rise, bool right) {
    DrawMarkLine(picture, Wrap32(Wide{picture.Height} - rise), right ? kRightGreen : clRed);
}

// The palette thumbnail of a specimen: the picture whose name1 is the specimen's id without its
// one-character prefix.
void HideThumbnail(PlayerContext& ctx, std::int32_t specimen) {
    const std::string id = Attr(ctx, specimen, "name1");
    if (id.empty()) return;
    SetVisible(PictureOfLine(ctx, FirstWithSecondName(ctx, id.substr(1))), false);
}

// The floodplain verdict of a specimen on the key, with the reference points of its spravne.
bool ProbesMatch(const TImage& specimen, const TImage* key, const NumberList& references) {
    std::vector<TColor> atProbes, atReferences;
    for (const QPoint& p :
         floodplain::Probes({specimen.Left, specimen.Top}, specimen.Width, specimen.Height))
        atProbes.push_back(ColourAt(key, p.x(), p.y()));
    for (const QPoint& p : floodplain::ReferencePoints(references))
        atReferences.push_back(ColourAt(key, p.x(), p.y()));
    return floodplain::ProbesMatch(atProbes, atReferences);
}

const TImage* FloodplainKey(PlayerContext& ctx) {
    return PictureOfLine(ctx, FirstWithSecondName(ctx, "spravnevrstva1"));
}

std::int32_t SlotLine(PlayerContext& ctx, std::int32_t number) {
    return FirstNamed(ctx, kSlotPrefix + std::to_string(number));
}

// An item is right when the slot it sits in is one of its acceptable slots.
bool ItemIsRight(PlayerContext& ctx, std::int32_t item) {
    return ListHolds(Numbers(ctx, item, "spravne"), StateOf(ctx, item)->Get(LineState::State));
}

// Starts the return animation when anything has to move; the table is emptied either way.
void StartReturn(PlayerContext& ctx, std::vector<MoveEntry> moves) {
    ReturnAnimation& animation = ctx.Room<ReturnAnimation>();
    if (moves.empty()) {
        animation.MoveTable.clear();
        return;
    }
    animation.Start(ctx, std::move(moves), ReturnTick::Timerluz);
}

// Once moved, a picture waits for the end of the animation to get its press handler.
void DetachForReturn(TImage& picture) {
    picture.BringToFront();
    picture.OnMouseMove.Clear();
    picture.OnMouseDown.Clear();
    picture.OnClick.Clear();
}

MoveEntry MoveTo(PlayerContext& ctx, const TImage& picture, std::int32_t line, Wide left,
                 Wide top) {
    return {Wrap32(left - picture.Left), Wrap32(top - picture.Top), picture.Left, picture.Top,
            StateOf(ctx, line)->Get(LineState::ObjectIndex)};
}

void Vyhodnotluz(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    ctx.Room<Floodplain>().EvaluateFloodplain(ctx);
}
void Spravneluz(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    ctx.Room<Floodplain>().ShowFloodplainSolution(ctx);
}
void Vyhodnotluzspr2(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    ctx.Room<Floodplain>().EvaluateFloodplainSlots(ctx);
}
void Spravneluz2(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    ctx.Room<Floodplain>().ShowFloodplainSlotsSolution(ctx);
}

constexpr CommandRow kRows[] = {
    {8, "spravneluz", Spravneluz},
    {9, "spravneluz2", Spravneluz2},
    {11, "vyhodnotluz", Vyhodnotluz},
    {12, "vyhodnotluzspr2", Vyhodnotluzspr2},
};

} // namespace

std::span<const LineNumberRule> Floodplain::LineNumberRows() {
    // An item's name1 is the number its slot takes; its release looks for a free slot.
    static constexpr LineNumberRule kRules[] = {{"name1", 0, "name2", "luzn2",
                                                 "the number of a floodplain item",
                                                 LineNumberRule::Slot::Drop}};
    return kRules;
}

std::span<const CommandRow> Floodplain::CommandRows() {
    return kRows;
}

void Floodplain::Reset(ResetPoint) {}

void Floodplain::Describe(PlayerContext& ctx, QJsonObject& out) const {
    QJsonObject items, slots;
    const LineSpan page = CurrentPageLines(ctx);
    for (std::int32_t n = page.First; n <= page.Last; ++n) {
        const std::int32_t state = StateOf(ctx, n)->Get(LineState::State);
        if (HasTag(ctx, n, kItemTag)) {
            items[QString::fromStdString(Attr(ctx, n, "name1"))] = state;
        } else if (const std::string name = Attr(ctx, n, "name"); name.starts_with(kSlotPrefix)) {
            slots[QString::fromStdString(name)] = state;
        }
    }
    out["items"] = items;
    out["slots"] = slots;
}

void Floodplain::EvaluateFloodplain(PlayerContext& ctx) {
    const TImage* key = FloodplainKey(ctx);
    if (!key) return;
    ForEachPictureWithTag(ctx, kSpecimenTag, [&](std::int32_t n, TImage& specimen) {
        HideThumbnail(ctx, n);
        const bool right = ProbesMatch(specimen, key, Numbers(ctx, n, "spravne"));
        specimen.Visible = true;
        if (right) LockAsAnswered(ctx, specimen);
        MarkLine(specimen, kSpecimenMarkRise, right);
    });
}

void Floodplain::ShowFloodplainSolution(PlayerContext& ctx) {
    const TImage* key = FloodplainKey(ctx);
    std::vector<MoveEntry> moves;
    QPoint origin(0, 0); // a page without a forest picture counts from the page's corner
    const LineSpan page = CurrentPageLines(ctx);
    for (std::int32_t n = page.First; n <= page.Last; ++n) {
        if (HasTag(ctx, n, "<patropicture")) {
            if (const TImage* forest = PictureOfLine(ctx, n)) origin = {forest->Left, forest->Top};
            continue;
        }
        if (!key || !HasTag(ctx, n, kSpecimenTag)) continue;
        TImage* specimen = PictureOfLine(ctx, n);
        if (!specimen) continue;
        HideThumbnail(ctx, n);
        const NumberList references = Numbers(ctx, n, "spravne");
        const bool right = ProbesMatch(*specimen, key, references);
        specimen->Enabled = true;
        specimen->Visible = true;
        specimen->BringToFront();
        // Without a reference point there is no place to go to.
        if (right || std::min(references.count, NumberList::kMaxValues) < 2) continue;
        const Wide left = Wide{origin.x()} + references.values[0] - specimen->Width / 2;
        const Wide top = Wide{origin.y()} + references.values[1] - specimen->Height / 2;
        moves.push_back(MoveTo(ctx, *specimen, n, left, top));
        DetachForReturn(*specimen);
    }
    StartReturn(ctx, std::move(moves));
}

void Floodplain::EvaluateFloodplainSlots(PlayerContext& ctx) {
    ForEachPictureWithTag(ctx, kItemTag, [&](std::int32_t n, TImage& item) {
        const bool right = ItemIsRight(ctx, n);
        item.Visible = true;
        if (right) LockAsAnswered(ctx, item);
        MarkLine(item, kItemMarkRise, right);
    });
}

void Floodplain::DropFloodplainSlot(PlayerContext& ctx, std::int32_t line) {
    TImage* item = PictureOfLine(ctx, line);
    if (!item) return;
    LineState& state = *StateOf(ctx, line);

    // The item leaves its slot. The slot is freed only when it holds this item: an item that
    // was not acceptable there never took it, and another item may be sitting in it. An item
    // whose name1 is not a number can never have taken a slot.
    if (const std::int32_t old = state.Get(LineState::State); old != 0) {
        const std::optional<std::int32_t> number = ParseInteger(Attr(ctx, line, "name1"));
        if (LineState* slot = StateOf(ctx, SlotLine(ctx, old));
            slot && number && slot->Get(LineState::State) == *number)
            slot->Set(LineState::State, 0);
        state.Set(LineState::State, 0);
    }

    const std::optional<SlotHit> slot = FreeSlotAt(ctx, CentreOf(*item));
    if (!slot) return;
    // The item snaps into the slot first; name1 is read as a number only when the slot accepts
    // it, so a malformed name1 is reported there and nowhere else.
    item->Left = slot->Corner.x();
    item->Top = slot->Corner.y();
    const std::int32_t number = slot->Number(ctx);
    if (ListHolds(Numbers(ctx, line, "spravne"), number))
        StateOf(ctx, slot->Line)->Set(LineState::State, IntegerAttr(ctx, line, "name1"));
    state.Set(LineState::State, number);
}

void Floodplain::ShowFloodplainSlotsSolution(PlayerContext& ctx) {
    std::vector<MoveEntry> moves;
    ForEachPictureWithTag(ctx, kItemTag, [&](std::int32_t n, TImage& item) {
        const bool right = ItemIsRight(ctx, n);
        item.Visible = true;
        item.Enabled = true;
        item.BringToFront();
        if (right) return;

        // Home, unless one of the acceptable slots is still free.
        NumberList target = Numbers(ctx, n, "pozice");
        const NumberList acceptable = Numbers(ctx, n, "spravne");
        for (int k = 0; k < std::min(acceptable.count, NumberList::kMaxValues); ++k) {
            const std::int32_t slotLine = SlotLine(ctx, acceptable.values[k]);
            LineState* slot = StateOf(ctx, slotLine);
            if (!slot || slot->Get(LineState::State) != 0) continue;
            slot->Set(LineState::State, IntegerAttr(ctx, n, "name1"));
            StateOf(ctx, n)->Set(LineState::State, acceptable.values[k]);
            target = Numbers(ctx, slotLine, "pozice");
            break;
        }
        moves.push_back(MoveTo(ctx, item, n, target.values[0], target.values[1]));
        DetachForReturn(item);
    });
    StartReturn(ctx, std::move(moves));
}
