/*
 * Gathers, once, a table from element tag to the rules for that tag's attributes, from three row
 * sources in order: the document's own lines, the page builder's rows and the exercise table's
 * rows. RulesOf looks a tag up there, and IsDocumentTag names the tags that mean something to the
 * document itself.
 */
#include "check/ElementRules.h"

#include "exercises/ExerciseTable.h"
#include "page/BuildPage.h"

namespace check {
namespace {

// The lines the document itself reads: the end of a page and the inclusion of an earlier page.
constexpr AttributeRule kInclusion[] = {{"pagename", ValueKind::PageName}};
constexpr ElementRow kDocumentRows[] = {
    {"</page", nullptr},
    {"<vlozstranu", nullptr, {}, kInclusion},
};

// Name attributes come first, then the row's groups. emplace keeps the first rule for a name
// across these, while the row's own rules replace any of them. So a row's own entry for "name"
// overrides the shared one.
AttributeRules Rules(const ElementRow& row) {
    AttributeRules rules;
    const auto take = [&](AttributeGroup group) {
        for (const AttributeRule& rule : group)
            rules.emplace(rule.Name, rule);
    };
    take(kNameAttributes);
    for (const AttributeGroup group : row.groups)
        take(group);
    for (const AttributeRule& rule : row.own)
        rules.insert_or_assign(std::string(rule.Name), rule);
    return rules;
}

// Built on first use as a function-local static. emplace keeps the first row for a tag, so a
// document row wins over a page or exercise row with the same tag, and a page row wins over an
// exercise row.
const std::map<std::string, AttributeRules, std::less<>>& Table() {
    static const auto table = [] {
        std::map<std::string, AttributeRules, std::less<>> t;
        for (const auto rows : {std::span<const ElementRow>(kDocumentRows), PageElementRows(),
                                std::span<const ElementRow>(ExerciseElementRows())}) {
            for (const ElementRow& row : rows)
                t.emplace(row.tag, Rules(row));
        }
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

// "<page" counts here even though kDocumentRows gives it no row; its rules, if any, come from the
// other row sources.
bool IsDocumentTag(std::string_view tag) {
    return tag == "<page" || tag == "</page" || tag == "<vlozstranu";
}

} // namespace check
