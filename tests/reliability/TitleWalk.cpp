/*
 * Walks a title in this process: the virtual clock, a headless host and an empty deferred command
 * are set up first, then a form is created and its FormCreate runs. Each chosen page is shown,
 * painted and then clicked on the centre of every visible, enabled control. The clock, the window
 * host, AppDir and MainContext are shared globals, so the host has to be set before the form
 * exists. It is unset only after the form is gone.
 */
#include "TitleWalk.h"

#include "commands/Deferral.h"
#include "document/Taplikace.h"
#include "page/ShowPage.h"
#include "shell/AppDir.h"
#include "shell/CoreObjects.h"
#include "shell/TForm1.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"
#include "ui/Errors.h"
#include "ui/HeadlessHost.h"

#include <QRect>
#include <algorithm>
#include <memory>

namespace {

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

// Where every shown, enabled control lies in the window, children after their parents.
void CollectTargets(const TWinControl& parent, std::vector<QRect>& out) {
    for (const TControl* c : parent.Controls()) {
        if (!c->Visible || !c->Enabled) continue;
        // A title may put a control anywhere at any size: keep the part inside the window,
        // measured in 64 bits so that far edges do not overflow.
        const QPoint o = c->ClientOrigin();
        // Clamps to the window in 64 bits: a control at x = -50 and 100 wide keeps 0..49, and one
        // at x = 2000 gives left 1024 and right 1023, an empty rect that is skipped.
        auto edge = [](qint64 v, int limit) {
            return static_cast<int>(std::clamp<qint64>(v, 0, limit));
        };
        const QRect r(QPoint(edge(o.x(), kWindowWidth), edge(o.y(), kWindowHeight)),
                      QPoint(edge(qint64(o.x()) + c->Width, kWindowWidth) - 1,
                             edge(qint64(o.y()) + c->Height, kWindowHeight) - 1));
        if (!r.isEmpty()) out.push_back(r);
        // Recurses after the parent's own rect is pushed, so parents come before their children in
        // the list.
        if (const auto* win = dynamic_cast<const TWinControl*>(c)) CollectTargets(*win, out);
    }
}

std::vector<int> PagesToWalk(int count, int maxPages) {
    std::vector<int> pages;
    if (count <= maxPages) {
        for (int p = 1; p <= count; ++p)
            pages.push_back(p);
        return pages;
    }
    // Spreads the picks evenly with the first and last page fixed: for count 100 and maxPages 40,
    // k = 0 gives 1, k = 1 gives 1 + 99/39 = 3, and k = 39 gives 100.
    for (int k = 0; k < maxPages; ++k)
        pages.push_back(1 +
                        static_cast<int>(static_cast<long long>(count - 1) * k / (maxPages - 1)));
    return pages;
}

} // namespace

WalkReport WalkTitle(const std::string& dir, int maxPages) {
    WalkReport report;
    Clock::Instance().UseVirtual();
    HeadlessHost host;
    host.EchoMessages = false;
    SetWindowHost(&host);
    DeferredCommand = {};
    AppDir = dir + "/";
    {
        auto form = std::make_unique<TForm1>();
        RunGuarded([&] { form->FormCreate(); });
        // With no document the count is 0, so no page is walked.
        const int count = MainContext().HasDocument()
                              ? std::min(MainContext().Doc().PageCount(), Taplikace::kMaxPages)
                              : 0;
        const TShiftState none{};
        TShiftState left{};
        left.Left = true;
        for (const int page : PagesToWalk(count, maxPages)) {
            // A click may have closed the window; later pages are then skipped.
            if (host.Closed) break;
            RunGuarded([&] { ShowPage(MainContext(), "", page); });
            Clock::Instance().Advance(100);
            (void)form->RenderImage();
            ++report.Pages;
            std::vector<QRect> targets;
            CollectTargets(*form, targets);
            for (const QRect& r : targets) {
                if (host.Closed) break;
                // A click may have left the page: each object is clicked on its own page.
                if (MainContext().Doc().CurrentPage != page) {
                    RunGuarded([&] { ShowPage(MainContext(), "", page); });
                    Clock::Instance().Advance(20);
                }
                const QPoint at = r.center();
                form->MouseMove(at, none);
                form->MousePress(at, TMouseButton::mbLeft, left);
                form->MouseRelease(at, TMouseButton::mbLeft, none);
                Clock::Instance().Advance(50);
                ++report.Clicks;
            }
            (void)form->RenderImage();
        }
    }
    SetWindowHost(nullptr);
    // Copied after the host is unset but before it goes out of scope with the function.
    report.Messages = host.Messages;
    return report;
}
