// Showing, hiding and raising objects chosen by name, and the Flash players chosen by name.
#include "commands/CommandFamilies.h"
#include "commands/PageObjects.h"
#include "document/AuthorWarnings.h"
#include "document/ValueSyntax.h"
#include "page/PlayerContext.h"
#include "shell/TForm1.h"
#include "ui/TFlashPlayer.h"

#include <optional>

namespace {

// Every match of every argument, in the order written: a later argument sees the effect of the
// earlier ones (a name given twice is toggled twice).
void ForEachArgumentMatch(const CommandRun& run, Visibility mode, bool toFront) {
    for (std::size_t k = 1; k < run.Fields.size(); ++k) {
        ForEachNamedArgument(run.Ctx, run.Line, run.Fields[k], [&](std::int32_t line) {
            TControl* object = SetVisibleByKind(run.Ctx, line, mode);
            if (object && toFront) object->BringToFront();
        });
    }
}

void Ukaz(CommandRun& run) {
    TLabel& label = *run.Ctx.Form().Label1;
    label.BringToFront();
    label.Visible = true;
}

void Onobr(CommandRun& run) {
    ForEachArgumentMatch(run, Visibility::Show, false);
}
void Offobr(CommandRun& run) {
    ForEachArgumentMatch(run, Visibility::Hide, false);
}
void Onoffobr(CommandRun& run) {
    ForEachArgumentMatch(run, Visibility::Toggle, false);
}
void Onoffobrtop(CommandRun& run) {
    ForEachArgumentMatch(run, Visibility::Toggle, true);
}
void Onobrtop(CommandRun& run) {
    ForEachArgumentMatch(run, Visibility::Show, true);
}

// The player of the first line named by field 1; nullptr when that line is not a Flash player.
TFlashPlayer* NamedPlayer(const CommandRun& run) {
    if (!run.Has(1)) return nullptr;
    return FlashOfLine(run.Ctx, FirstNamedArgument(run.Ctx, run.Line, run.Field(1)));
}

// A numeric argument; nothing when it is missing or not a number (which the author hears of).
std::optional<std::int32_t> Number(const CommandRun& run, std::size_t k) {
    if (!run.Has(k)) return std::nullopt;
    const auto number = ParseInteger(run.Field(k));
    if (!number)
        WarnAuthor(run.Ctx.Doc(), run.Line,
                   "command " + QuotedForAuthor(run.Field(0)) + ": " +
                       QuotedForAuthor(run.Field(k)) + " is not an integer");
    return number;
}

void Flashframe(CommandRun& run) {
    TFlashPlayer* player = NamedPlayer(run);
    const auto frame = Number(run, 2);
    if (player && frame) player->SetFrameNum(*frame);
}

void Flashplay(CommandRun& run) {
    TFlashPlayer* player = NamedPlayer(run);
    const auto frame = Number(run, 2);
    if (!player || !frame) return;
    player->SetFrameNum(*frame);
    player->Play();
}

void Changeflash(CommandRun& run) {
    TFlashPlayer* player = NamedPlayer(run);
    const auto left = Number(run, 2), top = Number(run, 3);
    const auto width = Number(run, 4), height = Number(run, 5);
    // A player is moved only as a whole: a partial rectangle is no position.
    if (!player || !left || !top || !width || !height) return;
    player->Left = *left;
    player->Top = *top;
    player->Width = *width;
    player->Height = *height;
}

constexpr CommandRow kRows[] = {
    {1, "ukaz", Ukaz},
    {37, "onoffobr", Onoffobr, ArgumentKind::ObjectNames},
    {38, "onoffobrtop", Onoffobrtop, ArgumentKind::ObjectNames},
    {40, "onobrtop", Onobrtop, ArgumentKind::ObjectNames},
    {47, "onobr", Onobr, ArgumentKind::ObjectNames},
    {48, "offobr", Offobr, ArgumentKind::ObjectNames},
    {49, "flashframe", Flashframe, ArgumentKind::ObjectName},
    {50, "flashplay", Flashplay, ArgumentKind::ObjectName},
    {51, "changeflash", Changeflash, ArgumentKind::ObjectName},
};

} // namespace

std::span<const CommandRow> DisplayCommandRows() {
    return kRows;
}
