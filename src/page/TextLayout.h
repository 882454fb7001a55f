#pragma once
// Applies a text line's position, size, font and content to a text label or a justified label.
#include <cstdint>

struct PlayerContext;
class TLabel;
class TJstLabel;

void LayoutText(PlayerContext& ctx, TLabel& label, std::int32_t n);
void LayoutJustifiedText(PlayerContext& ctx, TJstLabel& label, std::int32_t n);
