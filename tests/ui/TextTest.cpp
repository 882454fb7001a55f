// Code page 1250 text, font heights and label sizing.
#include "ui/CellMetrics.h"
#include "ui/Cp1250.h"
#include "ui/TFont.h"
#include "ui/TLabel.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

TEST(Cp1250, RoundTripsCzechAndLowercasesAccentedCapitals) {
    const std::string utf8 = "Příliš žluťoučký kůň úpěl ďábelské ódy ŠČŘŽÝÁÍÉŮÚŤĎŇ";
    const std::string cp = Utf8ToCp1250(utf8);
    // Each character takes one byte in code page 1250 and one UTF-16 unit in a QString, so the
    // lengths match; converting back must restore the exact UTF-8.
    EXPECT_EQ(cp.size(), QString::fromStdString(utf8).size());
    EXPECT_EQ(Cp1250ToUtf8(cp), utf8);
    // Accented capitals must lower to their small forms, as plain ASCII letters do.
    EXPECT_EQ(Cp1250ToUtf8(LowerCase(Utf8ToCp1250("ŠČŘŽÝÁÍÉŮÚŤĎŇ Abc"))), "ščřžýáíéůúťďň abc");
    EXPECT_TRUE(SameText(Utf8ToCp1250("Úvod"), Utf8ToCp1250("úVOD")));
    EXPECT_FALSE(SameText("uvod", "uvo"));
}

TEST(FontHeight, NegativeIsPixelSizeAndPositiveIsTheCellHeight) {
    TFont f;
    f.SetName("Tahoma");
    f.SetHeight(-20);
    // A negative height is the pixel size itself; a positive one is the cell height, checked
    // within a pixel.
    EXPECT_EQ(f.ToQFont().pixelSize(), 20);
    for (int cell : {16, 24, 40}) {
        f.SetHeight(cell);
        EXPECT_NEAR(CellMetricsOf(f.ToQFont()).CellHeight(), cell, 1) << cell;
    }
    // The cell reaches over the carons of capitals (hinting may add a pixel).
    f.SetHeight(-24);
    // Negating the bounding top, negative above the baseline, gives how high the caron of Ž
    // reaches.
    const int caronTop = -QFontMetrics(f.ToQFont()).boundingRect(QString::fromUtf8("Ž")).top();
    EXPECT_GE(CellMetricsOf(f.ToQFont()).Ascent, caronTop - 2);
}

TEST(Label, AutoSizeFollowsTheTextAndRightAlignmentKeepsTheRightEdge) {
    TLabel label;
    label.SetBounds(100, 10, 200, 20);
    label.SetCaption("Krátký");
    const int shortWidth = label.Width;
    label.SetCaption("Mnohem delší text popisku");
    EXPECT_GT(label.Width, shortWidth);

    label.SetAlignment(TAlignment::taRightJustify);
    // Right-aligned, the label keeps Left + Width when the caption shrinks to one letter, moving
    // Left instead.
    const int right = label.Left + label.Width;
    label.SetCaption("x");
    EXPECT_EQ(label.Left + label.Width, right);

    label.SetCaption(""); // an empty caption still has the height of a line
    EXPECT_GT(label.Height, 0);
    label.SetAutoSize(false);
    label.SetBounds(0, 0, 50, 50);
    label.SetCaption("Text, který se nevejde");
    // With auto size off the given width of 50 stays though the text is wider.
    EXPECT_EQ(label.Width, 50);
}

TEST(Label, AutoSizeOffForGivenBoundsEndsAsTurningItOffAndSettingThem) {
    // A caption changed while updating, then the size given: a right-aligned label's left edge
    // still follows the text measured before.
    for (const TAlignment alignment :
         {TAlignment::taLeftJustify, TAlignment::taCenter, TAlignment::taRightJustify}) {
        TLabel plain, skipping;
        for (TLabel* label : {&plain, &skipping}) {
            label->SetBounds(300, 10, 40, 20);
            label->SetAlignment(alignment);
            // The update ends with this loop body, so the caption, auto size and size all change
            // inside one batch.
            const LabelUpdate update(*label);
            label->SetCaption("Mnohem delší text popisku");
            if (label == &plain)
                label->SetAutoSize(false);
            else
                label->SetAutoSizeOffForBounds();
            label->Width = 120;
            label->Height = 30;
        }
        EXPECT_EQ(QRect(skipping.Left, skipping.Top, skipping.Width, skipping.Height),
                  QRect(plain.Left, plain.Top, plain.Width, plain.Height))
            << static_cast<int>(alignment);
    }
}

TEST(Label, AmpersandMarksAnAcceleratorAndDoubleAmpersandIsOne) {
    TLabel a, b;
    a.SetCaption("A&B");
    b.SetCaption("AB");
    // A single ampersand is not drawn, so A&B is as wide as AB; a doubled one draws one ampersand,
    // making A&&B wider.
    EXPECT_EQ(a.Width, b.Width);
    TLabel c, d;
    c.SetCaption("A&&B");
    d.SetCaption("A&B");
    d.ShowAccelChar = false;
    d.SetCaption("A&B ");
    d.SetCaption("A&B");
    EXPECT_GT(c.Width, b.Width);
}
