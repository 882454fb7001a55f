// Switching pages and laying panel pages over the current page. "ns" and "paneloff" free objects,
// perhaps the very object whose handler runs the command, so they do that work deferred.
#include "commands/CommandFamilies.h"
#include "commands/Deferral.h"
#include "commands/PageObjects.h"
#include "document/AuthorWarnings.h"
#include "document/Taplikace.h"
#include "page/BuildPage.h"
#include "page/PlayerContext.h"
#include "page/ShowPage.h"
#include "page/Tstrana.h"
#include "shell/TForm1.h"
#include "ui/Cp1250.h"

#include <algorithm>

namespace {

void WarnNoPage(const CommandRun& run) {
    WarnAuthor(run.Ctx.Doc(), run.Line,
               "command " + QuotedForAuthor(run.Field(0)) + " names page " +
                   QuotedForAuthor(run.Field(1)) + ", which does not exist");
}

void Ns(CommandRun& run) {
    // Without an argument there is nothing to switch to; an empty name ("ns-") is a name that
    // is no page, which ShowPage handles like any unknown one.
    if (!run.Has(1)) return;
    TForm1& form = run.Ctx.Form();
    if (!IsDeferredRun()) {
        if (run.Ctx.Doc().PageByName(run.Field(1)) <= 0) WarnNoPage(run);
        HoldWindowUntilDeferredRun(run);
        Defer(run);
        return;
    }
    EndWindowHold();
    form.Cursor = TCursor::crHourGlass;
    form.ScreenCursor = TCursor::crHourGlass;
    struct Restore {
        TForm1& form;
        ~Restore() {
            form.Enabled = true;
            form.Cursor = TCursor::crDefault;
            form.ScreenCursor = TCursor::crDefault;
        }
    } restore{form};
    ShowPage(run.Ctx, run.Field(1), 0);
}

// The page named by field 1 (lowered in place) and whether it is open as a panel.
struct PanelPage {
    std::int32_t Number = -1;
    bool IsOpen = false;
};

bool IsPanelLine(const Taplikace& doc, std::int32_t line) {
    return line >= 0 && line < static_cast<std::int32_t>(doc.TagLines.size()) &&
           !doc.TagLines[line].empty() && doc.TagLines[line][0] == "<panel";
}

PanelPage FindPanelPage(CommandRun& run) {
    PanelPage p;
    if (run.Field(1).empty()) return p;
    run.Fields[1] = LowerCase(run.Fields[1]);
    p.Number = run.Ctx.Doc().PageByName(run.Fields[1]);
    if (p.Number < 1 && !IsDeferredRun()) WarnNoPage(run);
    if (p.Number > Taplikace::kMaxPages) p.Number = -1; // counted, but has no line range
    const auto& open = run.Ctx.Page().OpenPanels;
    p.IsOpen = std::find(open.begin(), open.end(), run.Fields[1]) != open.end();
    return p;
}

void Panelon(CommandRun& run) {
    const PanelPage page = FindPanelPage(run);
    if (page.Number < 1 || page.IsOpen) return;
    run.Ctx.Page().OpenPanels.push_back(run.Fields[1]);
    Taplikace& doc = run.Ctx.Doc();
    TWinControl* parent = &run.Ctx.Form();
    TPanel* lastPanel = nullptr;
    const PageBounds bounds = doc.PageRange[page.Number];
    for (std::int32_t line = bounds.First; line <= bounds.Last; ++line) {
        BuildPage(run.Ctx, *parent, line);
        // Lines after a panel line are built into that panel.
        if (!IsPanelLine(doc, line)) continue;
        if (TPanel* panel = PanelOfLine(run.Ctx, line)) {
            lastPanel = panel;
            parent = panel;
        }
    }
    if (lastPanel) lastPanel->Visible = true;
}

void Paneloff(CommandRun& run) {
    const PanelPage page = FindPanelPage(run);
    // A page that is not open has no objects here; its lines may still hold the indices of an
    // earlier opening, which now denote objects of other pages.
    if (page.Number < 1 || !page.IsOpen) return;
    const PageBounds bounds = run.Ctx.Doc().PageRange[page.Number];
    if (!IsDeferredRun()) {
        for (std::int32_t line = bounds.Last; line >= bounds.First; --line) {
            const LineState* state = StateOf(run.Ctx, line);
            if (state && state->Get(LineState::Kind) == LineState::KindPanel)
                SetVisible(PanelOfLine(run.Ctx, line), false);
        }
        Defer(run);
        return;
    }
    Tstrana& objects = run.Ctx.Page();
    for (std::int32_t line = bounds.Last; line >= bounds.First; --line) {
        const LineState* state = StateOf(run.Ctx, line);
        const std::int32_t index = state ? state->Get(LineState::ObjectIndex) : -1;
        if (index < 0) continue;
        // Only the object the line built is freed; Flash players stay.
        auto free = [&](auto& array) {
            if (index < static_cast<std::int32_t>(array.size()) && array[index] &&
                array[index]->Tag == line)
                array[index].reset();
        };
        switch (state->Get(LineState::Kind)) {
        case LineState::KindPicture:
            free(objects.Images);
            break;
        case LineState::KindLabel:
            free(objects.Labels);
            break;
        case LineState::KindJustifiedLabel:
            free(objects.JustifiedLabels);
            break;
        case LineState::KindPanel:
            free(objects.Panels);
            break;
        default:
            break;
        }
    }
    auto& open = objects.OpenPanels;
    open.erase(std::remove(open.begin(), open.end(), run.Fields[1]), open.end());
}

constexpr CommandRow kRows[] = {
    {2, "ns", Ns, ArgumentKind::ShownPage},
    {21, "panelon", Panelon, ArgumentKind::PanelPage},
    {22, "paneloff", Paneloff, ArgumentKind::PageName},
};

} // namespace

std::span<const CommandRow> PageCommandRows() {
    return kRows;
}
