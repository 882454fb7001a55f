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

// Where every shown, enabled control lies in the window, children after their parents.
void CollectTargets(const TWinControl& parent, std::vector<QRect>& out) {
    for (const TControl* c : parent.Controls()) {
        if (!c->Visible || !c->Enabled) continue;
        const QRect r(c->ClientOrigin(), QSize(c->Width, c->Height));
        if (!r.isEmpty()) out.push_back(r);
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
        const int count = MainContext().HasDocument()
                              ? std::min(MainContext().Doc().PageCount(), Taplikace::kMaxPages)
                              : 0;
        const TShiftState none{};
        TShiftState left{};
        left.Left = true;
        for (const int page : PagesToWalk(count, maxPages)) {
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
    report.Messages = host.Messages;
    return report;
}
