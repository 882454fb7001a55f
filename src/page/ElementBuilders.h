#pragma once
// The element builders, one per tag family; BuildPage dispatches to them.
#include "page/ElementAttributes.h"
#include "page/PageContext.h"

#include <span>
#include <string_view>

// One page element: the tag of its lines, its builder, and what its lines take: the attributes
// of shared groups, then its own (an own attribute replaces a group's of the same name).
struct ElementRow {
    std::string_view tag;
    void (*build)(BuildLine&);
    std::span<const AttributeGroup> groups = {};
    std::span<const AttributeRule> own = {};
};

void BuildBackground(BuildLine& line);
void BuildPicture(BuildLine& line);
void BuildText(BuildLine& line);
void BuildJustifiedText(BuildLine& line);
void BuildFlash(BuildLine& line);
void BuildPanel(BuildLine& line);
void BuildStartCommand(BuildLine& line);
