// Text fields drawn: embedded and device fonts, the HTML subset, wrapping, the box's border and
// background, the text coming from the field's variable, and hostile fields.
#include "movie/EditText.h"

#include "MovieFixture.h"

using movie::EditText;
using movie::SwfBuilder;
using movie::TextFieldSetup;

namespace {
// kRed is the colour every Field() gets; kBlue equals the '#1E28DC' used in the HTML cases.
const QColor kRed(220, 30, 30), kBlue(30, 40, 220);

// The picture's pixels that are drawn (alpha above a quarter): how many, and where.
struct Ink {
    int Count = 0;
    QRect Box;
};
// Pixels with alpha below 64 are skipped, and so are those the optional filter rejects. Box is the
// union of 1 x 1 rectangles and stays an empty QRect when nothing counts.
Ink InkOf(const QImage& image, std::function<bool(QColor)> counts = nullptr) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 64 || (counts && !counts(c))) continue;
            ++ink.Count;
            ink.Box |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// One field on a 200 x 100 stage, in the given device font unless the field names a font.
QImage FieldFrame(TextFieldSetup field, const std::string& deviceFont = "_sans",
                  const movie::MovieRenderer::TextSource& source = nullptr) {
    // A device font is defined only when the field names none, so tests that set field.font keep
    // their own embedded font.
    SwfBuilder b(200, 100, 12);
    if (!field.font) field.font = b.DefineDeviceFont(deviceFont);
    b.Place(1, b.DefineEditText(field));
    b.ShowFrame();
    const QByteArray file = b.Finish();
    const auto m = movie::ReadMovie(std::string_view(file.constData(), size_t(file.size())));
    EXPECT_TRUE(m);
    QImage out(200, 100, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    // A movie that fails to read has already failed the EXPECT above; returning the transparent
    // image makes every InkOf count zero.
    if (!m) return out;
    movie::MovieRenderer r(m);
    r.SetTextSource(source);
    QPainter p(&out);
    r.DrawInto(p, QRectF(0, 0, 200, 100), 0, 0);
    return out;
}

// The default height of 20 px and the kRed colour apply unless a test overrides them; every flag
// stays at its default.
TextFieldSetup Field(QRectF box, std::string text, double heightPx = 20) {
    TextFieldSetup f;
    f.box = box;
    f.text = std::move(text);
    f.heightPx = heightPx;
    f.colour = kRed;
    return f;
}
} // namespace

TEST(MovieEditText, EmbeddedFontDrawsWhereStaticTextWould) {
    QFont font("DejaVu Sans");
    // Static text with its baseline at (10, 60), and a field whose first baseline falls there:
    // two pixels of gutter and the font's ascent below the top of its box.
    SwfBuilder b(200, 100, 12);
    const uint16_t id = b.DefineFont(font, "xHoiI");
    b.Place(1, b.DefineText(id, "Hoi", 40, kRed, QPointF(10, 60)));
    b.ShowFrame();
    const QImage expected = RenderFrame(b.Finish(), 0);

    QFont big(font);
    big.setPixelSize(1024);
    // Ascent is measured at 1024 px, turned into twips (20 per pixel, as Bounds.XMin 20 for x = 1
    // shows below), divided by 20480 = 1024 * 20 and scaled to 40 px.
    const double ascentPx = movie::Twips(QFontMetricsF(big).ascent()) / 20480.0 * 40;
    // The box starts at x = 8 because a 2-pixel gutter then puts the first glyph at x = 10, where
    // the static text starts.
    TextFieldSetup f = Field(QRectF(8, 60 - 2 - ascentPx, 150, 60), "Hoi", 40);
    f.useOutlines = true;
    SwfBuilder c(200, 100, 12);
    f.font = c.DefineFont(font, "xHoiI");
    c.Place(1, c.DefineEditText(f));
    c.ShowFrame();
    const QImage field = RenderFrame(c.Finish(), 0);

    const Ink ink = InkOf(expected);
    ASSERT_GT(ink.Count, 200);
    int differing = 0;
    for (int y = 0; y < field.height(); ++y)
        for (int x = 0; x < field.width(); ++x)
            differing +=
                std::abs(field.pixelColor(x, y).alpha() - expected.pixelColor(x, y).alpha()) > 128;
    // Under 5% of the static text's ink may differ by more than half the alpha range.
    EXPECT_LT(differing, ink.Count / 20) << "of " << ink.Count;
    // QColor(c.rgb()) forces alpha to 255, so antialiased edge pixels are judged by colour alone.
    const auto red = [](QColor c) { return Near(QColor(c.rgb()), kRed, 24); };
    EXPECT_GT(InkOf(field, red).Count, ink.Count * 9 / 10);
}

TEST(MovieEditText, HtmlSetsColourSizeAlignmentAndBreaks) {
    struct Case {
        const char* html;
        std::function<void(const QImage&)> check;
    };
    const auto blue = [](QColor c) { return Near(c, kBlue, 40); };
    const auto red = [](QColor c) { return Near(c, kRed, 40); };
    const Case cases[] = {
        {"<font color='#1E28DC'>II</font>I",
         [&](const QImage& f) {
             EXPECT_GT(InkOf(f, blue).Count, 20);
             EXPECT_GT(InkOf(f, red).Count, 10);
             // The blue "II" must end before the red "I" begins, so colour changes stay in text
             // order.
             EXPECT_LT(InkOf(f, blue).Box.right(), InkOf(f, red).Box.left());
         }},
        {"<font size='60'>I</font>", [](const QImage& f) { EXPECT_GT(InkOf(f).Box.height(), 35); }},
        {"<font size='+20'>I</font>I",
         [](const QImage& f) { EXPECT_GT(InkOf(f).Box.height(), 22); }},
        {"<p align='right'>I</p>",
         [](const QImage& f) { EXPECT_NEAR(InkOf(f).Box.right(), 196, 4); }},
        {"<P ALIGN=\"center\">I</P>",
         [](const QImage& f) { EXPECT_NEAR(InkOf(f).Box.center().x(), 100, 4); }},
        {"<p align='left'>I</p>", [](const QImage& f) { EXPECT_NEAR(InkOf(f).Box.left(), 4, 3); }},
        {"I<br>I", [](const QImage& f) { EXPECT_GT(InkOf(f).Box.height(), 30); }},
        {"<p>I</p><p>I</p>", [](const QImage& f) { EXPECT_GT(InkOf(f).Box.height(), 30); }},
        // A paragraph's end keeps its last character's size: the next line is as tall.
        {"<p><font size='40'>I</font></p><p><font color='#1E28DC'>I</font></p>",
         [&](const QImage& f) {
             EXPECT_GT(InkOf(f, blue).Box.bottom() - InkOf(f, red).Box.bottom(), 40);
         }},
        {"<font letterspacing='10'>IIII</font>",
         [](const QImage& f) { EXPECT_GT(InkOf(f).Box.width(), 35); }},
        {"&lt;&amp;&gt;", [](const QImage& f) { EXPECT_GT(InkOf(f).Box.width(), 30); }},
        {"<u>__</u>", [](const QImage& f) { EXPECT_GT(InkOf(f).Count, 0); }},
    };
    for (const Case& c : cases) {
        TextFieldSetup f = Field(QRectF(0, 0, 200, 100), c.html);
        // HTML tags are parsed only with html set, and multiline lets <br> and <p> start new
        // lines.
        f.html = f.multiline = true;
        SCOPED_TRACE(c.html);
        c.check(FieldFrame(f));
    }
    // Bold draws heavier strokes than regular.
    TextFieldSetup plain = Field(QRectF(0, 0, 200, 100), "<b>IIII</b>");
    plain.html = true;
    const int bold = InkOf(FieldFrame(plain)).Count;
    plain.text = "IIII";
    // Bold must add more than a quarter more ink: 5 / 4 of the regular count.
    EXPECT_GT(bold, InkOf(FieldFrame(plain)).Count * 5 / 4);
}

TEST(MovieEditText, WordWrapBreaksAtTheBoxAndLinesStayInside) {
    const QRectF box(10, 10, 100, 80);
    // A word longer than the line is broken inside; the others move down whole.
    TextFieldSetup f = Field(box, "wordwordwordword word");
    f.multiline = f.wordWrap = true;
    const Ink wrapped = InkOf(FieldFrame(f));
    // With wrapping on, every inked pixel stays inside the 100 x 80 box starting at (10, 10).
    EXPECT_TRUE(box.contains(wrapped.Box)) << wrapped.Box.x() << "," << wrapped.Box.width();
    EXPECT_GT(wrapped.Box.height(), 40); // three lines or more

    f.wordWrap = false; // one line, cut off at the box
    const Ink cut = InkOf(FieldFrame(f));
    EXPECT_LT(cut.Box.height(), 22);
    // Without wrapping, the line runs to the box's right edge at x = 110 and is cut there, so the
    // ink ends between 106 and 110.
    EXPECT_GE(cut.Box.right(), 106);
    EXPECT_LE(cut.Box.right(), 110);

    f.multiline = false; // a single-line field shows its first line
    f.text = "word\nword";
    // With multiline off, the text after the newline is not drawn, so the ink is only one line
    // tall.
    EXPECT_LT(InkOf(FieldFrame(f)).Box.height(), 22);
}

TEST(MovieEditText, BorderBackgroundAutoSizeAndPassword) {
    TextFieldSetup f = Field(QRectF(20, 20, 100, 40), "");
    f.border = true;
    const QImage framed = FieldFrame(f);
    // The empty bordered field still fills its box with a white background.
    EXPECT_TRUE(Near(framed.pixelColor(60, 40), Qt::white));
    // The border covers whole pixels: those starting at the box's edges.
    for (const QPoint at : {QPoint(20, 40), QPoint(60, 20), QPoint(120, 40), QPoint(60, 60)})
        EXPECT_TRUE(Near(framed.pixelColor(at), Qt::black)) << at.x() << "," << at.y();
    // The box spans x 20..120: the border covers the pixels at x = 20 and x = 120 (and y = 20, y =
    // 60), so x = 119 is still background and x = 121 lies outside.
    EXPECT_TRUE(Near(framed.pixelColor(119, 40), Qt::white));
    EXPECT_EQ(framed.pixelColor(10, 10).alpha(), 0);
    EXPECT_EQ(framed.pixelColor(60, 70).alpha(), 0);
    EXPECT_EQ(framed.pixelColor(121, 40).alpha(), 0);

    // A field that sizes itself grows to its text: to the right when aligned left, to the left
    // when aligned right; downwards in both.
    f.box = QRectF(100, 10, 10, 10);
    f.text = "wide text";
    f.autoSize = true;
    const Ink grown = InkOf(FieldFrame(f));
    // A left-aligned self-sizing field keeps its left edge at 100 and grows right past 160; the
    // right-aligned run keeps the right edge at 110 and grows left below 50.
    EXPECT_NEAR(grown.Box.left(), 100, 1);
    EXPECT_GT(grown.Box.right(), 160);
    EXPECT_GT(grown.Box.bottom(), 30);
    f.align = EditText::Right;
    const Ink leftwards = InkOf(FieldFrame(f));
    EXPECT_LT(leftwards.Box.left(), 50);
    EXPECT_NEAR(leftwards.Box.right(), 110, 1);

    TextFieldSetup secret = Field(QRectF(0, 0, 200, 100), "abc");
    secret.password = true;
    TextFieldSetup stars = Field(QRectF(0, 0, 200, 100), "***");
    // A password field draws one star per character, so "abc" gives the same pixels as "***".
    EXPECT_EQ(FieldFrame(secret), FieldFrame(stars));
}

TEST(MovieEditText, DeviceFontsDrawInsideTheBoxAndTheVariableGivesTheText) {
    const QRectF box(30, 30, 80, 30);
    // Generic names, a named family and an unknown name all fall back to some font that draws
    // inside the box.
    for (const char* font : {"_sans", "_serif", "_typewriter", "Arial", "No Such Font"}) {
        SCOPED_TRACE(font);
        const Ink ink = InkOf(FieldFrame(Field(box, "Hello World"), font));
        EXPECT_GT(ink.Count, 60);
        EXPECT_TRUE(box.contains(ink.Box));
    }
    // A field without a font of its own draws in the default one.
    TextFieldSetup noFont = Field(box, "Hello");
    // 0xFFFF is an id that this movie never defines.
    noFont.font = 0xFFFF;
    EXPECT_GT(InkOf(FieldFrame(noFont)).Count, 30);

    // The variable's value replaces the initial text; without a value the initial text shows.
    TextFieldSetup f = Field(box, "");
    f.variable = "score";
    std::string asked;
    const auto value = [&](const std::string& var,
                           const movie::actions::Clip*) -> std::optional<std::string> {
        asked = var;
        return std::string("42");
    };
    // The text source is asked by the field's variable name, and its "42" replaces the empty
    // initial text.
    EXPECT_GT(InkOf(FieldFrame(f, "_sans", value)).Count, 30);
    EXPECT_EQ(asked, "score");
    const auto none = [](const std::string&,
                         const movie::actions::Clip*) -> std::optional<std::string> { return {}; };
    // When the source returns no value, the empty initial text shows, so nothing is inked.
    EXPECT_EQ(InkOf(FieldFrame(f, "_sans", none)).Count, 0);
}

TEST(MovieEditText, HostileFieldsDrawNothingHarmful) {
    struct Case {
        const char* name;
        TextFieldSetup field;
    };
    auto html = [](std::string text) {
        TextFieldSetup f = Field(QRectF(10, 10, 100, 50), std::move(text));
        f.html = f.multiline = f.wordWrap = true;
        return f;
    };
    TextFieldSetup inverted = Field(QRectF(110, 60, -100, -50), "text");
    TextFieldSetup margins = Field(QRectF(10, 10, 100, 50), "many words in a narrow box");
    margins.wordWrap = margins.multiline = true;
    margins.leftMarginPx = 3000;
    margins.indentPx = 3000;
    TextFieldSetup leading = Field(QRectF(10, 10, 100, 50), "a\nb\nc\nd");
    leading.multiline = true;
    leading.leadingPx = -1600;
    // Text far outside its box is cut off.
    TextFieldSetup huge = Field(QRectF(10, 10, 100, 50), "W", 3000);
    std::string deep;
    // 2000 repetitions of three opening tags give 6000 unclosed nesting levels.
    for (int i = 0; i < 2000; ++i)
        deep += "<b><i><font color='#00ff00'>";
    const Case cases[] = {
        {"a box turned inside out", inverted},
        {"margins wider than the box", margins},
        {"a large negative leading", leading},
        {"the largest font height", huge},
        {
            "a huge html size",
            html("<font size='99999999'>W</font><font size='-99999'>x</font>"),
        },
        {"an unterminated tag", html("ab<font color='#ff0000' size='30")},
        {"an unterminated entity and attribute", html("&#99999999999;&amp<p align='")},
        {"deep nesting", html(deep + "x")},
        {"a long text", html(std::string(200000, 'W'))},
    };
    EXPECT_EQ(InkOf(FieldFrame(inverted)).Count, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ink ink = InkOf(FieldFrame(c.field));
        if (ink.Count > 0) {
            // Whatever does draw must stay within the 100 x 50 box at (10, 10), with one pixel of
            // slack on each side and two more to the right and below.
            EXPECT_TRUE(QRect(9, 9, 103, 53).contains(ink.Box));
        }
    }
}

TEST(MovieEditText, FieldsAndFontDetailsAreRead) {
    SwfBuilder b(200, 100, 12);
    const uint16_t font = b.DefineFont(QFont("DejaVu Sans"), "ab");
    const uint16_t device = b.DefineDeviceFont("Courier New", true, false);
    TextFieldSetup f = Field(QRectF(1, 2, 30, 40), "<b>hi</b>", 15);
    f.font = font;
    f.variable = "_root.name";
    f.html = f.wordWrap = f.border = f.useOutlines = true;
    f.align = EditText::Center;
    f.leftMarginPx = 3;
    f.leadingPx = -2;
    const uint16_t id = b.DefineEditText(f);
    b.ShowFrame();
    const QByteArray file = b.Finish();
    const auto m = movie::ReadMovie(std::string_view(file.constData(), size_t(file.size())));
    ASSERT_TRUE(m);
    const auto* field = std::get_if<EditText>(m->Find(id));
    ASSERT_TRUE(field);
    // Geometry is stored in twips (20 per pixel): x 1 gives 20, bottom 2 + 40 gives 840, height 15
    // gives 300, margin 3 gives 60 and leading -2 gives -40.
    EXPECT_EQ(field->Bounds.XMin, 20);
    EXPECT_EQ(field->Bounds.YMax, 840);
    EXPECT_EQ(field->FontId, font);
    EXPECT_EQ(field->Height, 300);
    EXPECT_EQ(field->Color, kRed);
    EXPECT_TRUE(field->Html && field->WordWrap && field->Border && field->UseOutlines);
    // Multiline, password and autoSize were never set, so they must read back false.
    EXPECT_FALSE(field->Multiline || field->Password || field->AutoSize);
    EXPECT_EQ(field->AlignTo, EditText::Center);
    EXPECT_EQ(field->LeftMargin, 60);
    EXPECT_EQ(field->Leading, -40);
    EXPECT_EQ(field->Variable, "_root.name");
    EXPECT_EQ(field->Text, "<b>hi</b>");

    const auto* embedded = std::get_if<movie::Font>(m->Find(font));
    ASSERT_TRUE(embedded);
    EXPECT_EQ(embedded->Name, "DejaVu Sans");
    // Glyphs are indexed in the order of "ab", so 'b' is glyph 1; sizes are in units of 20480 per
    // em.
    EXPECT_EQ(embedded->GlyphOfCode.at('b'), 1u);
    ASSERT_EQ(embedded->Advances.size(), 2u);
    EXPECT_GT(embedded->Advances[1], 20480 * 0.4);
    EXPECT_GT(embedded->Ascent, 20480 * 0.7);
    const auto* named = std::get_if<movie::Font>(m->Find(device));
    ASSERT_TRUE(named);
    EXPECT_EQ(named->Name, "Courier New");
    EXPECT_TRUE(named->Bold && named->Glyphs.empty());
    // The device font's name maps to a substitute family that is available for drawing.
    EXPECT_EQ(movie::DeviceFamily(named->Name), "Liberation Mono");
}

// Movies before version 6 write their text in code page 1250 (made on Czech systems), and fonts
// with 8-bit codes name their glyphs in it: such a field draws as the same text written in UTF-8
// in a later movie.
TEST(MovieEditText, OlderMoviesReadTextInCodePage1250) {
    const QString shown = QString::fromUtf8("„Šč€“ ěř");
    const std::string older = "\x84\x8A\xE8\x80\x93 \xEC\xF8";
    // Both paths are checked: a device font, and an embedded font whose version-5 movie also gets
    // a code table.
    for (const bool embedded : {false, true}) {
        auto frame = [&](int version, const std::string& text) {
            SwfBuilder b(200, 60, 12);
            TextFieldSetup f = Field(QRectF(0, 0, 200, 60), text, 30);
            if (embedded) {
                f.font = b.DefineFont(QFont("DejaVu Sans"), shown);
                f.useOutlines = true;
                if (version < 6) {
                    // DefineFontInfo: the same glyphs by 8-bit codes.
                    QByteArray info;
                    // The payload is the font id in little-endian order, a name length of 4, the
                    // name "Font", a zero flags byte, and then one 8-bit code per glyph, in glyph
                    // order.
                    info.append(char(*f.font & 0xFF)).append(char(*f.font >> 8));
                    info.append(char(4)).append("Font").append(char(0));
                    info.append(older.data(), static_cast<qsizetype>(older.size()));
                    b.RawTag(13, info);
                }
            } else {
                f.font = b.DefineDeviceFont("_sans");
            }
            b.Place(1, b.DefineEditText(f));
            b.ShowFrame();
            // The version passed to Finish is the one the reader uses to choose between code page
            // 1250 and UTF-8.
            return RenderFrame(b.Finish('F', version), 0);
        };
        const QImage expected = frame(8, shown.toStdString());
        EXPECT_GT(InkOf(expected).Count, 100) << embedded;
        // The version-5 movie with code-page bytes must render pixel for pixel like the version-8
        // movie with UTF-8 text.
        EXPECT_EQ(frame(5, older), expected) << embedded;
    }
}
