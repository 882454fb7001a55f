/*
 * Slides the pictures in MoveTable from their start positions along their deltas, driven by the
 * form's AnimationTimer. Start stores the table and resets the timer's Tag, which holds the
 * progress, to 0. Each Tick adds 4 to the progress, places every picture at its start plus the
 * rounded share of its delta, and at 1000 locks the pictures and stops the timer. The three
 * handlers differ only in the tick kind they pass. Timerles2 also shows each picture and raises
 * those on the visible view's layer.
 */
#include "exercises/animation/ReturnAnimation.h"

#include "commands/HandlerTable.h"
#include "commands/PageObjects.h"
#include "document/LineState.h"
#include "document/TitleNumbers.h"
#include "exercises/views/CloseUpViews.h"
#include "page/PlayerContext.h"
#include "page/Tstrana.h"
#include "shell/TForm1.h"

#include <QJsonArray>

namespace {

// The animation's progress runs from 0 to 1000 in steps of 4: 250 ticks.
constexpr int kProgressEnd = 1000;
constexpr int kProgressStep = 4;
// The first tick comes after 20 ms and every later one after 25 ms, so 250 ticks take about 20 +
// 249 × 25 = 6245 ms.
constexpr int kFirstTickMs = 20;
constexpr int kTickMs = 25;

// round(progress / 1000 * delta), halves to even, computed exactly in integers.
std::int32_t ScaledDelta(std::int32_t delta, int progress) {
    // The 64-bit product cannot overflow, because a 32-bit delta times 1000 fits.
    const std::int64_t n = static_cast<std::int64_t>(delta) * progress;
    std::int64_t q = n / kProgressEnd;
    std::int64_t r = n % kProgressEnd;
    // Turns C++'s truncating division into floor division: delta -3 at progress 500 gives n -1500,
    // q -1 and r -500, which become q -2 and r 500.
    if (r < 0) {
        q -= 1;
        r += kProgressEnd;
    }
    // Rounds half to even: 1.5 (delta 3, progress 500, q 1) rounds up to 2, and -1.5 stays at -2.
    if (2 * r > kProgressEnd || (2 * r == kProgressEnd && q % 2 != 0)) q += 1;
    return static_cast<std::int32_t>(q);
}

// The timer's handlers, one per kind of tick.
void Timerles(PlayerContext& ctx, TObject*) {
    ctx.Room<ReturnAnimation>().Tick(ctx, ReturnTick::Timerles);
}
void Timerles2(PlayerContext& ctx, TObject*) {
    ctx.Room<ReturnAnimation>().Tick(ctx, ReturnTick::Timerles2);
}
void Timerluz(PlayerContext& ctx, TObject*) {
    ctx.Room<ReturnAnimation>().Tick(ctx, ReturnTick::Timerluz);
}

constexpr HandlerRow kHandlerRows[] = {
    {.Name = "Timerles", .Notify = Timerles},
    {.Name = "Timerles2", .Notify = Timerles2},
    {.Name = "Timerluz", .Notify = Timerluz},
};

// Timerluz, and any value outside the enum, falls through to the last return, so every path gets a
// handler.
TNotifyEvent TickHandler(PlayerContext& ctx, ReturnTick tick) {
    switch (tick) {
    case ReturnTick::Timerles:
        return NotifyHandler(ctx, "Timerles");
    case ReturnTick::Timerles2:
        return NotifyHandler(ctx, "Timerles2");
    case ReturnTick::Timerluz:
        break;
    }
    return NotifyHandler(ctx, "Timerluz");
}

// At the end a moved picture stops being draggable: a press runs its commands (or, for the
// two-view forest, opens the magnifier).
void Lock(PlayerContext& ctx, TImage& picture, ReturnTick tick) {
    picture.OnMouseMove = {};
    picture.OnClick = {};
    if (tick == ReturnTick::Timerles2) {
        picture.OnMouseUp = {};
        picture.OnMouseDown = CloseUpViews::MagnifierPress(ctx);
    } else {
        picture.OnMouseDown = MouseHandler(ctx, "vyhodnotOnDown");
    }
}

} // namespace

std::span<const HandlerRow> ReturnAnimation::HandlerRows() {
    return kHandlerRows;
}

void ReturnAnimation::Reset(ResetPoint) {
    // The pictures a table points at are freed with the page.
    MoveTable.clear();
}

void ReturnAnimation::Describe(PlayerContext&, QJsonObject& out) const {
    QJsonArray moves;
    for (const MoveEntry& m : MoveTable) {
        moves.append(QJsonObject{{"dx", m.Dx},
                                 {"dy", m.Dy},
                                 {"startLeft", m.StartLeft},
                                 {"startTop", m.StartTop},
                                 {"image", m.ImageIndex}});
    }
    out["MoveTable"] = moves;
}

void ReturnAnimation::Start(PlayerContext& ctx, std::vector<MoveEntry> moves, ReturnTick tick) {
    MoveTable = std::move(moves);
    TTimer& timer = ctx.Form().AnimationTimer;
    timer.SetInterval(kFirstTickMs);
    timer.SetOnTimer(TickHandler(ctx, tick));
    // Restarting sets the progress back to 0, so a Start during a running animation begins again
    // from the new table's start positions.
    timer.Tag = 0;
    timer.SetEnabled(true);
}

void ReturnAnimation::Tick(PlayerContext& ctx, ReturnTick tick) {
    TTimer& timer = ctx.Form().AnimationTimer;
    timer.SetInterval(kTickMs);
    timer.Tag += kProgressStep;
    const int progress = std::min(timer.Tag, kProgressEnd);
    // Progress reaches 1000 on the 250th tick, which is the only tick that locks the pictures.
    const bool last = timer.Tag >= kProgressEnd;
    const TImage* view = PictureOfLine(ctx, FirstWithSecondName(ctx, "vrstva1"));
    // The view counts as 1 only while a picture with second name vrstva1 exists and is visible;
    // otherwise it is 2.
    const int shownView = view && view->Visible ? 1 : 2;

    for (const MoveEntry& m : MoveTable) {
        TImage* picture = ctx.Page().Image(m.ImageIndex);
        if (!picture) continue;
        // Dx 101 from StartLeft 10 at progress 500 adds 50 (50.5 rounded to even), giving Left 60.
        picture->Left = Wrap32(Wide{ScaledDelta(m.Dx, progress)} + m.StartLeft);
        picture->Top = Wrap32(Wide{ScaledDelta(m.Dy, progress)} + m.StartTop);
        if (tick == ReturnTick::Timerles2) {
            picture->Visible = true;
            const LineState* state = StateOf(ctx, picture->Tag);
            if (state && state->Get(LineState::Layer) == shownView) picture->BringToFront();
        }
        if (last) Lock(ctx, *picture, tick);
    }
    // The timer stops only after every picture has been locked, in the same tick.
    if (last) timer.SetEnabled(false);
}
