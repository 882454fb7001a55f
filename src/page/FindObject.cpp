/*
 * Finds the first line of a page whose text contains a fragment, ignoring letter case. The page is
 * taken by number, or by name when the number is below 1. Its line range is clipped to the
 * document's lines. NameFragment builds the usual fragment, such as name="x".
 */
#include "page/FindObject.h"

#include "document/Taplikace.h"
#include "ui/Cp1250.h"

namespace {

std::int32_t ResolvePage(const Taplikace& doc, std::string_view pageName, std::int32_t pageNumber) {
    // A page outside 1..PageCount, or above kMaxPages, gives -1.
    if (pageNumber < 1) pageNumber = doc.PageByName(pageName);
    return pageNumber >= 1 && pageNumber <= doc.PageCount() && pageNumber <= Taplikace::kMaxPages
               ? pageNumber
               : -1;
}

// Case-insensitive substring test without lowercasing whole lines.
bool ContainsLowered(std::string_view text, const std::string& loweredFragment) {
    // The fragment must already be lowercased; an empty one matches any line.
    if (loweredFragment.empty()) return true;
    if (text.size() < loweredFragment.size()) return false;
    for (size_t i = 0; i + loweredFragment.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < loweredFragment.size() && LowerChar(text[i + k]) == loweredFragment[k])
            ++k;
        if (k == loweredFragment.size()) return true;
    }
    return false;
}

} // namespace

std::int32_t FindNextObject(const Taplikace& doc, std::string_view fragment,
                            std::string_view pageName, std::int32_t pageNumber,
                            std::int32_t startLine) {
    const std::int32_t page = ResolvePage(doc, pageName, pageNumber);
    if (page < 1) return -1;
    const PageBounds bounds = doc.PageRange[page];
    const std::string lowered = LowerCase(fragment);
    const std::int32_t last =
        std::min<std::int32_t>(bounds.Last, static_cast<std::int32_t>(doc.Lines.size()) - 1);
    // A start beyond the page's last line finds nothing, and a start before the page's first line
    // is not raised to it.
    for (std::int32_t n = startLine <= 0 ? bounds.First : startLine; n <= last; ++n) {
        if (n >= 0 && ContainsLowered(doc.Lines[n], lowered)) return n;
    }
    return -1;
}

std::int32_t FindObject(const Taplikace& doc, std::string_view fragment, std::string_view pageName,
                        std::int32_t pageNumber) {
    return FindNextObject(doc, fragment, pageName, pageNumber, 0);
}

std::string NameFragment(std::string_view attribute, std::string_view value) {
    std::string f(attribute);
    f += "=\"";
    f += value;
    f += '"';
    return f;
}
