// The Flash button timing: labels that show once the page's movie has passed given frames, the
// delayed showing of a movie, and the hidden media buttons.
#include "commands/HandlerTable.h"
#include "document/Taplikace.h"
#include "page/PlayerContext.h"
#include "page/Tstrana.h"
#include "shell/TForm1.h"
#include "ui/TFlashPlayer.h"

#include <span>
#include <string_view>

namespace {

// Button labels (second name "tlacitko") show once the page's first Flash movie has passed the
// frame given for their name.
struct ButtonThreshold {
    std::string_view Name;
    int AboveFrame;
};
constexpr ButtonThreshold kAnimace1Buttons[] = {
    {"1", 402}, {"2", 58}, {"3", 112}, {"4", 358}, {"5", 458},
};
constexpr ButtonThreshold kAnimace2Buttons[] = {
    {"8", 97},
};

// One check of the button labels; the timer is off while it runs, so checks never overlap.
void CheckFlashButtons(PlayerContext& ctx, std::span<const ButtonThreshold> buttons) {
    TTimer& timer = ctx.Form().FlashTimer;
    timer.SetEnabled(false);
    const TFlashPlayer* player = ctx.Page().FlashPlayer(0);
    // Without a movie there is nothing to follow; the checks end.
    if (!player) return;
    const int frame = player->CurrentFrame();
    const Taplikace& doc = ctx.Doc();
    const std::int32_t page = doc.CurrentPage;
    if (page >= 1 && page <= doc.PageCount() && page <= Taplikace::kMaxPages) {
        const PageBounds bounds = doc.PageRange[page];
        const auto lineCount = static_cast<std::int32_t>(doc.LineStates.size());
        // The page's own lines, without its <page and </page lines.
        for (std::int32_t line = bounds.First + 1; line < bounds.Last && line < lineCount; ++line) {
            if (doc.GetAttr(line, "name1") != "tlacitko") continue;
            TLabel* label = ctx.Page().Label(doc.LineStates[line].Get(LineState::ObjectIndex));
            if (!label || label->Tag != line) continue;
            const std::string name = doc.GetAttr(line, "name");
            bool visible = false;
            for (const ButtonThreshold& b : buttons) {
                if (b.Name == name) visible = frame > b.AboveFrame;
            }
            label->Visible = visible;
        }
    }
    timer.SetEnabled(true);
}

void animace1(PlayerContext& ctx, TObject*) {
    CheckFlashButtons(ctx, kAnimace1Buttons);
}

void Animace2(PlayerContext& ctx, TObject*) {
    CheckFlashButtons(ctx, kAnimace2Buttons);
}

// Shows the Flash player a <flash line asked to show a moment after the page build.
void Timer3Wait(PlayerContext& ctx, TObject*) {
    TTimer& timer = ctx.Form().FlashTimer;
    timer.SetEnabled(false);
    if (TFlashPlayer* player = ctx.Page().FlashPlayer(timer.Tag)) player->Visible = true;
}

// The hidden media buttons act on the page's first Flash player.
void Button1Click(PlayerContext& ctx, TObject*) {
    if (TFlashPlayer* player = ctx.Page().FlashPlayer(0)) {
        player->SetFrameNum(301);
        player->Play();
    }
}

void Button1MouseDown(PlayerContext& ctx, TObject*, TMouseButton, TShiftState, int, int) {
    if (TFlashPlayer* player = ctx.Page().FlashPlayer(0)) {
        player->Stop();
        ctx.Form().Button2->Caption = std::to_string(player->FlashVersion());
    }
}

void Button2Click(PlayerContext&, TObject*) {}

void Button2MouseDown(PlayerContext& ctx, TObject*, TMouseButton, TShiftState, int, int) {
    if (TFlashPlayer* player = ctx.Page().FlashPlayer(0)) player->Play();
}

constexpr HandlerRow kRows[] = {
    {.Name = "animace1", .Notify = animace1},
    {.Name = "Animace2", .Notify = Animace2},
    {.Name = "Timer3Wait", .Notify = Timer3Wait},
    {.Name = "Button1Click", .Notify = Button1Click},
    {.Name = "Button1MouseDown", .Mouse = Button1MouseDown},
    {.Name = "Button2Click", .Notify = Button2Click},
    {.Name = "Button2MouseDown", .Mouse = Button2MouseDown},
};

} // namespace

std::span<const HandlerRow> FlashButtonRows() {
    return kRows;
}
