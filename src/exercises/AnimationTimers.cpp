// Timer-driven animations and the hidden media buttons.
#include "document/Taplikace.h"
#include "exercises/animation/ReturnAnimation.h"
#include "exercises/grid/RelationGrid.h"
#include "page/Tstrana.h"
#include "shell/TForm1.h"

#include <span>
#include <string_view>

// The timer handlers are doors to the exercises that own them.
void TForm1::Timerluz(TObject*) {
    Room<ReturnAnimation>().Tick(ReturnTick::Timerluz);
}
void TForm1::Timerles(TObject*) {
    Room<ReturnAnimation>().Tick(ReturnTick::Timerles);
}
void TForm1::Timerles2(TObject*) {
    Room<ReturnAnimation>().Tick(ReturnTick::Timerles2);
}
void TForm1::Timer5Timer(TObject*) {
    Room<RelationGrid>().SearchStep();
}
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
void CheckFlashButtons(TForm1& form, std::span<const ButtonThreshold> buttons) {
    form.FlashTimer.SetEnabled(false);
    const TFlashPlayer* player = form.Strana->FlashPlayer(0);
    // Without a movie there is nothing to follow; the checks end.
    if (!player) return;
    const int frame = player->CurrentFrame();
    const Taplikace& doc = *form.Aplikace;
    const std::int32_t page = doc.CurrentPage;
    if (page >= 1 && page <= doc.PageCount() && page <= Taplikace::kMaxPages) {
        const PageBounds bounds = doc.PageRange[page];
        const auto lineCount = static_cast<std::int32_t>(doc.LineStates.size());
        // The page's own lines, without its <page and </page lines.
        for (std::int32_t line = bounds.First + 1; line < bounds.Last && line < lineCount; ++line) {
            if (doc.GetAttr(line, "name1") != "tlacitko") continue;
            TLabel* label = form.Strana->Label(doc.LineStates[line].Get(LineState::ObjectIndex));
            if (!label || label->Tag != line) continue;
            const std::string name = doc.GetAttr(line, "name");
            bool visible = false;
            for (const ButtonThreshold& b : buttons) {
                if (b.Name == name) visible = frame > b.AboveFrame;
            }
            label->Visible = visible;
        }
    }
    form.FlashTimer.SetEnabled(true);
}

} // namespace

void TForm1::animace1(TObject*) {
    CheckFlashButtons(*this, kAnimace1Buttons);
}

void TForm1::Animace2(TObject*) {
    CheckFlashButtons(*this, kAnimace2Buttons);
}

// Shows the Flash player a <flash line asked to show a moment after the page build.
void TForm1::Timer3Wait(TObject*) {
    FlashTimer.SetEnabled(false);
    if (TFlashPlayer* player = Strana->FlashPlayer(FlashTimer.Tag)) player->Visible = true;
}

// The hidden media buttons act on the page's first Flash player.
void TForm1::Button1Click(TObject*) {
    if (TFlashPlayer* player = Strana->FlashPlayer(0)) {
        player->SetFrameNum(301);
        player->Play();
    }
}

void TForm1::Button1MouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    if (TFlashPlayer* player = Strana->FlashPlayer(0)) {
        player->Stop();
        Button2->Caption = std::to_string(player->FlashVersion());
    }
}

void TForm1::Button2Click(TObject*) {}

void TForm1::Button2MouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    if (TFlashPlayer* player = Strana->FlashPlayer(0)) player->Play();
}
