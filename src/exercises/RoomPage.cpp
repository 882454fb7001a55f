/*
 * Gives the exercise rooms a view of the form's current page. The constructor clamps that page's
 * line range to the document's tag lines. Each accessor checks the line index before it reads the
 * line's tags, attributes or state. Picture and label lookups go from the line's LineState kind
 * and object index to the page's arrays, and keep the object only when its Tag is that line.
 */
#include "exercises/RoomPage.h"

#include "document/Taplikace.h"
#include "page/FindObject.h"
#include "page/Tstrana.h"
#include "shell/TForm1.h"

#include <algorithm>

RoomPage::RoomPage(TForm1& form) : form_(form), doc_(*form.Aplikace), page_(*form.Strana) {
    const std::int32_t page = doc_.CurrentPage;
    // A page number out of range keeps first_ 0 and last_ -1, so loops over the range run zero
    // times.
    if (page < 1 || page > doc_.PageCount() || page > Taplikace::kMaxPages) return;
    const PageBounds b = doc_.PageRange[page];
    const auto lastLine = static_cast<std::int32_t>(doc_.TagLines.size()) - 1;
    first_ = std::max(0, b.First);
    // Clamps to the document's last tag line: a page listed as 3..50 in a document with 40 tag
    // lines gives 3..39.
    last_ = std::min(b.Last, lastLine);
}

std::string_view RoomPage::Tag(std::int32_t line) const {
    if (line < 0 || line >= static_cast<std::int32_t>(doc_.TagLines.size())) return {};
    const TagLine& t = doc_.TagLines[line];
    // A line with no tokens gives the empty view rather than reading t[0].
    return t.empty() ? std::string_view() : std::string_view(t[0]);
}

std::string RoomPage::Attr(std::int32_t line, std::string_view name) const {
    return doc_.GetAttr(line, name);
}

LineState* RoomPage::State(std::int32_t line) const {
    if (line < 0 || line >= static_cast<std::int32_t>(doc_.LineStates.size())) return nullptr;
    return &doc_.LineStates[line];
}

std::int32_t RoomPage::Named(std::string_view name) const {
    return FindObject(doc_, NameFragment("name", name), "", doc_.CurrentPage);
}

std::int32_t RoomPage::WithSecondName(std::string_view name) const {
    return FindObject(doc_, NameFragment("name1", name), "", doc_.CurrentPage);
}

namespace {
// Guards against a stale index: a null slot, or an object another line built, gives nullptr.
template <class T> T* Built(T* object, std::int32_t line) {
    return object && object->Tag == line ? object : nullptr;
}
} // namespace

TImage* RoomPage::PictureOfLine(std::int32_t line) const {
    const LineState* s = State(line);
    if (!s || s->Get(LineState::Kind) != LineState::KindPicture) return nullptr;
    return Built(page_.Image(s->Get(LineState::ObjectIndex)), line);
}

TLabel* RoomPage::TextOfLine(std::int32_t line) const {
    const LineState* s = State(line);
    if (!s || s->Get(LineState::Kind) != LineState::KindLabel) return nullptr;
    return Built(page_.Label(s->Get(LineState::ObjectIndex)), line);
}
