#pragma once
// Texts of a title are 8-bit strings in code page 1250. They stay bytes everywhere and become
// Unicode only when painted, measured or written out as UTF-8.
#include <QString>
#include <optional>
#include <string>
#include <string_view>

QString Cp1250ToQString(std::string_view text);
std::string QStringToCp1250(const QString& text);
std::string Cp1250ToUtf8(std::string_view text);
std::string Utf8ToCp1250(std::string_view text);
// The code page 1250 byte of a Unicode character, or nothing when the code page lacks it.
std::optional<char> Cp1250Byte(char32_t character);

// The one lowercasing of the program: ASCII and the accented capitals of code page 1250.
std::string LowerCase(std::string_view text);
char LowerChar(char c);
// Case-insensitive equality built on LowerCase.
bool SameText(std::string_view a, std::string_view b);
