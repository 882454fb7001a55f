#pragma once
// What the placement exercises share: attributes of the current page's lines read as numbers,
// centres and areas, colour keys, the marks drawn into pictures, locking a judged picture and
// copying answers into the page background.
#include "document/NumberList.h"
#include "page/ElementAttributes.h"
#include "ui/TColor.h"
#include "ui/TRect.h"

#include <QPoint>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class TControl;
struct PlayerContext;
class TImage;

// The green of right answers, red 0, green 255, blue 30.
constexpr TColor kRightGreen = 0x1EFF00;

// A line's attribute as written, and as a number list.
std::string Attr(PlayerContext& ctx, std::int32_t line, std::string_view name);
NumberList Numbers(PlayerContext& ctx, std::int32_t line, std::string_view name);
// A required integer: a text that is not one throws SibrenaError naming the value, the attribute
// and the definition line it came from.
std::int32_t IntegerOf(PlayerContext& ctx, std::string_view text, std::int32_t line,
                       std::string_view what);
std::int32_t IntegerAttr(PlayerContext& ctx, std::int32_t line, std::string_view name);
// True when the line's tag is the one given ("<zastupcepresun").
bool HasTag(PlayerContext& ctx, std::int32_t line, std::string_view tag);
// True when the first count numbers of the list hold the value.
bool ListHolds(const NumberList& list, std::int32_t value);

// (left + width div 2, top + height div 2), the division truncating toward zero.
QPoint CentreOf(const TControl& control);
// x <= p.x <= x + w and y <= p.y <= y + h: both bounds belong to the area.
bool InsideArea(QPoint p, int x, int y, int w, int h);
// The rectangle of w x h at x, y, its far edges wrapping as 32-bit sums do.
TRect RectAt(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);

// Applies the action to every line of the current page with that tag that has its picture.
void ForEachPictureWithTag(PlayerContext& ctx, std::string_view tag,
                           const std::function<void(std::int32_t, TImage&)>& action);

// The slot's number, which the drops into slots read as an integer (for the authoring check).
inline constexpr LineNumberRule kSlotNumberRule = {
    "name", 3, "name", "odp", "the number of an answer slot", LineNumberRule::Slot::Number};

// An answer slot: a line named "odp" followed by its number, with the area pozice, velikost.
struct SlotHit {
    std::int32_t Line = -1;
    QPoint Corner;
    // The number after "odp"; a text that is not an integer throws SibrenaError naming it. The
    // drops read it only after they have moved the picture into the slot.
    std::int32_t Number(PlayerContext& ctx) const;
};
// The first free slot (slot 14 is 0) of the current page whose area holds the point.
std::optional<SlotHit> FreeSlotAt(PlayerContext& ctx, QPoint p);

// The colour of a picture's pixel; kInvalidColor outside the picture or without one.
TColor ColourAt(const TImage* picture, int x, int y);
// Equal colours of pixels that exist: a probe outside the key matches nothing.
bool SameColour(TColor a, TColor b);

// Draws a horizontal line 4 pixels wide across the whole picture at y, into a copy of the
// picture that keeps its transparency; the copy (a PNG) replaces the picture, so marks pile up.
void DrawMarkLine(TImage& picture, int y, TColor colour);
// A picture judged right: no more dragging or clicks; a press runs its ondown commands.
void LockAsAnswered(PlayerContext& ctx, TImage& picture);
// Copies a rectangle of a (hidden answer) picture into the page background.
void CopyToBackground(PlayerContext& ctx, const TImage& source, const TRect& from, const TRect& to);
