/*
 * Builds a page on screen line by line and adds the failing definition line to any build error.
 * ShowPage stops the form's four timers and disables the window. A local guard's destructor then
 * adds the move strip and enables the window again on every exit, including the early return for
 * an unknown page and a rethrown error. A page number of 0 is resolved from the name. The
 * exercises are then reset, the old page's objects are freed, and BuildPage runs for each line in
 * the page's range.
 */
#include "page/ShowPage.h"

#include "document/Taplikace.h"
#include "exercises/ExerciseTable.h"
#include "page/BuildPage.h"
#include "page/PlayerContext.h"
#include "page/Tstrana.h"
#include "shell/TForm1.h"
#include "ui/Cp1250.h"
#include "ui/Errors.h"

#include <string>

std::string LineContext(const Taplikace& doc, std::int32_t n) {
    const std::string text =
        n >= 0 && n < static_cast<std::int32_t>(doc.Lines.size()) ? doc.Lines[n] : std::string();
    constexpr size_t kShown = 120;
    // The text is cut to 120 bytes before conversion, so a single-byte CP1250 text is never cut
    // inside a UTF-8 sequence.
    std::string shown = Cp1250ToUtf8(text.substr(0, kShown));
    if (text.size() > kShown) shown += "…";
    return doc.FilePlace(n) + ": " + shown;
}

void ShowPage(PlayerContext& ctx, std::string_view pageName, std::int32_t pageNumber) {
    Taplikace& doc = ctx.Doc();
    TForm1& form = ctx.Form();
    form.AnimationTimer.SetEnabled(false);
    form.FlashTimer.SetEnabled(false);
    form.RepeatTimer.SetEnabled(false);
    form.SearchTimer.SetEnabled(false);
    form.Enabled = false;
    form.Panel1->Visible = false;

    // Whatever happens in the build, the window ends enabled with a strip on top.
    struct Finish {
        PlayerContext& ctx;
        TForm1& form;
        ~Finish() {
            try {
                form.AddMoveStrip(ctx);
            } catch (...) {
                // Only an exhausted memory gets here; the page stays usable without a strip.
            }
            form.Enabled = true;
        }
    } finish{ctx, form};

    if (pageNumber == 0) pageNumber = doc.PageByName(pageName);
    // The number is checked against both the document's page count and kMaxPages before it indexes
    // PageRange.
    if (pageNumber < 1 || pageNumber > doc.PageCount() || pageNumber > Taplikace::kMaxPages) return;
    doc.CurrentPage = pageNumber;
    ctx.exercises->Reset(ResetPoint::PageSwitch);
    ctx.Page().ClearPage();
    const PageBounds bounds = doc.PageRange[pageNumber];
    for (std::int32_t n = bounds.First; n <= bounds.Last; ++n) {
        try {
            BuildPage(ctx, form, n);
        } catch (const SibrenaError& e) {
            // The line's place and text are appended to the message; lines after n are not built.
            throw SibrenaError(std::string(e.what()) + "\n" + LineContext(doc, n));
        }
    }
}
