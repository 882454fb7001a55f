#include "document/TagLine.h"

#include "ui/Cp1250.h"

#include <algorithm>

namespace {

// The two copies of the line that parsing walks side by side: the lowercased line with an extra
// "*" (where things are searched) and the line as written (where values are cut from). Removing
// from the front removes as much from both, so positions found in one address the other.
class TwinCursor {
  public:
    explicit TwinCursor(std::string_view line) : lower_(LowerCase(line) + '*'), written_(line) {}

    std::string_view Lower() const { return std::string_view(lower_).substr(removed_); }
    std::string_view Written() const {
        return written_.substr(std::min(removed_, written_.size()));
    }
    void Remove(std::size_t count) { removed_ = std::min(removed_ + count, lower_.size()); }
    void RemoveLeadingSpaces() {
        const std::size_t spaces = Lower().find_first_not_of(' ');
        Remove(spaces == std::string_view::npos ? Lower().size() : spaces);
    }

  private:
    std::string lower_;
    std::string_view written_;
    std::size_t removed_ = 0;
};

} // namespace

// Positions below count from 1, as the line syntax is defined; 0 means "not found".
TagLine ParseTagText(std::string_view line) {
    TagLine items(1);
    TwinCursor t(line);
    t.RemoveLeadingSpaces();
    if (!t.Lower().starts_with('<')) return items;

    std::size_t s = t.Lower().find(' ') + 1;
    if (s == 0) s = t.Written().size();
    if (s >= 2 && t.Lower()[s - 2] == '>') --s;
    items[0] = t.Lower().substr(0, s - 1);
    t.Remove(s);

    for (std::size_t eq = t.Lower().find("=\""); eq != std::string_view::npos;
         eq = t.Lower().find("=\"")) {
        t.RemoveLeadingSpaces();
        const std::size_t p = t.Lower().find("=\"") + 1;
        std::string item(t.Lower().substr(0, p));
        t.Remove(p + 1);
        std::size_t q = t.Lower().find('"') + 1;
        if (q == 0) q = t.Written().size();
        item += t.Written().substr(0, q > 0 ? q - 1 : 0);
        t.Remove(q);
        items.push_back(std::move(item));
    }
    return items;
}

std::string_view AttrValue(const TagLine& tagLine, std::string_view name) {
    for (std::size_t i = 1; i < tagLine.size(); ++i) {
        const std::string_view item = tagLine[i];
        const std::size_t eq = item.find('=');
        if (eq != std::string_view::npos && SameText(item.substr(0, eq), name))
            return item.substr(eq + 1);
    }
    return {};
}
