#pragma once
// Telling a title text saved as UTF-8 from one in code page 1250, which titles are stored in,
// and converting the one into the other.
#include <optional>
#include <string>
#include <string_view>

// The line (from 1) at which the text shows that it was saved as UTF-8: line 1 for a byte-order
// mark, else the first line with a multi-byte UTF-8 sequence when the whole text is valid UTF-8.
// Nothing for a text in code page 1250 (or plain ASCII, which reads the same in both).
std::optional<int> Utf8EvidenceLine(std::string_view bytes);

// A UTF-8 text (with or without a byte-order mark) in code page 1250. Refused when the text is
// not UTF-8, or at the first character the code page lacks.
struct Cp1250Conversion {
    std::string Text;
    std::string Refusal; // empty when converted; Czech, naming the line and the character
};
Cp1250Conversion ConvertUtf8ToCp1250(std::string_view bytes);
