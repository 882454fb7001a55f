#include "document/TagLine.h"

#include "ui/Cp1250.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The two copies of the line that parsing walks side by side: the lowercased line with an extra
// "*" (where things are searched) and the line as written (where values are cut from). Removing
// from the front removes as much from both, so positions found in one address the other.
class TwinCursor {
  public:
    TwinCursor(std::string_view line, std::string_view loweredWithStar)
        : lower_(loweredWithStar), written_(line) {}

    std::string_view Lower() const { return std::string_view(lower_).substr(removed_); }
    std::string_view Written() const {
        return written_.substr(std::min(removed_, written_.size()));
    }
    void Remove(std::size_t count) { removed_ = std::min(removed_ + count, lower_.size()); }
    // Returns how many it removed.
    std::size_t RemoveLeadingSpaces() {
        std::size_t spaces = Lower().find_first_not_of(' ');
        if (spaces == std::string_view::npos) spaces = Lower().size();
        Remove(spaces);
        return spaces;
    }

  private:
    std::string_view lower_;
    std::string_view written_;
    std::size_t removed_ = 0;
};

} // namespace

TagLine ParseTagText(std::string_view line) {
    return ParseTagText(line, LowerCase(line) + '*');
}

// Positions below count from 1, as the line syntax is defined; 0 means "not found".
TagLine ParseTagText(std::string_view line, std::string_view loweredWithStar) {
    TwinCursor t(line, loweredWithStar);
    t.RemoveLeadingSpaces();
    if (!t.Lower().starts_with('<')) return TagLine(1);

    std::size_t s = t.Lower().find(' ') + 1;
    if (s == 0) s = t.Written().size();
    if (s >= 2 && t.Lower()[s - 2] == '>') --s;
    const std::string_view tag = t.Lower().substr(0, s - 1);
    t.Remove(s);

    // The attributes are found first, as views, so that the result is allocated once at its
    // final size: the document parses every line of the file.
    thread_local std::vector<std::pair<std::string_view, std::string_view>> found;
    found.clear();
    for (std::size_t eq = t.Lower().find("=\""); eq != std::string_view::npos;
         eq = t.Lower().find("=\"")) {
        const std::size_t p = eq - t.RemoveLeadingSpaces() + 1;
        const std::string_view name = t.Lower().substr(0, p);
        t.Remove(p + 1);
        std::size_t q = t.Lower().find('"') + 1;
        if (q == 0) q = t.Written().size();
        found.emplace_back(name, t.Written().substr(0, q > 0 ? q - 1 : 0));
        t.Remove(q);
    }

    TagLine items(found.size() + 1);
    items[0] = tag;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const auto& [name, value] = found[i];
        items[i + 1].reserve(name.size() + value.size());
        items[i + 1].append(name).append(value);
    }
    return items;
}

std::string_view AttrValue(const TagLine& tagLine, std::string_view name) {
    // An item is name=value. Names hold no "=", so an item whose first name.size() characters
    // match and are followed by "=" is the one; this spares scanning long values for "=".
    for (std::size_t i = 1; i < tagLine.size(); ++i) {
        const std::string_view item = tagLine[i];
        if (item.size() > name.size() && item[name.size()] == '=' &&
            SameText(item.substr(0, name.size()), name))
            return item.substr(name.size() + 1);
    }
    return {};
}

void SetAttrValue(TagLine& tagLine, std::string_view name, std::string_view value) {
    for (std::size_t i = 1; i < tagLine.size(); ++i) {
        const std::size_t eq = tagLine[i].find('=');
        if (eq != std::string::npos && SameText(std::string_view(tagLine[i]).substr(0, eq), name)) {
            tagLine[i].replace(eq + 1, std::string::npos, value);
            return;
        }
    }
    tagLine.push_back(LowerCase(name) + "=" + std::string(value));
}
