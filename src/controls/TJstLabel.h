#pragma once
// A label that aligns both margins: the caption is broken at spaces to the label's width and
// every automatically broken line is stretched to that width by widening its spaces. Lines that
// end at a carriage return, and the last line, keep natural spacing. Everything but measuring,
// breaking and drawing the text is the plain label's.
//
// Quirks kept on purpose: the text always starts at the top whatever Layout says (and in the
// centred and bottom layouts it is drawn twice at the same place), line tops count from 0, the
// caption is drawn as it is (no accelerator marks), and the width never changes with AutoSize.
#include "controls/TLineObj.h"
#include "controls/TextMeasurer.h"
#include "controls/TextOutput.h"
#include "ui/TLabel.h"
#include "ui/TRect.h"

#include <memory>

// The classic draw-text flags a label hands to its text drawing.
enum TDrawTextFlag : unsigned {
    kDrawTextCenter = 0x1,
    kDrawTextRight = 0x2,
    kDrawTextWordBreak = 0x10,
    kDrawTextExpandTabs = 0x40,
    kDrawTextCalcRect = 0x400,
};

class TJstLabel : public TLabel {
  public:
    // Word wrap on, auto size off.
    TJstLabel();

    const char* KindName() const override { return "justifiedLabel"; }

    // The flags the label draws its text with: alignment, word wrap, tab expansion.
    unsigned DrawTextFlags() const;
    // Draws the caption as the label's paint does: in the centred and bottom layouts a first
    // pass meant to measure the text (it draws too), then the real pass. Both at the top.
    void PaintCaption(const TextMeasurer& measurer, TextOutput& output) const;
    // Breaks the caption to the width of r and draws line i in the band from H * i to
    // H * (i + 1), clamped to r's bottom, where H is the height of "Wg"; lines whose band would
    // start at or below the bottom are not drawn (at least the first line is). The flags become
    // the output options (only the fill and clip bits have an effect).
    void DoDrawText(const TRect& r, unsigned flags, const TextMeasurer& measurer,
                    TextOutput& output) const;
    // Draws one line at r's top left: the characters that fit in r's width plus one pixel, every
    // space but a leading one widened by GapExtra counted from the right. A disabled label draws
    // an embossed copy (highlight one pixel down and right, shadow on top).
    void DrawLine(const TRect& r, const TLineObj& line, unsigned options,
                  const TextMeasurer& measurer, TextOutput& output) const;

  protected:
    // With AutoSize on: Height = height of "Wg" times the number of lines the caption breaks
    // into at the current width.
    void AdjustBounds() override;
    void DrawText(QPainter& painter) override;
    // The measurer of the label's font; tests substitute fixed widths.
    virtual std::unique_ptr<TextMeasurer> MakeMeasurer() const;

  private:
    // The measurer paints use, kept while the font stays (it caches character advances).
    const TextMeasurer& PaintMeasurer() const;
    mutable std::unique_ptr<TextMeasurer> paintMeasurer_;
    mutable std::uint64_t paintMeasurerFont_ = 0;
    // The caption broken to a width by the paint measurer, as a paint last broke it.
    const std::vector<TLineObj>& BrokenLines(int width, const TextMeasurer& measurer,
                                             std::size_t shown) const;
    struct Broken {
        std::vector<TLineObj> lines;
        std::string caption;
        int width = -1;
        std::size_t shown = 0; // 0: not lines of a paint
        std::uint64_t font = 0;
    };
    mutable Broken broken_;
};
