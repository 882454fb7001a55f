/*
 * Lets the element builders read and change the working copy of the line's attributes, and reach
 * the line's state and the player's window, loader and page through the context. Three shared
 * steps act on the line's "parent", "promena" and "visible".
 */
#include "page/PageContext.h"

#include "document/AuthorWarnings.h"
#include "document/Taplikace.h"
#include "page/FindObject.h"
#include "page/PlayerContext.h"
#include "page/Tstrana.h"

std::string BuildLine::Attr(std::string_view name) const {
    return std::string(AttrValue(attrs, name));
}

NumberList BuildLine::Numbers(std::string_view name) const {
    return NumbersWarned(doc, n, name, Attr(name));
}

void BuildLine::SetAttr(std::string_view name, const std::string& value) {
    SetAttrValue(attrs, name, value);
}

LineState& BuildLine::State() const {
    return doc.LineStates[n];
}
TForm1& BuildLine::Form() const {
    return ctx.Form();
}
Tbuffik& BuildLine::Loader() const {
    return ctx.Content();
}
Tstrana& BuildLine::Page() const {
    return ctx.Page();
}

void MoveIntoNamedPanel(const BuildLine& line, TControl& control) {
    const std::string target = line.Attr("parent");
    if (target.empty()) return;
    // The panel is looked up by name="target" on the current page only. A missing line, or a line
    // that is not a panel, warns the author and leaves the control where it is.
    const std::int32_t q =
        FindObject(line.doc, NameFragment("name", target), "", line.doc.CurrentPage);
    const bool panel =
        q >= 0 && line.doc.LineStates[q].Get(LineState::Kind) == LineState::KindPanel;
    if (!panel) {
        WarnAuthor(line.doc, line.n,
                   "parent " + QuotedForAuthor(target) + " names no panel on page " +
                       QuotedCurrentPage(line.doc));
        return;
    }
    const LineState& s = line.doc.LineStates[q];
    if (TPanel* panel = line.Page().Panel(s.Get(LineState::ObjectIndex))) control.SetParent(panel);
}

void ApplyPromena(const BuildLine& line) {
    if (!line.Given("promena")) return;
    const NumberList kv = line.Numbers("promena");
    // For example, promena "3,7" sets slot 3 of the line's state to 7.
    line.State().Set(kv.values[0], kv.values[1]);
}

bool VisibleUnlessNo(const BuildLine& line) {
    return line.Attr("visible") != "no";
}
