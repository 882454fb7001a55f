#include "page/BuildPage.h"

#include "document/Taplikace.h"
#include "exercises/ExerciseTable.h"
#include "page/ElementBuilders.h"
#include "page/PlayerContext.h"
#include "page/ShowPage.h"
#include "page/Tstrana.h"
#include "ui/Dialogs.h"
#include "ui/PictureLimit.h"

#include <string_view>

namespace {

using K = ValueKind;

// The attributes the builders below, BindEvents, the text layout and the placement exercises
// read from these lines: an attribute a reader gains belongs here too, or the authoring check
// calls it unknown.
constexpr AttributeRule kPicture[] = {{"src", K::Picture},
                                      {"pozice", K::Pair},
                                      {"velikost", K::Size},
                                      {"posun", K::Pair},
                                      {"centrovat", K::Pair},
                                      {"center", K::Pair},
                                      {"gif", K::Text},
                                      {"png", K::Text},
                                      {"transparent", K::Text},
                                      {"ramecek", K::Frame},
                                      {"parent", K::PanelName},
                                      {"visible", K::Text},
                                      {"promena", K::Pair},
                                      {"upravspravne", K::Text},
                                      // Points or slot numbers, or the column letter of the
                                      // upper course.
                                      {"spravne", K::Text},
                                      {"spravne2", K::Numbers},
                                      {"stredni", K::Text},
                                      // Read by the placement exercises from the pictures they
                                      // judge.
                                      {"druh", K::Text},
                                      {"luznak", K::Text},
                                      {"misto", K::Numbers},
                                      {"prepis", K::Numbers},
                                      {"velikost1", K::Pair},
                                      {"velikost2", K::Pair},
                                      {"vztahy", K::Text},
                                      {"vrstva", K::Text}};
constexpr AttributeRule kLabel[] = {
    {"pozice", K::Pair}, {"velikost", K::Pair},  {"namefont", K::Text}, {"align", K::Text},
    {"valign", K::Text}, {"height", K::Integer}, {"size", K::Integer},  {"color", K::Colour},
    {"style", K::Text},  {"obsah", K::Text},     {"src", K::TextFile},  {"visible", K::Text}};
// "prepis" is the answer rectangle of a spring question.
constexpr AttributeRule kTextOnly[] = {{"posun", K::Pair},
                                       {"parent", K::PanelName},
                                       {"promena", K::Pair},
                                       {"vztahy", K::Text},
                                       {"prepis", K::Pair}};
// Only labels have enter and leave events.
constexpr AttributeRule kHover[] = {{"onover", K::Commands}, {"onout", K::Commands}};
constexpr AttributeRule kFlash[] = {
    {"pozice", K::Pair},  {"velikost", K::Size}, {"src", K::Movie}, {"frame", K::Integer},
    {"visible", K::Text}, {"timer", K::Text},    {"play", K::Text}};
constexpr AttributeRule kPanel[] = {
    {"pozice", K::Pair}, {"velikost", K::Pair}, {"color", K::Colour}, {"visible", K::Text}};
constexpr AttributeRule kBackground[] = {{"pagename", K::Text}, {"src", K::Picture}};
constexpr AttributeRule kStartCommand[] = {{"prikaz", K::Commands}};

constexpr AttributeGroup kPictureGroups[] = {kPicture, kEventAttributes};
constexpr AttributeGroup kTextGroups[] = {kLabel, kTextOnly, kEventAttributes, kHover};
constexpr AttributeGroup kJustifiedGroups[] = {kLabel, kEventAttributes, kHover};
constexpr AttributeGroup kFlashGroups[] = {kFlash};
constexpr AttributeGroup kPanelGroups[] = {kPanel, kEventAttributes};

// One row per tag, in the order the tags are tested.
constexpr ElementRow kElements[] = {
    {"<page", BuildBackground, {}, kBackground},
    {"<img", BuildPicture, kPictureGroups},
    {"<picture", BuildPicture, kPictureGroups},
    {"<patropicture", BuildPicture, kPictureGroups},
    {"<zastupcepresun", BuildPicture, kPictureGroups},
    {"<text", BuildText, kTextGroups},
    {"<textjst", BuildJustifiedText, kJustifiedGroups},
    {"<flash", BuildFlash, kFlashGroups},
    {"<panel", BuildPanel, kPanelGroups},
    {"<spusti", BuildStartCommand, {}, kStartCommand},
};

} // namespace

std::span<const ElementRow> PageElementRows() {
    return kElements;
}

void BuildPage(PlayerContext& ctx, TWinControl& parent, std::int32_t n) {
    Taplikace& doc = ctx.Doc();
    if (n < 0 || n >= static_cast<std::int32_t>(doc.TagLines.size())) return;
    BuildLine line{ctx, doc, parent, n, doc.TagLines[n]};
    line.State().Set(LineState::ObjectIndex, -1);
    const std::string tag = line.attrs.empty() ? std::string() : line.attrs[0];
    const Tstrana::Counts before = line.Page().Count();
    try {
        for (const ElementRow& row : kElements) {
            if (tag == row.tag) row.build(line);
        }
        // The games bring their own elements.
        for (const ElementRow& row : ExerciseElementRows()) {
            if (tag == row.tag) row.build(line);
        }
    } catch (const PictureTooLarge& e) {
        // The element is left out, said with its line; the rest of the page is built.
        line.Page().FreeSince(before);
        line.State().Set(LineState::ObjectIndex, -1);
        ShowMessageUtf8(std::string(e.what()) + "\n" + LineContext(doc, n));
    }
}
