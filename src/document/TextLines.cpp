#include "document/TextLines.h"

#include <cstring>

std::vector<std::string> SplitLines(std::string_view text) {
    if (const void* zero = std::memchr(text.data(), '\0', text.size()))
        text = text.substr(0, static_cast<const char*>(zero) - text.data());
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}
