#include "check/ElementRules.h"

#include <initializer_list>
#include <utility>

namespace check {
namespace {

// The builders read their attributes by name where they use them, and exercises read further
// attributes of the lines they evaluate; the player keeps no table of them. This one follows
// those readers (page/PictureElements, page/TextElements, page/TextLayout, page/BindEvents,
// page/PageContext and the exercises): an attribute a reader gains belongs here too, or the
// check calls it unknown. The tags themselves come from the player's element rows.
using Group = std::initializer_list<std::pair<const char*, ValueKind>>;
using K = ValueKind;

// Every element can be found by these.
const Group kNames = {{"name", K::Text}, {"name1", K::Text}, {"name2", K::Text}};
// Bound by BindEvents on pictures, panels and the game plates.
const Group kEvents = {{"onclick", K::Commands}, {"ondown", K::Commands}, {"onmove", K::Commands},
                       {"onup", K::Commands},    {"hint", K::Text},       {"cursor", K::Text},
                       {"presouvani", K::Text}};
// Only labels have enter and leave events.
const Group kHover = {{"onover", K::Commands}, {"onout", K::Commands}};
const Group kPicture = {{"src", K::Picture},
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
                        // Points or slot numbers, or the column letter of the upper course.
                        {"spravne", K::Text},
                        {"spravne2", K::Numbers},
                        {"stredni", K::Text},
                        // Read by the placement exercises from the pictures they judge.
                        {"druh", K::Text},
                        {"luznak", K::Text},
                        {"misto", K::Numbers},
                        {"prepis", K::Numbers},
                        {"velikost1", K::Pair},
                        {"velikost2", K::Pair},
                        {"vztahy", K::Text},
                        {"vrstva", K::Text}};
const Group kSpecimen = {{"src", K::Picture},      {"pozice", K::Pair},     {"velikost", K::Size},
                         {"posun", K::Pair},       {"png", K::Text},        {"sipka", K::Arrow},
                         {"transparent", K::Text}, {"visible", K::Text},    {"druh", K::Integer},
                         {"vrstva", K::Integer},   {"spravne", K::Numbers}, {"luznak", K::Text}};
const Group kLabel = {{"pozice", K::Pair},  {"velikost", K::Pair}, {"namefont", K::Text},
                      {"align", K::Text},   {"valign", K::Text},   {"height", K::Integer},
                      {"size", K::Integer}, {"color", K::Colour},  {"style", K::Text},
                      {"obsah", K::Text},   {"src", K::TextFile},  {"visible", K::Text}};
// "prepis" is the answer rectangle of a spring question.
const Group kTextOnly = {{"posun", K::Pair},
                         {"parent", K::PanelName},
                         {"promena", K::Pair},
                         {"vztahy", K::Text},
                         {"prepis", K::Pair}};
const Group kFlash = {{"pozice", K::Pair},   {"velikost", K::Size}, {"src", K::Movie},
                      {"frame", K::Integer}, {"visible", K::Text},  {"timer", K::Text},
                      {"play", K::Text}};
const Group kPanel = {
    {"pozice", K::Pair}, {"velikost", K::Pair}, {"color", K::Colour}, {"visible", K::Text}};
// The game plates are pictures; the entry area of the puzzle is only an area.
const Group kPlate = {{"pozice", K::Pair}, {"velikost", K::Size}};
const Group kArea = {{"pozice", K::Pair}, {"velikost", K::Pair}};

struct Element {
    const char* tag;
    std::initializer_list<const Group*> groups;
    Group own = {};
};

AttributeRules Rules(const Element& e) {
    AttributeRules rules(kNames.begin(), kNames.end());
    for (const Group* group : e.groups)
        rules.insert(group->begin(), group->end());
    for (const auto& [name, kind] : e.own)
        rules.insert_or_assign(name, kind);
    return rules;
}

const std::map<std::string, AttributeRules, std::less<>>& Table() {
    static const auto table = [] {
        const Element elements[] = {
            {"<page", {}, {{"pagename", K::Text}, {"src", K::Picture}}},
            {"</page", {}},
            {"<vlozstranu", {}, {{"pagename", K::PageName}}},
            {"<img", {&kPicture, &kEvents}},
            {"<picture", {&kPicture, &kEvents}},
            {"<patropicture", {&kPicture, &kEvents}},
            {"<zastupcepresun", {&kPicture, &kEvents}},
            {"<lesnipatra", {}, {{"src", K::Picture}, {"pozice", K::Pair}}},
            {"<zastupcepatra", {&kSpecimen, &kEvents}},
            {"<text", {&kLabel, &kTextOnly, &kEvents, &kHover}},
            {"<textjst", {&kLabel, &kEvents, &kHover}},
            {"<flash", {&kFlash}},
            {"<panel", {&kPanel, &kEvents}},
            {"<spusti", {}, {{"prikaz", K::Commands}}},
            // Solving these games rewrites their onclick ("panelon-" and the photograph); the
            // value written for the build only has to be there.
            {"<puzzle", {&kPlate, &kEvents}, {{"src", K::PhotoList}, {"onclick", K::Text}}},
            {"<puzzlevstup", {&kArea}},
            {"<odkryvacka", {&kPlate, &kEvents}, {{"src", K::PhotoList}, {"onclick", K::Text}}},
            {"<odkryvackastara", {&kPlate, &kEvents}, {{"src", K::OldPhotoList}}},
            {"<otazky", {}, {{"src", K::Questions}}},
            {"<kvizstromy", {}, {{"src", K::TreeList}}},
            {"<spojovani",
             {},
             {{"src", K::Connections},
              {"namearea1", K::PictureName},
              {"namearea0", K::PictureName}}},
        };
        std::map<std::string, AttributeRules, std::less<>> t;
        for (const Element& e : elements)
            t.emplace(e.tag, Rules(e));
        return t;
    }();
    return table;
}

} // namespace

const AttributeRules* RulesOf(std::string_view tag) {
    const auto& table = Table();
    const auto it = table.find(tag);
    return it == table.end() ? nullptr : &it->second;
}

std::span<const ExerciseNumber> ExerciseNumbers() {
    // The drops of the floodplain and the relation grid (exercises/floodplain, exercises/grid,
    // exercises/PlacementSupport): what they convert with IntegerOf.
    static constexpr ExerciseNumber kNumbers[] = {
        {"name", 3, "name", "odp", "the number of an answer slot", true},
        {"name1", 0, "name2", "luzn2", "the number of a floodplain item"},
        {"stredni", 0, "onup", "vyhodnotstredni", "the class of a relation grid card"},
    };
    return kNumbers;
}

bool IsSlotDrop(std::string_view name2, std::string_view onup) {
    return name2 == "luzn2" || onup == "vyhodnotstredni";
}

bool IsDocumentTag(std::string_view tag) {
    return tag == "<page" || tag == "</page" || tag == "<vlozstranu";
}

} // namespace check
