#pragma once
// Content names in messages: the code page 1250 name in Czech quotes, as UTF-8.
#include "ui/Cp1250.h"

#include <string>
#include <string_view>

inline std::string QuotedName(std::string_view nameCp1250) {
    return "„" + Cp1250ToUtf8(nameCp1250) + "“";
}
