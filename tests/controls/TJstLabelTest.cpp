#include "controls/TJstLabel.h"

#include "FakeText.h"
#include "ui/CellMetrics.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <numeric>

namespace {

// A justified label measured with the fixed widths of FakeMeasurer.
class FakeJstLabel : public TJstLabel {
  public:
    using TJstLabel::AdjustBounds;

  protected:
    std::unique_ptr<TextMeasurer> MakeMeasurer() const override {
        return std::make_unique<FakeMeasurer>();
    }
};

bool operator==(const TRect& a, const TRect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

std::vector<TextOutCall> DrawOneLine(const TJstLabel& label, const TRect& r, const TLineObj& line) {
    RecordingOutput out;
    label.DrawLine(r, line, 0, FakeMeasurer(), out);
    return out.calls;
}

TEST(TJstLabel, StartsWrappedWithoutAutoSize) {
    TJstLabel label;
    EXPECT_TRUE(label.WordWrap());
    EXPECT_FALSE(label.AutoSize());
    // Word wrap is switched on while auto size is still on, which sizes the label to one line.
    EXPECT_EQ(label.Height, CellMetricsOf(label.Font.ToQFont()).CellHeight());
    EXPECT_EQ(label.Width, 65);
}

TEST(TJstLabel, DrawLineWidensSpacesFromTheRight) {
    FakeJstLabel label;
    label.Font.SetColor(clBlue);
    struct {
        const char* name;
        TLineObj line;
        int width;
        std::string drawn;
        std::vector<int> advances;
    } const cases[] = {
        {"one gap takes the whole free width",
         {"aaa bbb", 9, 1},
         74,
         "aaa bbb",
         {10, 10, 10, 14, 10, 10, 10}},
        // Gaps from the right get 2, 2, 3, 2.
        {"remainder from the second space on the right",
         {"a b c d e", 10, 4},
         100,
         "a b c d e",
         {10, 7, 10, 8, 10, 7, 10, 7, 10}},
        {"a leading space never widens", {" ab c", 4, 2}, 100, " ab c", {5, 10, 10, 7, 10}},
        {"natural spacing", {"a b", 0, 0}, 100, "a b", {10, 5, 10}},
        // Only characters within the width plus one pixel are drawn.
        {"cut at the width", {"abcd", 0, 0}, 30, "abc", {10, 10, 10}},
        {"one pixel too wide still shows", {"abcd", 0, 0}, 39, "abcd", {10, 10, 10, 10}},
        {"nothing fits", {"abc", 0, 0}, 5, "", {}},
        {"empty line", {"", 0, 0}, 100, "", {}},
        // The rightmost drawn space is gap 0, whatever was cut off behind it.
        // (Counted from the line's end, this space would be gap 2 and get 2.)
        {"gaps count from the last drawn space", {"a b c de", 5, 3}, 24, "a b", {10, 6, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto calls = DrawOneLine(label, Rect(3, 7, 3 + c.width, 23), c.line);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].x, 3);
        EXPECT_EQ(calls[0].y, 7);
        EXPECT_EQ(calls[0].text, c.drawn);
        EXPECT_EQ(calls[0].advances, c.advances);
        EXPECT_EQ(calls[0].color, clBlue);
    }
}

TEST(TJstLabel, DisabledLineIsEmbossed) {
    FakeJstLabel label;
    label.Enabled = false;
    const auto calls = DrawOneLine(label, Rect(0, 16, 100, 32), TLineObj("ab", 0, 0));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].color, clBtnHighlight);
    EXPECT_EQ(calls[0].x, 1);
    EXPECT_EQ(calls[0].y, 17);
    EXPECT_TRUE(calls[0].rect == Rect(1, 17, 101, 33));
    EXPECT_EQ(calls[1].color, clBtnShadow);
    EXPECT_EQ(calls[1].x, 0);
    EXPECT_EQ(calls[1].y, 16);
    EXPECT_EQ(calls[1].text, "ab");
}

TEST(TJstLabel, DoDrawTextPutsLinesInBandsFromZeroClampedToTheBottom) {
    FakeJstLabel label;
    label.SetCaption("aaa bbb ccc\r\nd");
    RecordingOutput out;
    label.DoDrawText(Rect(0, 5, 74, 20), kDrawTextExpandTabs | kDrawTextWordBreak, FakeMeasurer(),
                     out);
    // The line "d" would start at the bottom, in an empty band: it is not drawn.
    ASSERT_EQ(out.calls.size(), 2u);
    EXPECT_TRUE(out.calls[0].rect == Rect(0, 0, 74, 16));
    EXPECT_TRUE(out.calls[1].rect == Rect(0, 16, 74, 20));
    EXPECT_EQ(out.calls[0].text, "aaa bbb");
    EXPECT_EQ(out.calls[0].advances[3], 14); // justified
    EXPECT_EQ(out.calls[1].text, "ccc");
    for (const auto& call : out.calls)
        EXPECT_EQ(call.options, 0u); // transparent, unclipped
}

TEST(TJstLabel, AlignmentFlagsBecomeOutputOptions) {
    struct {
        TAlignment alignment;
        unsigned options;
    } const cases[] = {
        {TAlignment::taLeftJustify, 0},
        {TAlignment::taCenter, 0},
        {TAlignment::taRightJustify, kTextOutOpaque},
    };
    for (const auto& c : cases) {
        FakeJstLabel label;
        label.SetCaption("a");
        label.SetAlignment(c.alignment);
        RecordingOutput out;
        label.PaintCaption(FakeMeasurer(), out);
        ASSERT_EQ(out.calls.size(), 1u);
        EXPECT_EQ(out.calls[0].options, c.options);
    }
}

TEST(TJstLabel, EveryLayoutDrawsAtTheTop) {
    const struct {
        TTextLayout layout;
        std::size_t passes;
    } cases[] = {{TTextLayout::tlTop, 1}, {TTextLayout::tlCenter, 2}, {TTextLayout::tlBottom, 2}};
    for (const auto& c : cases) {
        FakeJstLabel label;
        label.SetBounds(0, 0, 100, 200);
        label.SetCaption("ab");
        label.SetLayout(c.layout);
        RecordingOutput out;
        label.PaintCaption(FakeMeasurer(), out);
        ASSERT_EQ(out.calls.size(), c.passes);
        for (const auto& call : out.calls)
            EXPECT_EQ(call.y, 0);
    }
}

TEST(TJstLabel, AutoSizeSetsHeightToTheLinesAndKeepsWidth) {
    struct {
        const char* name;
        std::string caption;
        int lines;
    } const cases[] = {
        {"empty caption", "", 1},
        // Three paragraphs wrapping into two, one and two lines at 74 pixels.
        {"three paragraphs", "aaa bbb ccc\r\nddd\r\neee fff ggg", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeJstLabel label;
        label.Width = 74;
        label.Height = 3;
        label.SetCaption(c.caption);
        label.AdjustBounds();
        EXPECT_EQ(label.Height, 3); // auto size is off
        label.SetAutoSize(true);
        EXPECT_EQ(label.Height, 16 * c.lines);
        EXPECT_EQ(label.Width, 74);
    }
}

// With the real font, a justified line ends at the width or a pixel short of it (the remainder
// of the free width loses at most one pixel); other lines stay within the width.
TEST(TJstLabel, JustifiedLinesFillTheWidthInTheRealFont) {
    TJstLabel label;
    label.Font.SetName("Tahoma");
    label.SetBounds(0, 0, 180, 300);
    label.SetCaption("P\xF8irozen\xE9 lesy st\xF8"
                     "edn\xED Evropy tvo\xF8\xED hlavn\xEC buky, "
                     "duby a habry; jehli\xE8nany se v nich objevuj\xED jen m\xEDstn\xEC.\r\n"
                     "Kr\xE1tk\xFD odstavec.");
    const QFont font = label.Font.ToQFont();
    const FontTextMeasurer measurer(font);
    RecordingOutput out;
    label.PaintCaption(measurer, out);

    const auto lines = BreakLines(label.Caption(), label.Width, measurer);
    ASSERT_EQ(out.calls.size(), lines.size());
    ASSERT_GE(lines.size(), 4u);
    int justified = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int right =
            std::accumulate(out.calls[i].advances.begin(), out.calls[i].advances.end(), 0);
        EXPECT_EQ(out.calls[i].y, CellMetricsOf(font).CellHeight() * static_cast<int>(i));
        if (lines[i].Gaps > 0) {
            ++justified;
            EXPECT_GE(right, label.Width - 1) << lines[i].LineText;
        }
        EXPECT_LE(right, label.Width) << lines[i].LineText;
    }
    EXPECT_GE(justified, 2);

    // And it paints: some ink in the first line's band near each margin.
    QImage image(label.Width, label.Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        label.Transparent = true;
        label.Paint(painter);
    }
    const auto inkInColumns = [&](int from, int to) {
        for (int y = 0; y < QFontMetrics(font).height(); ++y)
            for (int x = from; x < to; ++x)
                if (qGray(image.pixel(x, y)) < 128) return true;
        return false;
    };
    EXPECT_TRUE(inkInColumns(0, 3));
    EXPECT_TRUE(inkInColumns(label.Width - 4, label.Width));
}

} // namespace
