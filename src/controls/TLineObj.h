#pragma once
// Line breaking of the justified label. A text is broken at spaces into lines that fit a width;
// a line broken automatically remembers how many pixels it lacks to fill the width and over how
// many spaces to spread them, so that drawing can align both margins.
#include "controls/TextMeasurer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TLineObj {
  public:
    TLineObj(std::string text, std::int32_t freeWidth, std::int32_t gaps)
        : FreeWidth(freeWidth), Gaps(gaps), LineText(std::move(text)) {}

    // Wrap width minus the natural width for a justified line; 0 for natural spacing.
    std::int32_t FreeWidth;
    // Spaces in a justified line that receive extra width; 0 for natural spacing.
    std::int32_t Gaps;
    // The line's code page 1250 characters, without the break character.
    std::string LineText;
};

// Breaks a code page 1250 text into lines no wider than wrapWidth as measured. Tabs count as
// spaces; a carriage return (with an optional line feed after it) ends a line with natural
// spacing, as does the end of the text. A word wider than the width is cut where it stops
// fitting, and the character at the cut starts the next line as well. The last character of the
// text is never examined by itself, so a trailing return or tab stays in the last line. Always
// returns at least one line (an empty text gives one empty line); terminates for any width.
// Breaking stops after maxLines lines: the first maxLines lines are those of the whole text.
std::vector<TLineObj> BreakLines(std::string_view text, int wrapWidth, const TextMeasurer& measurer,
                                 std::size_t maxLines = static_cast<std::size_t>(-1));

// Extra pixels for space k of a justified line, counted from the line's end (k = 0 is the
// rightmost space). The remainder of FreeWidth / Gaps goes one pixel at a time to spaces from
// the second rightmost on, so a line can end a pixel short of the width.
int GapExtra(const TLineObj& line, int k);
