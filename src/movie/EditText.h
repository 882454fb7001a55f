#pragma once
// Text fields (DefineEditText): reading them, and laying out their text into shapes. The text is
// plain or a small HTML subset (p align, br, font face/color/size, b, i, u, textformat); it is
// drawn with the glyph outlines of an embedded font when the field asks for them, and with a
// device font through Qt otherwise. The extra font data text fields need (character codes,
// advances, ascent and descent) is read here too.
#include "movie/Movie.h"
#include "movie/SwfStream.h"

#include <string_view>

namespace movie {

// DefineEditText after the character id; its variable and text as UTF-8 (see MovieText).
EditText ReadEditText(SwfStream& in, int version);

// A byte of code page 1250 as its character: the text of movies before version 6, and the 8-bit
// character codes of fonts.
char16_t FromCodePage1250(uint8_t byte);
// A string of a movie (text, names, labels, script strings) as UTF-8: movies of version 6 and
// later write UTF-8, older ones the authoring machine's code page, here 1250.
std::string MovieText(std::string_view bytes, int version);

// What follows a DefineFont2/3's glyph outlines: the code table, then the layout when the font
// has one (ascent, descent, leading, advances; bounds and kerning are not needed).
void ReadFontCodesAndLayout(std::string_view tail, bool wideCodes, bool hasLayout, Font& font);
// DefineFontInfo (version 1) or DefineFontInfo2 after the font id: the name, style and codes of
// an already read font.
void ReadFontInfo(SwfStream& in, int version, Font& font);

// One fill per colour in a layer, as text is drawn: glyphs of one colour share a path.
struct FillsByColour {
    explicit FillsByColour(Qt::FillRule rule) : Rule(rule) {}
    QPainterPath& For(QColor colour);
    ShapeLayer Layer;
    Qt::FillRule Rule;
    std::map<QRgb, size_t> Index;
};

// A field ready to draw: its box (twips, grown when the field sizes itself to its text), the
// background and border, and the text, which is drawn clipped to the box.
struct FieldDrawing {
    QRectF Box;
    Shape Frame; // background and border; empty without a border
    Shape Text;  // glyphs one fill per colour, underlines in a layer of their own
};

// Lays out a field's text (already the current one, UTF-8: its variable's value or its initial
// text).
// Fonts are looked up in the movie's dictionary. Device fonts need a running QGuiApplication;
// without one such text is not drawn.
FieldDrawing LayOutEditText(const EditText& field, std::string_view text, const Movie& movie,
                            const Limits& limits);

// The Qt family drawn for a device font name (_sans, _serif, _typewriter, common names, or any
// family installed here); unknown names draw in the sans family.
QString DeviceFamily(const std::string& name);

} // namespace movie
