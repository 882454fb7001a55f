/*
 * Splits text at each occurrence of a separator, left to right and without overlap. The remainder
 * after the last separator always becomes the final piece.
 */
#include "document/SplitText.h"

void SplitText(std::string_view separator, std::string_view text, std::vector<std::string>& list) {
    list.clear();
    if (!separator.empty()) {
        for (std::size_t at = text.find(separator); at != std::string_view::npos;
             at = text.find(separator)) {
            list.emplace_back(text.substr(0, at));
            text.remove_prefix(at + separator.size());
        }
    }
    list.emplace_back(text);
}
