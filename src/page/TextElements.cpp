// Text labels, justified labels, Flash players, panels and start commands.
#include "commands/HandlerTable.h"
#include "commands/RunCommand.h"
#include "document/AuthorWarnings.h"
#include "document/Taplikace.h"
#include "document/ValueSyntax.h"
#include "page/BindEvents.h"
#include "page/ElementBuilders.h"
#include "page/PlayerContext.h"
#include "page/TextLayout.h"
#include "page/Tstrana.h"
#include "shell/AppDir.h"
#include "shell/TForm1.h"
#include "ui/PictureLimit.h"

namespace {

// FlashTimer settings made by a Flash line's "timer" attribute.
struct FlashTimerRow {
    // The exact value of the timer attribute that selects this row.
    const char* value;
    int interval;
    // A name that NotifyHandler turns into the timer's OnTimer event.
    const char* handler;
    // When set, FlashTimer.Tag receives the new player's index in Tstrana::FlashPlayers.
    bool tagIsPlayer;
};
// Matching is exact and case-sensitive. A value in no row leaves FlashTimer as it is, and ShowPage
// disabled it before the build.
constexpr FlashTimerRow kFlashTimers[] = {
    {"animace1", 500, "animace1", false},
    {"animace2", 750, "Animace2", false},
    {"wait", 25, "Timer3Wait", true},
};

// Creates the line's label of either kind and records it in the line's state.
template <class Label>
Label& NewLabel(BuildLine& line, int (Tstrana::*create)(),
                std::vector<std::unique_ptr<Label>> Tstrana::*array, std::int32_t kind) {
    Tstrana& page = line.Page();
    // create appends to the same array that array points to, so the returned index reads back the
    // new object.
    const int index = (page.*create)();
    Label& label = *(page.*array)[index];
    // Index and kind in the line's state tie this definition line to the object it built.
    line.State().Set(LineState::ObjectIndex, index);
    line.State().Set(LineState::Kind, kind);
    // Tag holds the definition line number, as every Tstrana object does.
    label.Tag = line.n;
    label.BringToFront();
    return label;
}

} // namespace

void BuildText(BuildLine& line) {
    TLabel& label = NewLabel(line, &Tstrana::CreateLabel, &Tstrana::Labels, LineState::KindLabel);
    LayoutText(line.ctx, label, line.n);
    BindEvents(line.ctx, label, line.n);
    // The label becomes a child of the line's parent only after layout and events, and
    // MoveIntoNamedPanel may then move it into a panel.
    label.SetParent(&line.parent);
    MoveIntoNamedPanel(line, label);
    ApplyPromena(line);
    // Labels are created hidden, so only this step shows one.
    if (VisibleUnlessNo(line)) label.Visible = true;
}

void BuildJustifiedText(BuildLine& line) {
    TJstLabel& label = NewLabel(line, &Tstrana::CreateJustifiedLabel, &Tstrana::JustifiedLabels,
                                LineState::KindJustifiedLabel);
    LayoutJustifiedText(line.ctx, label, line.n);
    BindEvents(line.ctx, label, line.n);
    label.SetParent(&line.parent);
    if (VisibleUnlessNo(line)) label.Visible = true;
}

void BuildFlash(BuildLine& line) {
    Tstrana& page = line.Page();
    TForm1& form = line.Form();
    // The player draws its frames into a picture of its size.
    const NumberList v = line.Numbers("velikost");
    // The size is checked before the player is appended to the page's arrays.
    RequirePictureSize(v.values[0], v.values[1]);
    const int index = page.CreateFlashPlayer();
    TFlashPlayer& player = *page.FlashPlayers[index];
    line.State().Set(LineState::ObjectIndex, index);
    player.Tag = line.n;
    const NumberList p = line.Numbers("pozice");
    // The position comes from pozice and the size from velikost, the same size as the picture
    // checked above.
    player.SetBounds(p.values[0], p.values[1], v.values[0], v.values[1]);
    player.SetMovie(AppDir + line.Attr("src"));
    // The player shows nothing in place of a movie it cannot read.
    if (line.Given("src") && player.FrameCount() == 0)
        WarnAuthor(line.doc, line.n,
                   "movie " + QuotedForAuthor(line.Attr("src")) +
                       " is missing or no Flash movie; nothing plays");
    if (line.Given("frame")) player.SetFrameNum(RequiredInteger(line.Attr("frame")));
    if (VisibleUnlessNo(line)) {
        player.Visible = true;
        player.BringToFront();
    }
    const std::string timer = line.Attr("timer");
    // Example: timer="wait" sets the interval to 25, the handler to Timer3Wait and Tag to this
    // player's index, then enables the timer. The form has one FlashTimer, so a later Flash line
    // with a timer replaces these settings.
    for (const FlashTimerRow& row : kFlashTimers) {
        if (timer != row.value) continue;
        form.FlashTimer.SetInterval(row.interval);
        form.FlashTimer.SetOnTimer(NotifyHandler(line.ctx, row.handler));
        if (row.tagIsPlayer) form.FlashTimer.Tag = index;
        form.FlashTimer.SetEnabled(true);
    }
    // Only the exact value "yes" starts playback.
    if (line.Attr("play") == "yes") player.Play();
}

void BuildPanel(BuildLine& line) {
    Tstrana& page = line.Page();
    const int index = page.CreatePanel();
    TPanel& panel = *page.Panels[index];
    line.State().Set(LineState::ObjectIndex, index);
    line.State().Set(LineState::Kind, LineState::KindPanel);
    panel.Tag = line.n;
    panel.BringToFront();
    const NumberList p = line.Numbers("pozice");
    const NumberList v = line.Numbers("velikost");
    panel.SetBounds(p.values[0], p.values[1], v.values[0], v.values[1]);
    // The panel keeps its default color unless the attribute is given; ColorOr receives clBtnFace
    // as its fallback.
    if (line.Given("color")) panel.Color = ColorOr(line.Attr("color"), clBtnFace);
    BindEvents(line.ctx, panel, line.n);
    // A panel shows only with visible="yes", unlike labels and players, which go through
    // VisibleUnlessNo.
    if (line.Attr("visible") == "yes") panel.Visible = true;
}

void BuildStartCommand(BuildLine& line) {
    // The command runs during the build, in line order with the elements built around it.
    RunCommand(line.ctx, line.Attr("prikaz"), -1);
}
