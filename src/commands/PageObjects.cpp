/*
 * Implements how commands reach page objects. A line's LineState in the document holds the
 * object's kind and its index into the current page's arrays, and Built accepts the array entry
 * only when its Tag equals that line. Name lookups search the current page with FindObject and
 * FindNextObject for an attribute fragment such as name="x". The Argument variants add an author
 * warning when a non-empty name matches nothing. The visibility helpers work through these
 * lookups, and each step tolerates a null result.
 */
#include "commands/PageObjects.h"

#include "document/AuthorWarnings.h"
#include "document/Taplikace.h"
#include "page/FindObject.h"
#include "page/PlayerContext.h"
#include "page/Tstrana.h"

#include <algorithm>

// Returns a pointer into the document's LineStates vector, which stays valid only while that
// vector is not resized.
LineState* StateOf(const PlayerContext& ctx, std::int32_t line) {
    Taplikace& doc = ctx.Doc();
    if (line < 0 || line >= static_cast<std::int32_t>(doc.LineStates.size())) return nullptr;
    return &doc.LineStates[line];
}

namespace {

// Gives -1 for a line outside the document, since such a line has no state to read an index from.
std::int32_t IndexOf(const PlayerContext& ctx, std::int32_t line) {
    const LineState* s = StateOf(ctx, line);
    return s ? s->Get(LineState::ObjectIndex) : -1;
}

std::int32_t KindOf(const PlayerContext& ctx, std::int32_t line) {
    const LineState* s = StateOf(ctx, line);
    return s ? s->Get(LineState::Kind) : 0;
}

// The object only when the line built it.
template <class T> T* Built(T* object, std::int32_t line) {
    return object && object->Tag == line ? object : nullptr;
}

} // namespace

TImage* PictureOfLine(const PlayerContext& ctx, std::int32_t line) {
    return Built(ctx.Page().Image(IndexOf(ctx, line)), line);
}
TLabel* TextOfLine(const PlayerContext& ctx, std::int32_t line) {
    return Built(ctx.Page().Label(IndexOf(ctx, line)), line);
}
TPanel* PanelOfLine(const PlayerContext& ctx, std::int32_t line) {
    return Built(ctx.Page().Panel(IndexOf(ctx, line)), line);
}
TFlashPlayer* FlashOfLine(const PlayerContext& ctx, std::int32_t line) {
    return Built(ctx.Page().FlashPlayer(IndexOf(ctx, line)), line);
}

TControl* VisualObjectOfLine(const PlayerContext& ctx, std::int32_t line) {
    switch (KindOf(ctx, line)) {
    case LineState::KindPicture:
        return PictureOfLine(ctx, line);
    case LineState::KindLabel:
        return TextOfLine(ctx, line);
    case LineState::KindJustifiedLabel:
        // Justified labels have no accessor of their own here, so the Tag check is applied inline.
        return Built(ctx.Page().JustifiedLabel(IndexOf(ctx, line)), line);
    default:
        return nullptr;
    }
}

TControl* AnyObjectOfLine(const PlayerContext& ctx, std::int32_t line) {
    if (TControl* c = VisualObjectOfLine(ctx, line)) return c;
    // A panel is taken only when the Kind says so. Any other kind falls through to the Flash
    // array, where the Tag check alone decides.
    if (KindOf(ctx, line) == LineState::KindPanel) return PanelOfLine(ctx, line);
    return FlashOfLine(ctx, line);
}

LineSpan CurrentPageLines(const PlayerContext& ctx) {
    // Before a title is loaded (or when it failed to load) there is no page.
    if (!ctx.HasDocument()) return {};
    const Taplikace& doc = ctx.Doc();
    const std::int32_t page = doc.CurrentPage;
    // A current page below 1, past the page count or past kMaxPages gives the empty span {0, -1}.
    // The last bound guards the PageRange index.
    if (page < 1 || page > doc.PageCount() || page > Taplikace::kMaxPages) return {};
    const PageBounds b = doc.PageRange[page];
    const auto lastLine = static_cast<std::int32_t>(doc.Lines.size()) - 1;
    // The stored range is clamped to existing lines: with 100 lines, a range of -2..500 becomes
    // 0..99.
    return {std::max(0, b.First), std::min(b.Last, lastLine)};
}

std::int32_t FirstNamed(const PlayerContext& ctx, std::string_view name) {
    return FindObject(ctx.Doc(), NameFragment("name", name), "", ctx.Doc().CurrentPage);
}

std::int32_t FirstWithSecondName(const PlayerContext& ctx, std::string_view name) {
    return FindObject(ctx.Doc(), NameFragment("name1", name), "", ctx.Doc().CurrentPage);
}

void ForEachMatch(const PlayerContext& ctx, std::string_view fragment,
                  const std::function<void(std::int32_t)>& action) {
    const Taplikace& doc = ctx.Doc();
    // Each search resumes at the line after the last match, so no line is reported twice. A
    // negative result ends the loop.
    for (std::int32_t m = FindObject(doc, fragment, "", doc.CurrentPage); m >= 0;
         m = FindNextObject(doc, fragment, "", doc.CurrentPage, m + 1)) {
        action(m);
    }
}

void ForEachNamedObject(const PlayerContext& ctx, std::string_view name,
                        const std::function<void(std::int32_t)>& action) {
    ForEachMatch(ctx, NameFragment("name", name), action);
}

namespace {
void WarnNoObject(const PlayerContext& ctx, std::int32_t commandLine, std::string_view name) {
    WarnAuthor(ctx.Doc(), commandLine,
               "no object named " + QuotedForAuthor(name) + " on page " +
                   QuotedCurrentPage(ctx.Doc()));
}
} // namespace

std::int32_t FirstNamedArgument(const PlayerContext& ctx, std::int32_t commandLine,
                                std::string_view name) {
    const std::int32_t line = FirstNamed(ctx, name);
    // An empty name stands for an omitted argument, so it gets no warning, though the lookup still
    // runs.
    if (line < 0 && !name.empty()) WarnNoObject(ctx, commandLine, name);
    return line;
}

void ForEachNamedArgument(const PlayerContext& ctx, std::int32_t commandLine, std::string_view name,
                          const std::function<void(std::int32_t)>& action) {
    bool found = false;
    // The warning is decided after the whole walk, so one name gets at most one warning however
    // many lines match.
    ForEachNamedObject(ctx, name, [&](std::int32_t line) {
        found = true;
        action(line);
    });
    if (!found && !name.empty()) WarnNoObject(ctx, commandLine, name);
}

TControl* SetVisibleByKind(const PlayerContext& ctx, std::int32_t line, Visibility mode) {
    TControl* object = VisualObjectOfLine(ctx, line);
    if (!object) return nullptr;
    switch (mode) {
    case Visibility::Show:
        object->Visible = true;
        break;
    case Visibility::Hide:
        object->Visible = false;
        break;
    case Visibility::Toggle:
        // Each matched object flips on its own, so a group with mixed visibility stays mixed, only
        // inverted.
        object->Visible = !object->Visible;
        break;
    }
    return object;
}

void SetVisible(TControl* control, bool visible) {
    if (control) control->Visible = visible;
}
