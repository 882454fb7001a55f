/*
 * Test doubles for text layout. FakeMeasurer gives each character a fixed width, so expected
 * breaks and justification can be worked out by hand. RecordingOutput stores every TextOut call
 * instead of drawing it, so tests can compare the position, options, clip rectangle, text,
 * per-character advances and colour.
 */
#pragma once
// Fixed widths per character and a recording output, so that breaks and positions are exact.
#include "controls/TextMeasurer.h"
#include "controls/TextOutput.h"

#include <string>
#include <vector>

// Every character 10 pixels wide, a space 5, a line 16 high.
class FakeMeasurer : public TextMeasurer {
  public:
    static int Width(char c) { return c == ' ' ? 5 : 10; }
    int TextWidth(std::string_view text) const override {
        int w = 0;
        for (char c : text)
            w += Width(c);
        return w;
    }
    // Running sums, each covering the text up to and including its character: "a b" gives 10, 15,
    // 25.
    std::vector<int> PrefixWidths(std::string_view text) const override {
        std::vector<int> e;
        int w = 0;
        for (char c : text)
            e.push_back(w += Width(c));
        return e;
    }
    int TextHeight(std::string_view) const override { return 16; }
};

struct TextOutCall {
    int x, y;
    unsigned options;
    TRect rect;
    std::string text;
    std::vector<int> advances;
    TColor color;
};

class RecordingOutput : public TextOutput {
  public:
    void TextOut(int x, int y, unsigned options, const TRect& rect, std::string_view text,
                 std::span<const int> advances, TColor color) override {
        calls.push_back({x, y, options, rect, std::string(text),
                         std::vector<int>(advances.begin(), advances.end()), color});
    }
    std::vector<TextOutCall> calls;
};
