#pragma once
// Turns one definition line into at most one page object, by its tag.
#include "page/ElementBuilders.h"

#include <cstdint>
#include <span>

struct PlayerContext;
class TWinControl;

// Builds the element of line n into the parent control (the main window, or a panel when a page
// is opened as a panel). Lines with an unknown tag, or none, build nothing. An element whose
// picture would pass the picture limit is left out with a message naming its line; other errors
// in the line's content propagate.
void BuildPage(PlayerContext& ctx, TWinControl& parent, std::int32_t n);

// The player's own elements, one row per tag in test order (the exercises add theirs through
// ExerciseElementRows).
std::span<const ElementRow> PageElementRows();
