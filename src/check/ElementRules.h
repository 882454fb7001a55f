#pragma once
// What the authoring check knows of each element: the attributes its builder, the event binding
// and the exercises read from its lines, and what kind of value each one takes, gathered from the
// element rows of the page builder and of the exercise table.
#include "page/ElementAttributes.h"

#include <map>
#include <string>
#include <string_view>

namespace check {

using ValueKind = ::ValueKind;
using AttributeRules = std::map<std::string, AttributeRule, std::less<>>;

// The attributes of an element tag ("<img"); nothing for a tag the check does not know.
const AttributeRules* RulesOf(std::string_view tag);

// The tags that build nothing but mean something to the document: </page and <vlozstranu.
bool IsDocumentTag(std::string_view tag);

} // namespace check
