#pragma once
// Content names in messages: the code page 1250 name in Czech quotes, as UTF-8. A name longer
// than any real one (a broken title can hold a name of a megabyte) is cut short with an ellipsis,
// so that the message stays readable and cheap to show.
#include "ui/Cp1250.h"

#include <string>
#include <string_view>

inline constexpr std::size_t kQuotedNameBytes = 200;

inline std::string QuotedName(std::string_view nameCp1250) {
    if (nameCp1250.size() > kQuotedNameBytes)
        return "„" + Cp1250ToUtf8(nameCp1250.substr(0, kQuotedNameBytes)) + "…“";
    return "„" + Cp1250ToUtf8(nameCp1250) + "“";
}
