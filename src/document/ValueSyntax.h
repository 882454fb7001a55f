#pragma once
// The integer and colour syntax of attribute values.
//
// Integer: optional leading spaces, an optional "+" or "-", then decimal digits, or hexadecimal
// digits after "$", "x", "X", "0x" or "0X"; nothing may follow. Decimal values must fit 32 bits
// signed; hexadecimal ones 32 bits unsigned, read as signed ("$FFFFFFFF" is -1).
// Colour: "#RRGGBB" is the colour number 0x00BBGGRR; anything else is an integer, so a colour
// number may be given in decimal or as "$BBGGRR".
#include "ui/TColor.h"

#include <cstdint>
#include <optional>
#include <string_view>

std::optional<std::int32_t> ParseInteger(std::string_view text);
// The value, or the fallback when the text is not a valid integer.
std::int32_t IntegerOr(std::string_view text, std::int32_t fallback);
// The value; throws SibrenaError naming the text when it is not a valid integer.
std::int32_t RequiredInteger(std::string_view text);

// A "#" value shorter than "#RRGGBB" is not valid; characters after the seventh are ignored.
std::optional<TColor> ParseColor(std::string_view text);
TColor ColorOr(std::string_view text, TColor fallback);
