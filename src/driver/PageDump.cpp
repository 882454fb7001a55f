/*
 * Adds the page part of the state dump: the current page's number and name, the names of the open
 * panels, and the slot values of every line on the current page and on each open panel's page,
 * keyed by line number.
 */
#include "document/Taplikace.h"
#include "driver/StateDump.h"
#include "page/PlayerContext.h"
#include "page/Tstrana.h"
#include "ui/Cp1250.h"

#include <QJsonArray>

namespace {
void AddLineStates(const Taplikace& doc, int page, QJsonObject& out) {
    // A panel name that matches no page gives -1 from PageByName and is skipped here. So are pages
    // past kMaxPages, which PageRange does not index.
    if (page < 1 || page > doc.PageCount() || page > Taplikace::kMaxPages) return;
    const PageBounds b = doc.PageRange[page];
    // The range is clamped to 0 and to the size of LineStates, so a page whose bounds run past the
    // built states dumps only the lines that exist.
    for (int n = std::max(0, b.First); n <= b.Last && n < static_cast<int>(doc.LineStates.size());
         ++n) {
        QJsonArray slots;
        for (std::int32_t v : doc.LineStates[n].Slots())
            slots.append(v);
        // Keys are line numbers, so when two pages cover the same lines they write the same
        // entries once.
        out[QString::number(n)] = slots;
    }
}
} // namespace

void AddPageState(const PlayerContext& ctx, QJsonObject& dump) {
    QJsonObject page;
    const Taplikace* doc = ctx.doc;
    const int current = doc ? doc->CurrentPage : 0;
    page["number"] = current;
    // The name is empty when there is no document or the current page is 0.
    page["name"] = doc && current >= 1 && current < static_cast<int>(doc->PageNames.size())
                       ? QString::fromStdString(Cp1250ToUtf8(doc->PageNames[current]))
                       : QString();
    dump["page"] = page;

    QJsonArray open;
    QJsonObject lineStates;
    if (doc) {
        AddLineStates(*doc, current, lineStates);
        if (ctx.page) {
            for (const std::string& name : ctx.page->OpenPanels) {
                open.append(QString::fromStdString(Cp1250ToUtf8(name)));
                AddLineStates(*doc, doc->PageByName(name), lineStates);
            }
        }
    }
    dump["openPanels"] = open;
    dump["lineStates"] = lineStates;
}
