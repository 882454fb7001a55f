// Families of objects named by a fixed prefix and a number: gif1..gif10, text1..text10, the
// gallery stit1..stit8 with its captions stitek1..stitek7, d1..d7, the fill series stud0..stud9
// with its counter on studna, and the two layers vrstva1/vrstva2 with lupa1/lupa2.
#include "commands/CommandFamilies.h"
#include "commands/PageObjects.h"
#include "document/Taplikace.h"
#include "page/FindObject.h"
#include "page/PlayerContext.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"

#include <algorithm>

namespace {

std::string Member(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

// The picture of the first line named x, and of the first line with second name x.
TImage* NamedPicture(const PlayerContext& ctx, std::string_view name) {
    return PictureOfLine(ctx, FirstNamed(ctx, name));
}
TImage* PictureWithSecondName(const PlayerContext& ctx, std::string_view name) {
    return PictureOfLine(ctx, FirstWithSecondName(ctx, name));
}

void ShowInFront(TControl* control) {
    if (!control) return;
    control->Visible = true;
    control->BringToFront();
}

void Onoffgif(CommandRun& run) {
    std::string collected;
    for (std::size_t k = 1; k < run.Fields.size(); ++k) {
        collected += ' ' + NameFragment("name", run.Fields[k]);
        ForEachNamedArgument(run.Ctx, run.Line, run.Fields[k], [&run](std::int32_t line) {
            SetVisibleByKind(run.Ctx, line, Visibility::Toggle);
        });
    }
    // The names given are exempt, compared as written (case-sensitive).
    for (int n = 1; n <= 10; ++n) {
        const std::string member = Member("gif", n);
        if (collected.find(NameFragment("name", member)) != std::string::npos) continue;
        ForEachNamedObject(run.Ctx, member, [&run](std::int32_t line) {
            SetVisibleByKind(run.Ctx, line, Visibility::Hide);
        });
    }
}

void Onobrtext(CommandRun& run) {
    for (int n = 1; n <= 10; ++n) {
        ForEachNamedObject(run.Ctx, Member("text", n), [&run](std::int32_t line) {
            SetVisibleByKind(run.Ctx, line, Visibility::Hide);
        });
    }
    for (std::size_t k = 1; k < run.Fields.size(); ++k) {
        ForEachNamedArgument(run.Ctx, run.Line, run.Fields[k], [&run](std::int32_t line) {
            SetVisibleByKind(run.Ctx, line, Visibility::Show);
        });
    }
}

void Onstit(CommandRun& run) {
    if (!run.Has(1)) return;
    for (int n = 1; n <= 9; ++n)
        SetVisible(NamedPicture(run.Ctx, Member("stit", n)), false);
    SetVisible(NamedPicture(run.Ctx, run.Field(1)), true);
}

// Steps the gallery stit1..stit8 by one and hands the new member to the "onpopis" row later in
// the same run.
void StepGallery(CommandRun& run, int step) {
    int current = 1;
    for (int n = 1; n <= 8; ++n) {
        const TImage* picture = NamedPicture(run.Ctx, Member("stit", n));
        if (picture && picture->Visible) current = n;
    }
    current += step;
    if (current < 1) current = 8;
    if (current > 8) current = 1;
    if (run.Fields.size() < 2) run.Fields.resize(2);
    run.Fields[0] = "onpopis";
    run.Fields[1] = Member("stit", current);
}

void Leftpopis(CommandRun& run) {
    StepGallery(run, -1);
}
void Rightpopis(CommandRun& run) {
    StepGallery(run, +1);
}

void Onpopis(CommandRun& run) {
    if (!run.Has(1)) return;
    const std::string& chosen = run.Field(1);
    for (int n = 1; n <= 8; ++n)
        SetVisible(NamedPicture(run.Ctx, Member("stit", n)), false);
    SetVisible(NamedPicture(run.Ctx, chosen), true);
    // A caption belongs to every picture named in its second name (stit2stit5).
    for (int n = 1; n <= 7; ++n) {
        const std::int32_t line = FirstNamed(run.Ctx, Member("stitek", n));
        TLabel* caption = TextOfLine(run.Ctx, line);
        if (!caption) continue;
        caption->Visible = run.Ctx.Doc().GetAttr(line, "name1").find(chosen) != std::string::npos;
    }
}

void Onpopisd(CommandRun& run) {
    if (!run.Has(1)) return;
    for (int n = 1; n <= 7; ++n)
        SetVisible(PictureWithSecondName(run.Ctx, Member("d", n)), false);
    SetVisible(PictureWithSecondName(run.Ctx, run.Field(1)), true);
}

void Studnaplus(CommandRun& run) {
    const std::int32_t well = FirstNamed(run.Ctx, "studna");
    LineState* counter = StateOf(run.Ctx, well);
    if (!counter) return;
    const int level = std::min(counter->Get(LineState::State) + 1, 9);
    counter->Set(LineState::State, level);
    for (int n = 0; n <= 9; ++n)
        SetVisible(NamedPicture(run.Ctx, Member("stud", n)), false);
    // A counter stored below zero still shows nothing outside the series.
    if (level >= 0) SetVisible(NamedPicture(run.Ctx, Member("stud", level)), true);
    if (level > 8) SetVisible(PictureOfLine(run.Ctx, well), true);
}

void Vrstva(CommandRun& run) {
    if (!run.Has(1)) return;
    const bool second = run.Field(1) == "2";
    const int chosen = second ? 2 : 1;
    const int other = second ? 1 : 2;
    SetVisible(PictureWithSecondName(run.Ctx, Member("vrstva", other)), false);
    SetVisible(TextOfLine(run.Ctx, FirstWithSecondName(run.Ctx, Member("lupa", other))), false);
    ShowInFront(PictureWithSecondName(run.Ctx, Member("vrstva", chosen)));
    ShowInFront(TextOfLine(run.Ctx, FirstWithSecondName(run.Ctx, Member("lupa", chosen))));
    // Placed objects of the chosen layer (and of both layers) end above the layer picture.
    const LineSpan lines = CurrentPageLines(run.Ctx);
    for (std::int32_t line = lines.First; line <= lines.Last; ++line) {
        if (run.Ctx.Doc().GetAttr(line, "vrstva").empty()) continue;
        const std::int32_t layer = StateOf(run.Ctx, line)->Get(LineState::Layer);
        if (layer != chosen && layer != 0) continue;
        if (TImage* picture = PictureOfLine(run.Ctx, line)) picture->BringToFront();
    }
}

constexpr CommandRow kRows[] = {
    {39, "onoffgif", Onoffgif, ArgumentKind::ObjectNames},
    {41, "studnaplus", Studnaplus},
    {42, "onstit", Onstit},
    {43, "leftpopis", Leftpopis},
    {44, "rightpopis", Rightpopis},
    {45, "onpopis", Onpopis},
    {46, "onpopisd", Onpopisd},
    {52, "onobrtext", Onobrtext, ArgumentKind::ObjectNames},
    {55, "vrstva", Vrstva},
};

} // namespace

std::span<const CommandRow> NumberedSetCommandRows() {
    return kRows;
}
