#pragma once
// The attribute list of one definition line: item 0 is the lowercased tag with its "<" (empty
// when the line has no tag), then one "name=value" item per attribute in written order, the name
// lowercased and the value as written. Duplicates stay; lookups see the first.
#include <string>
#include <string_view>
#include <vector>

using TagLine = std::vector<std::string>;

// Parses a line. A tag ends at the first space; an attribute is a name, "=" and a value in
// double quotes; a value missing its closing quote runs to the line's end minus one character;
// anything else is ignored or becomes part of the next name.
TagLine ParseTagText(std::string_view line);
// The same, for a caller that has the line lowercased already: loweredWithStar is
// LowerCase(line) followed by one "*".
TagLine ParseTagText(std::string_view line, std::string_view loweredWithStar);

// The value of the first attribute named so, ignoring letter case; empty when there is none. The
// name of an item is what stands before its first "=".
std::string_view AttrValue(const TagLine& tagLine, std::string_view name);
// Replaces the value of the first attribute named so (any letter case), or appends the
// attribute, its name lowercased, when the line has none.
void SetAttrValue(TagLine& tagLine, std::string_view name, std::string_view value);
