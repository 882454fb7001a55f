#include "commands/PageObjects.h"

#include "document/AuthorWarnings.h"
#include "document/Taplikace.h"
#include "page/FindObject.h"
#include "page/Tstrana.h"
#include "shell/TForm1.h"

#include <algorithm>

TForm1& Form() {
    return *Form1;
}
Taplikace& Doc() {
    return *Form1->Aplikace;
}
Tstrana& Page() {
    return *Form1->Strana;
}

LineState* StateOf(std::int32_t line) {
    Taplikace& doc = Doc();
    if (line < 0 || line >= static_cast<std::int32_t>(doc.LineStates.size())) return nullptr;
    return &doc.LineStates[line];
}

namespace {

std::int32_t IndexOf(std::int32_t line) {
    const LineState* s = StateOf(line);
    return s ? s->Get(LineState::ObjectIndex) : -1;
}

std::int32_t KindOf(std::int32_t line) {
    const LineState* s = StateOf(line);
    return s ? s->Get(LineState::Kind) : 0;
}

// The object only when the line built it.
template <class T> T* Built(T* object, std::int32_t line) {
    return object && object->Tag == line ? object : nullptr;
}

} // namespace

TImage* PictureOfLine(std::int32_t line) {
    return Built(Page().Image(IndexOf(line)), line);
}
TLabel* TextOfLine(std::int32_t line) {
    return Built(Page().Label(IndexOf(line)), line);
}
TPanel* PanelOfLine(std::int32_t line) {
    return Built(Page().Panel(IndexOf(line)), line);
}
TFlashPlayer* FlashOfLine(std::int32_t line) {
    return Built(Page().FlashPlayer(IndexOf(line)), line);
}

TControl* VisualObjectOfLine(std::int32_t line) {
    switch (KindOf(line)) {
    case LineState::KindPicture:
        return PictureOfLine(line);
    case LineState::KindLabel:
        return TextOfLine(line);
    case LineState::KindJustifiedLabel:
        return Built(Page().JustifiedLabel(IndexOf(line)), line);
    default:
        return nullptr;
    }
}

TControl* AnyObjectOfLine(std::int32_t line) {
    if (TControl* c = VisualObjectOfLine(line)) return c;
    if (KindOf(line) == LineState::KindPanel) return PanelOfLine(line);
    return FlashOfLine(line);
}

LineSpan CurrentPageLines() {
    // Before a title is loaded (or when it failed to load) there is no page.
    if (!Form1 || !Form1->Aplikace) return {};
    const Taplikace& doc = Doc();
    const std::int32_t page = doc.CurrentPage;
    if (page < 1 || page > doc.PageCount() || page > Taplikace::kMaxPages) return {};
    const PageBounds b = doc.PageRange[page];
    const auto lastLine = static_cast<std::int32_t>(doc.Lines.size()) - 1;
    return {std::max(0, b.First), std::min(b.Last, lastLine)};
}

std::int32_t FirstNamed(std::string_view name) {
    return FindObject(Doc(), NameFragment("name", name), "", Doc().CurrentPage);
}

std::int32_t FirstWithSecondName(std::string_view name) {
    return FindObject(Doc(), NameFragment("name1", name), "", Doc().CurrentPage);
}

void ForEachMatch(std::string_view fragment, const std::function<void(std::int32_t)>& action) {
    const Taplikace& doc = Doc();
    for (std::int32_t m = FindObject(doc, fragment, "", doc.CurrentPage); m >= 0;
         m = FindNextObject(doc, fragment, "", doc.CurrentPage, m + 1)) {
        action(m);
    }
}

void ForEachNamedObject(std::string_view name, const std::function<void(std::int32_t)>& action) {
    ForEachMatch(NameFragment("name", name), action);
}

namespace {
void WarnNoObject(std::int32_t commandLine, std::string_view name) {
    WarnAuthor(Doc(), commandLine,
               "no object named " + QuotedForAuthor(name) + " on page " + QuotedCurrentPage(Doc()));
}
} // namespace

std::int32_t FirstNamedArgument(std::int32_t commandLine, std::string_view name) {
    const std::int32_t line = FirstNamed(name);
    if (line < 0 && !name.empty()) WarnNoObject(commandLine, name);
    return line;
}

void ForEachNamedArgument(std::int32_t commandLine, std::string_view name,
                          const std::function<void(std::int32_t)>& action) {
    bool found = false;
    ForEachNamedObject(name, [&](std::int32_t line) {
        found = true;
        action(line);
    });
    if (!found && !name.empty()) WarnNoObject(commandLine, name);
}

TControl* SetVisibleByKind(std::int32_t line, Visibility mode) {
    TControl* object = VisualObjectOfLine(line);
    if (!object) return nullptr;
    switch (mode) {
    case Visibility::Show:
        object->Visible = true;
        break;
    case Visibility::Hide:
        object->Visible = false;
        break;
    case Visibility::Toggle:
        object->Visible = !object->Visible;
        break;
    }
    return object;
}

void SetVisible(TControl* control, bool visible) {
    if (control) control->Visible = visible;
}
