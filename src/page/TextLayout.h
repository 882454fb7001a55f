#pragma once
// Applies a text line's position, size, font and content to a text label or a justified label.
#include <cstdint>

class Taplikace;
class TLabel;
class TJstLabel;

void LayoutText(Taplikace& doc, TLabel& label, std::int32_t n);
void LayoutJustifiedText(Taplikace& doc, TJstLabel& label, std::int32_t n);
