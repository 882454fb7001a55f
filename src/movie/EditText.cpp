/*
 * Reads edit-text field tags and the code and layout parts of font tags from a movie stream, and
 * lays a field's text out into filled outline paths. LayOutEditText turns plain or HTML-subset
 * text into a Styled run, where each character points at a shared Format. It then breaks that run
 * into Lines, measuring each character through the Face that Layout picks: an embedded font's
 * outlines when the field uses outlines, else a device font. Device raw fonts are cached for the
 * whole process under a mutex, while faces and their glyphs are cached per layout. Limits cap both
 * the text decoded and the number of path points drawn.
 */
#include "movie/EditText.h"

#include "ui/Cp1250.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace movie {
namespace {

constexpr int kGutter = 40;        // twips between the box and the text, on every side
constexpr int kMaxHeight = 65535;  // twips: the largest size a field itself can ask for
constexpr double kDeviceEm = 1024; // device glyphs are taken at this pixel size and scaled

// Lowercases ASCII letters only; every other byte, such as those of UTF-8 sequences, passes
// through unchanged.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// ---- Fonts -------------------------------------------------------------------------------

// A device font at kDeviceEm pixels, unhinted so that its shapes and advances scale exactly.
// Raw fonts are kept once made: a frame lays out the same few fonts again and again.
QRawFont DeviceFont(const QString& family, bool bold, bool italic) {
    // Every layout, on any thread, shares this cache, so each lookup and insert happens under the
    // one lock; the raw font is returned by value.
    static std::mutex lock;
    static std::map<std::tuple<QString, bool, bool>, QRawFont> made;
    const std::lock_guard<std::mutex> guard(lock);
    const auto key = std::make_tuple(family, bold, italic);
    if (auto it = made.find(key); it != made.end()) return it->second;
    QFont font(family);
    font.setPixelSize(static_cast<int>(kDeviceEm));
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    // With merging off, glyphs come only from the chosen family, so a character it lacks gets no
    // glyph rather than one from a fallback font.
    font.setStyleStrategy(QFont::NoFontMerging);
    // A font that cannot be made is stored too, as an invalid raw font, so it is not tried again;
    // Make then gives its characters no glyph and no advance.
    return made.emplace(key, QRawFont::fromFont(font)).first->second;
}

// One font as the layout uses it: an embedded font's outlines, or a device font's.
class Face {
  public:
    // Set only when the field uses outlines and a suitable font was found; while it is null, the
    // Device font is used.
    const Font* Embedded = nullptr;
    QRawFont Device;
    // Outlines and advances are in these units, and a character's scale is its format's Height
    // divided by this value: a device font at 240 twips gives 240 / 1024 = 0.234375.
    double Em() const { return Embedded ? Embedded->EmUnits : kDeviceEm; }
    double Ascent() const {
        if (!Embedded) return Device.ascent();
        // A font without layout data has Ascent 0, so 80% of the em is taken, and Descent below
        // takes 20%; at 1024 units that gives 819.2 and 204.8.
        return Embedded->Ascent > 0 ? Embedded->Ascent : Embedded->EmUnits * 0.8;
    }
    double Descent() const {
        if (!Embedded) return Device.descent();
        return Embedded->Descent > 0 ? Embedded->Descent : Embedded->EmUnits * 0.2;
    }
    // The glyph of a character with its advance, in em units; no outline when it has none.
    // Device glyphs are costly to make, so each is made once per layout.
    const std::pair<QPainterPath, double>& Glyph(char16_t c) const {
        // made_ is mutable so const Faces can fill it; references into an unordered_map stay valid
        // when later inserts rehash it, so the returned reference can be held while further glyphs
        // are made.
        auto it = made_.find(c);
        if (it == made_.end()) it = made_.emplace(c, Make(c)).first;
        return it->second;
    }

  private:
    std::pair<QPainterPath, double> Make(char16_t c) const {
        if (Embedded) {
            const auto it = Embedded->GlyphOfCode.find(c);
            // A code the font does not map, or one mapped past its outlines, draws nothing; a
            // space still advances a quarter em so that words stay apart.
            if (it == Embedded->GlyphOfCode.end() || it->second >= Embedded->Glyphs.size())
                return {{}, c == u' ' ? Em() / 4 : 0};
            const QPainterPath& path = Embedded->Glyphs[it->second];
            // The advance comes from the font's layout table when that table covers the glyph;
            // otherwise the outline's right edge is used, but never less than a quarter em.
            const double advance = it->second < Embedded->Advances.size()
                                       ? Embedded->Advances[it->second]
                                       : std::max(Em() / 4, path.boundingRect().right());
            return {path, advance};
        }
        // FaceOf makes no device font without a GUI application, so then every character has
        // neither an outline nor an advance.
        if (!Device.isValid()) return {{}, 0};
        const QChar ch(c);
        const QList<quint32> glyphs = Device.glyphIndexesForString(QString(ch));
        // Only the first glyph of the character's string is used; its horizontal advance at 1024
        // pixels is the width in em units.
        if (glyphs.isEmpty()) return {{}, 0};
        const QList<QPointF> advances = Device.advancesForGlyphIndexes(glyphs);
        return {Device.pathForGlyph(glyphs[0]), advances.isEmpty() ? 0 : advances[0].x()};
    }
    mutable std::unordered_map<char16_t, std::pair<QPainterPath, double>> made_;
};

// ---- Text and its formats -------------------------------------------------------------------

struct Format {
    std::string FaceName; // empty: the field's font
    bool Bold = false, Italic = false, Underline = false;
    // 240 twips is 12 twip-points × 20; a field's own Height replaces it in LayOutEditText.
    int Height = 240; // twips
    QColor Color = Qt::black;
    uint8_t Align = EditText::Left;
    int LeftMargin = 0, RightMargin = 0, Indent = 0, Leading = 0;
    int LetterSpacing = 0; // twips added to each character's advance
    // Defaulted equality compares every field, and Styled::Add relies on it to share one Format
    // between characters.
    bool operator==(const Format&) const = default;
};

// Text and FormatOf are pushed together, one entry per character, so they always have the same
// length; LayOutEditText trims both in step.
struct Styled {
    std::u16string Text;
    std::vector<uint16_t> FormatOf; // per character, into Formats
    std::vector<Format> Formats;
    void Add(char16_t c, const Format& f) {
        // Formats are few; a hostile text's many are bounded, the last one standing for more.
        auto it = !Formats.empty() && Formats.back() == f
                      ? Formats.end() - 1
                      : std::find(Formats.begin(), Formats.end(), f);
        if (it == Formats.end()) {
            // Once 4096 formats are held, a new one is not stored and the character takes the last
            // stored format instead, so every FormatOf index fits in uint16_t.
            if (Formats.size() < 4096) Formats.push_back(f);
            it = Formats.end() - 1;
        }
        FormatOf.push_back(static_cast<uint16_t>(it - Formats.begin()));
        Text.push_back(c);
    }
    // A paragraph's end, in the format of its last character (the next line is at least as
    // tall as that format).
    void Break(const Format& f) {
        // Nothing is added to empty text or right after another break, so consecutive paragraph
        // tags do not stack up empty lines.
        if (Text.empty() || Text.back() == u'\n') return;
        const Format last = FormatOf.empty() ? f : Formats[FormatOf.back()];
        Add(u'\n', last);
    }
};

// Adds text, a line break for each of "\r\n", "\r" and "\n".
void AddPlain(const QString& text, const Format& f, Styled& out) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // For "\r\n" the \r is skipped and the \n added, giving one break; a lone \r becomes \n.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
        out.Add(c == u'\r' ? u'\n' : c, f);
    }
}

// &lt; &gt; &amp; &quot; &apos; &nbsp; and numeric references; others stay as written.
QString Unescape(const QString& s) {
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const qsizetype end = s[i] == u'&' ? s.indexOf(u';', i) : -1;
        // An & counts as a reference only if a ; follows within 10 characters: in "&amp;" the ; is
        // 4 characters after the &; otherwise the & is copied as it is.
        if (end < 0 || end - i > 10) {
            out += s[i];
            continue;
        }
        // The name is lowercased, so "&LT;" reads as "<" too.
        const QString name = s.mid(i + 1, end - i - 1).toLower();
        QChar c;
        if (name == u"lt")
            c = u'<';
        else if (name == u"gt")
            c = u'>';
        else if (name == u"amp")
            c = u'&';
        else if (name == u"quot")
            c = u'"';
        else if (name == u"apos")
            c = u'\'';
        else if (name == u"nbsp")
            c = QChar(0xA0);
        else if (name.startsWith(u'#')) {
            bool ok = false;
            const uint code =
                name.startsWith(u"#x") ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
            // Only codes 1 to 0xD7FF become characters; zero, surrogates and anything that does
            // not fit in one UTF-16 unit leave c null.
            if (ok && code > 0 && code < 0xD800) c = QChar(static_cast<char16_t>(code));
        }
        // An unrecognised reference copies only its & and carries on from the next character, so
        // the rest of it stays as written; a known one jumps to its ;.
        if (c.isNull()) {
            out += s[i];
            continue;
        }
        out += c;
        i = end;
    }
    return out;
}

// The attributes of a tag's inside ("font face='Arial' size=12"), names lowercased.
std::map<QString, QString> Attributes(const QString& inside) {
    std::map<QString, QString> out;
    // Attributes begin after the first space, which skips the tag name; a tag without a space has
    // none.
    qsizetype i = inside.indexOf(u' ');
    while (i >= 0 && i < inside.size()) {
        while (i < inside.size() && inside[i].isSpace())
            ++i;
        const qsizetype eq = inside.indexOf(u'=', i);
        // A piece without an =, an = at the very end, or an unclosed quote ends the list, and the
        // attributes read so far are kept.
        if (eq < 0) break;
        const QString name = inside.mid(i, eq - i).trimmed().toLower();
        i = eq + 1;
        while (i < inside.size() && inside[i].isSpace())
            ++i;
        if (i >= inside.size()) break;
        QString value;
        if (inside[i] == u'"' || inside[i] == u'\'') {
            const qsizetype close = inside.indexOf(inside[i], i + 1);
            if (close < 0) break;
            value = inside.mid(i + 1, close - i - 1);
            i = close + 1;
        } else {
            qsizetype end = i;
            while (end < inside.size() && !inside[end].isSpace())
                ++end;
            value = inside.mid(i, end - i);
            i = end;
        }
        // A repeated name keeps its last value.
        out[name] = Unescape(value);
    }
    return out;
}

// Converts pixels to twips at 20 per pixel, so "12" gives 240; text that does not parse, an absent
// attribute among it, leaves current as it was.
int Twips(const QString& px, int current) {
    bool ok = false;
    const double v = px.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return current;
    // The value is clamped before the cast, so huge numbers cannot overflow int.
    return static_cast<int>(std::clamp(v * 20, -double(kMaxHeight), double(kMaxHeight)));
}

// The HTML subset of text fields. Unknown tags are left out with their text kept; a tag without
// its closing bracket ends the text.
void AddHtml(const QString& html, const Format& base, Styled& out) {
    // A stack of opened tag names with their formats; the unnamed bottom entry holds the base
    // format and is never popped, so open.back() always exists.
    std::vector<std::pair<QString, Format>> open{{QString(), base}};
    qsizetype i = 0;
    while (i < html.size()) {
        const qsizetype lt = html.indexOf(u'<', i);
        // The text up to the next '<', or all the rest when there is none, is unescaped and added
        // in the innermost format.
        AddPlain(Unescape(html.mid(i, lt < 0 ? -1 : lt - i)), open.back().second, out);
        if (lt < 0) break;
        const qsizetype gt = html.indexOf(u'>', lt);
        if (gt < 0) break;
        i = gt + 1;
        const QString inside = html.mid(lt + 1, gt - lt - 1).trimmed();
        const bool closing = inside.startsWith(u'/');
        // The name is the first word, without a leading '/': "/font" gives "font".
        const QString name = inside.mid(closing ? 1 : 0).section(u' ', 0, 0).toLower();
        // "br/" covers "<br/>"; "<br />" already yields "br" because the name stops at the space.
        if (name == u"br" || name == u"br/") {
            out.Add(u'\n', open.back().second);
            continue;
        }
        if (closing) {
            // A closing p or li ends its paragraph in the format of the text inside it, before
            // that format is popped.
            if (name == u"p" || name == u"li") out.Break(open.back().second);
            // The innermost open tag of that name is popped, along with every tag opened inside
            // it; a closing tag that matches none changes nothing. k stops at 1, so the base entry
            // stays.
            for (size_t k = open.size(); k-- > 1;) {
                if (open[k].first != name) continue;
                open.resize(k);
                break;
            }
            continue;
        }
        Format f = open.back().second;
        const auto attributes = Attributes(inside);
        auto attribute = [&](const char16_t* key) {
            const auto it = attributes.find(QString::fromUtf16(key));
            return it == attributes.end() ? QString() : it->second;
        };
        if (name == u"p" || name == u"li") {
            // An opening p or li ends the paragraph before it; its align attribute then sets the
            // alignment for the new paragraph.
            out.Break(f);
            const QString align = attribute(u"align").toLower();
            if (align == u"left") f.Align = EditText::Left;
            if (align == u"right") f.Align = EditText::Right;
            if (align == u"center") f.Align = EditText::Center;
            if (align == u"justify") f.Align = EditText::Justify;
        } else if (name == u"b") {
            f.Bold = true;
        } else if (name == u"i") {
            f.Italic = true;
        } else if (name == u"u") {
            f.Underline = true;
        } else if (name == u"font") {
            if (const QString face = attribute(u"face"); !face.isEmpty())
                f.FaceName = face.section(u',', 0, 0).trimmed().toStdString();
            // QColor parses names and "#rrggbb" forms; an invalid or missing colour keeps the old
            // one.
            if (const QColor c(attribute(u"color")); c.isValid()) f.Color = c;
            if (const QString size = attribute(u"size"); !size.isEmpty()) {
                // A signed size changes the height: "+2" on 240 twips gives 240 + 40 = 280. An
                // unsigned size replaces it: "14" also gives 280. The result stays within 0 to
                // 65535.
                const bool relative = size.startsWith(u'+') || size.startsWith(u'-');
                const int change = Twips(size, relative ? 0 : f.Height);
                f.Height = std::clamp(relative ? f.Height + change : change, 0, kMaxHeight);
            }
            f.LetterSpacing = Twips(attribute(u"letterspacing"), f.LetterSpacing);
        } else if (name == u"textformat") {
            f.LeftMargin = Twips(attribute(u"leftmargin"), f.LeftMargin);
            f.RightMargin = Twips(attribute(u"rightmargin"), f.RightMargin);
            f.Indent = Twips(attribute(u"indent"), f.Indent);
            f.Leading = Twips(attribute(u"leading"), f.Leading);
        } else {
            // Text inside an unknown tag stays in the enclosing format, and its closing tag
            // matches nothing on the stack unless a subset tag of the same name is open.
            continue; // not a tag of the subset: nothing opens
        }
        // A hostile nesting stays bounded: past the bound a tag changes the innermost format.
        if (open.size() < 256)
            open.emplace_back(name, f);
        else
            open.back() = {name, f};
    }
}

// ---- Layout ---------------------------------------------------------------------------------

struct Placed {
    // A character placed on a line; its advance is read from the layout's advances by Index.
    size_t Index; // into the text
    double X;     // twips from the line's start
};
struct Line {
    std::vector<Placed> Glyphs;
    // Set after line breaking to the end of the last glyph that is not a space.
    double Width = 0; // without trailing spaces
    double Ascent = 0, Descent = 0;
    uint16_t Format = 0; // the first character's: alignment, margins, leading
    // False only on lines begun by word wrap; the indent applies just to lines where it is true.
    bool ParagraphStart = true;
    // The line is as tall as its tallest character (ascent and descent).
    void Fit(std::pair<double, double> heights) {
        Ascent = std::max(Ascent, heights.first);
        Descent = std::max(Descent, heights.second);
    }
};

// Chooses and caches a Face per face name and style for one layout; it holds references, so the
// field and the movie must outlive it.
class Layout {
  public:
    Layout(const EditText& field, const Movie& movie) : field_(field), movie_(movie) {
        for (const auto& [id, c] : movie.Dictionary)
            if (const auto* font = std::get_if<Font>(c.get())) fonts_.push_back(font);
        std::sort(fonts_.begin(), fonts_.end()); // a stable choice between equal names
    }

    // Faces are keyed without the size, because size is applied later as a scale by Height / Em.
    const Face& FaceOf(const Format& f) {
        const auto key = std::make_tuple(f.FaceName, f.Bold, f.Italic);
        if (auto it = faces_.find(key); it != faces_.end()) return it->second;
        Face face;
        const Font* own = nullptr;
        // The field's own font is the dictionary character that FontId names, if that character is
        // a Font.
        if (field_.FontId)
            if (const Character* c = movie_.Find(*field_.FontId)) own = std::get_if<Font>(c);
        // An empty FaceName takes the field's own font's name and adds its bold and italic; a
        // named face uses only the format's own style.
        const std::string name = f.FaceName.empty() && own ? own->Name : f.FaceName;
        const bool bold = f.Bold || (own && f.FaceName.empty() && own->Bold);
        const bool italic = f.Italic || (own && f.FaceName.empty() && own->Italic);
        if (field_.UseOutlines) {
            // The embedded font of the name and style, else of the name, else the field's own.
            const Font* best = nullptr;
            // The first font of that name (case-insensitive, with outlines) is kept unless a later
            // one matches the style too; the loop stops at the first exact match.
            for (const Font* font : fonts_) {
                if (font->Glyphs.empty() || Lower(font->Name) != Lower(name)) continue;
                if (!best || (font->Bold == bold && font->Italic == italic)) best = font;
                if (font->Bold == bold && font->Italic == italic) break;
            }
            if (!best && own && !own->Glyphs.empty()) best = own;
            face.Embedded = best;
        }
        // Device fonts are made only when the application is a QGuiApplication; otherwise the face
        // stays without one and draws nothing.
        if (!face.Embedded && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            face.Device = DeviceFont(DeviceFamily(name), bold, italic);
        // faces_ is a std::map, so the returned reference stays valid while other faces are added.
        return faces_.emplace(key, std::move(face)).first->second;
    }

  private:
    const EditText& field_;
    const Movie& movie_;
    std::vector<const Font*> fonts_;
    std::map<std::tuple<std::string, bool, bool>, Face> faces_;
};

} // namespace

// Gives the path for a colour. The first time a colour's rgba value is asked for, a fill style and
// an empty path with the layer's fill rule are appended; Index maps that rgba value to their
// shared position in Fills and FillPaths.
QPainterPath& FillsByColour::For(QColor colour) {
    auto [it, added] = Index.emplace(colour.rgba(), Layer.Fills.size());
    if (added) {
        FillStyle f;
        f.Color = colour;
        Layer.Fills.push_back(f);
        Layer.FillPaths.emplace_back().setFillRule(Rule);
    }
    return Layer.FillPaths[it->second];
}

// Reads a DefineEditText body after its character id: the bounds, two flag bytes, then each
// optional field whose flag bit is set, in the order the tag stores them, so the order of these
// reads must not change.
EditText ReadEditText(SwfStream& in, int version) {
    EditText f;
    f.Bounds = in.Rect();
    const uint8_t a = in.U8(), b = in.U8();
    f.WordWrap = a & 0x40;
    f.Multiline = a & 0x20;
    f.Password = a & 0x10;
    f.AutoSize = b & 0x40;
    f.Border = b & 0x08;
    f.Html = b & 0x02;
    f.UseOutlines = b & 0x01;
    if (a & 0x01) f.FontId = in.U16();
    if (b & 0x80) in.String(); // a font class of the script generation: drawn as a device font
    // A height follows whenever a font id or a font class is present.
    if ((a & 0x01) || (b & 0x80)) f.Height = in.U16();
    if (a & 0x04) f.Color = in.Rgba();
    if (a & 0x02) f.MaxLength = in.U16();
    if (b & 0x20) {
        // Alignment values above Justify are clamped to Justify.
        f.AlignTo = std::min<uint8_t>(in.U8(), EditText::Justify);
        f.LeftMargin = in.U16();
        f.RightMargin = in.U16();
        f.Indent = in.U16();
        f.Leading = in.S16();
    }
    f.Variable = MovieText(in.String(), version);
    if (a & 0x80) f.Text = MovieText(in.String(), version);
    return f;
}

// The titles' movies were made on Czech systems, whose code page is 1250, as the titles' own
// texts are.
std::string MovieText(std::string_view bytes, int version) {
    return version >= 6 ? std::string(bytes) : Cp1250ToUtf8(bytes);
}

char16_t FromCodePage1250(uint8_t byte) {
    // ASCII bytes map to themselves; any other byte is converted on its own as a one-byte string.
    if (byte < 0x80) return byte;
    const char c = static_cast<char>(byte);
    return Cp1250ToQString(std::string_view(&c, 1)).at(0).unicode();
}

// Reads the tail of a font tag: a code for each glyph (16-bit, or one 1250 byte), then, with
// layout data, the ascent, descent, leading and one advance per glyph. The layout values are
// stored only when every advance could be read, so a short tail leaves Ascent, Descent and
// Advances as they were.
void ReadFontCodesAndLayout(std::string_view tail, bool wideCodes, bool hasLayout, Font& font) {
    SwfStream in(tail);
    const size_t glyphs = font.Glyphs.size();
    for (size_t i = 0; i < glyphs && in.Ok(); ++i) {
        const uint16_t code = wideCodes ? in.U16() : FromCodePage1250(in.U8());
        // emplace keeps the first glyph for a code that appears twice.
        if (in.Ok()) font.GlyphOfCode.emplace(code, static_cast<uint32_t>(i));
    }
    if (!hasLayout || !in.Ok()) return;
    const double ascent = in.U16(), descent = in.U16();
    in.S16(); // the font's leading: a field's own leading spaces its lines
    std::vector<double> advances;
    for (size_t i = 0; i < glyphs && in.Ok(); ++i)
        advances.push_back(in.S16());
    if (!in.Ok()) return;
    font.Ascent = ascent;
    font.Descent = descent;
    font.Advances = std::move(advances);
}

// Reads font info, version 1 or 2, into a font whose glyphs are already known: the name up to its
// first NUL, the bold and italic flags, then a code per glyph that replaces the earlier map.
void ReadFontInfo(SwfStream& in, int version, Font& font) {
    const std::string_view name = in.Bytes(in.U8());
    const uint8_t flags = in.U8();
    if (version == 2) in.U8(); // language
    if (!in.Ok()) return;
    font.Name = std::string(name.substr(0, name.find('\0')));
    font.Bold = flags & 0x02;
    font.Italic = flags & 0x04;
    // Version 2 always stores 16-bit codes; version 1 stores them only when flag bit 0 is set.
    const bool wide = version == 2 || (flags & 0x01);
    font.GlyphOfCode.clear();
    // The reading stops at the end of the data, so glyphs past it get no code and cannot be drawn
    // by character.
    for (size_t i = 0; i < font.Glyphs.size() && !in.AtEnd(); ++i) {
        const uint16_t code = wide ? in.U16() : FromCodePage1250(in.U8());
        if (in.Ok()) font.GlyphOfCode.emplace(code, static_cast<uint32_t>(i));
    }
}

// Maps a font name, case-insensitively, to a family to draw with: common names and the _sans,
// _serif and _typewriter names map to Liberation families, any other name to an installed family
// of that name, and a name found nowhere to Liberation Sans.
QString DeviceFamily(const std::string& name) {
    const std::string n = Lower(name);
    static const std::map<std::string, QString> known = {
        {"_sans", "Liberation Sans"},
        {"arial", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"verdana", "Liberation Sans"},
        {"tahoma", "Liberation Sans"},
        {"_serif", "Liberation Serif"},
        {"times new roman", "Liberation Serif"},
        {"times", "Liberation Serif"},
        {"_typewriter", "Liberation Mono"},
        {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},
    };
    if (auto it = known.find(n); it != known.end()) return it->second;
    const QString wanted = QString::fromStdString(name);
    for (const QString& family : QFontDatabase::families())
        if (family.compare(wanted, Qt::CaseInsensitive) == 0) return family;
    return "Liberation Sans";
}

// Works in twips: the text becomes styled characters, the characters become lines, the lines size
// the box, and the glyph outlines fill paths. Frame gets the border and Text the glyphs and
// underlines.
FieldDrawing LayOutEditText(const EditText& field, std::string_view text, const Movie& movie,
                            const Limits& limits) {
    FieldDrawing out;
    const TwipRect& b = field.Bounds;
    if (b.XMax < b.XMin || b.YMax < b.YMin) return out; // a box turned inside out shows nothing

    Format base;
    base.Height = field.Height;
    base.Color = field.Color;
    base.Align = field.AlignTo;
    base.LeftMargin = field.LeftMargin;
    base.RightMargin = field.RightMargin;
    base.Indent = field.Indent;
    base.Leading = field.Leading;
    Styled styled;
    // Only the first MaxFieldText bytes are decoded and laid out.
    const std::string_view kept = text.substr(0, limits.MaxFieldText);
    const QString decoded = QString::fromUtf8(kept.data(), static_cast<qsizetype>(kept.size()));
    if (field.Html)
        AddHtml(decoded, base, styled);
    else
        AddPlain(decoded, base, styled);
    // Even empty text keeps one format, so the single empty line still gets a height.
    if (styled.Formats.empty()) styled.Formats.push_back(base);
    // Trailing breaks are dropped, so they add no empty lines at the bottom.
    while (!styled.Text.empty() && styled.Text.back() == u'\n') {
        styled.Text.pop_back();
        styled.FormatOf.pop_back();
    }
    if (!field.Multiline) {
        // A single-line field keeps only the text before its first break; with no break, find
        // returns npos and the min keeps everything.
        const size_t end = std::min(styled.Text.find(u'\n'), styled.Text.size());
        styled.Text.resize(end);
        styled.FormatOf.resize(end);
    }
    // Each character becomes '*', but breaks stay, so the lines remain as they were.
    if (field.Password)
        for (char16_t& c : styled.Text)
            if (c != u'\n') c = u'*';

    // Lines: broken at line breaks, and with word wrap before the word that does not fit.
    Layout layout(field, movie);
    // For example, a box 2000 twips wide leaves 1920 twips for text between the gutters.
    const double boxWidth = b.Width() - 2.0 * kGutter;
    // Layout always begins with one empty line, so lines is never empty below.
    std::vector<Line> lines(1);
    auto startLine = [&](bool paragraph) {
        lines.emplace_back();
        lines.back().ParagraphStart = paragraph;
    };
    // With an embedded font of 1024 units and no layout data, 240 twips gives an ascent of 819.2 ×
    // 240 / 1024 = 192 and a descent of 48.
    auto heightsOf = [&layout](const Format& f) {
        const Face& face = layout.FaceOf(f);
        const double scale = f.Height / face.Em();
        return std::make_pair(face.Ascent() * scale, face.Descent() * scale);
    };
    std::vector<double> advances(styled.Text.size());
    for (size_t i = 0; i < styled.Text.size(); ++i) {
        const char16_t c = styled.Text[i];
        const Format& f = styled.Formats[styled.FormatOf[i]];
        Line* line = &lines.back();
        // A line takes its alignment, margins, indent and leading from its first character.
        if (line->Glyphs.empty()) line->Format = styled.FormatOf[i];
        if (c == u'\n') {
            // The break's format counts in the height of the line it starts.
            startLine(true);
            lines.back().Fit(heightsOf(f));
            continue;
        }
        const Face& face = layout.FaceOf(f);
        const double scale = f.Height / face.Em();
        // For example, an advance of 512 em units at 240 twips with a 1024-unit em gives 120
        // twips, plus any letter spacing.
        advances[i] = face.Glyph(c).second * scale + f.LetterSpacing;
        const Format& lf = styled.Formats[line->Format];
        // The room narrows by the indent only on a paragraph's first line.
        const double room =
            boxWidth - lf.LeftMargin - lf.RightMargin - (line->ParagraphStart ? lf.Indent : 0);
        // The pen stands at the end of the last placed glyph.
        double x =
            line->Glyphs.empty() ? 0 : line->Glyphs.back().X + advances[line->Glyphs.back().Index];
        // A space never wraps, so trailing spaces may hang past the edge; the first character of a
        // line always stays on it, so even a glyph wider than the room gets a line.
        if (field.WordWrap && c != u' ' && !line->Glyphs.empty() && x + advances[i] > room) {
            // Break after the line's last space, or before this character in a long word.
            size_t keep = line->Glyphs.size();
            // With no space on the line, keep stays at its full size, nothing moves, and the
            // current character starts the new line: the long word is broken there.
            for (size_t k = line->Glyphs.size(); k-- > 0;) {
                if (styled.Text[line->Glyphs[k].Index] == u' ') {
                    keep = k + 1;
                    break;
                }
            }
            // The moved glyphs are placed again from x = 0 and fitted to the new line's height;
            // the old line keeps the heights it already took.
            std::vector<Placed> moved(line->Glyphs.begin() + static_cast<long>(keep),
                                      line->Glyphs.end());
            line->Glyphs.resize(keep);
            startLine(false);
            line = &lines.back();
            line->Format = moved.empty() ? styled.FormatOf[i] : styled.FormatOf[moved[0].Index];
            x = 0;
            for (Placed& p : moved) {
                p.X = x;
                x += advances[p.Index];
                line->Glyphs.push_back(p);
                line->Fit(heightsOf(styled.Formats[styled.FormatOf[p.Index]]));
            }
        }
        line->Glyphs.push_back({i, x});
        line->Fit(heightsOf(f));
    }
    double textWidth = 0;
    for (Line& line : lines) {
        const Format& lf = styled.Formats[line.Format];
        // A line with no glyphs and no height yet, such as the only line of empty text, takes its
        // format's height; lines begun by a break were already fitted.
        if (line.Glyphs.empty() && line.Ascent == 0 && line.Descent == 0) line.Fit(heightsOf(lf));
        // Width ends at the last glyph that is not a space: for "ab " it is the end of the b.
        for (const Placed& p : line.Glyphs)
            if (styled.Text[p.Index] != u' ') line.Width = p.X + advances[p.Index];
        textWidth = std::max(textWidth, line.Width + lf.LeftMargin + lf.RightMargin +
                                            (line.ParagraphStart ? lf.Indent : 0));
    }
    double textHeight = 0;
    // Leading is added between lines only, not after the last one.
    for (size_t i = 0; i < lines.size(); ++i)
        textHeight += lines[i].Ascent + lines[i].Descent +
                      (i + 1 < lines.size() ? styled.Formats[lines[i].Format].Leading : 0);

    // The box, grown to the text when the field sizes itself: sideways as it is aligned (a
    // wrapping field keeps its width), downwards.
    QRectF box(b.XMin, b.YMin, b.Width(), b.Height());
    if (field.AutoSize) {
        if (!field.WordWrap) {
            const double width = textWidth + 2 * kGutter;
            // A right-aligned field keeps its right edge and a centred one its centre; any other
            // keeps its left edge. The width is the text's width plus 80 twips of gutter.
            if (field.AlignTo == EditText::Right)
                box.setLeft(box.right() - width);
            else if (field.AlignTo == EditText::Center)
                box = QRectF(box.center().x() - width / 2, box.y(), width, box.height());
            else
                box.setWidth(width);
        }
        // The height always follows the text, even when that is smaller than the tag's own box.
        box.setHeight(textHeight + 2 * kGutter);
    }
    out.Box = box;

    if (field.Border) {
        // A white background and a black frame one pixel wide along the box's edges: the pixels
        // starting at its left and top edges and at its right and bottom ones.
        ShapeLayer frame;
        FillStyle white, black;
        white.Color = Qt::white;
        black.Color = Qt::black;
        frame.Fills = {white, black};
        frame.FillPaths.resize(2);
        // 20 twips is one pixel. Under the odd-even rule, the box shifted inwards cuts a hole out
        // of the box grown outwards, which leaves a ring 20 twips wide.
        frame.FillPaths[0].addRect(box);
        frame.FillPaths[1].setFillRule(Qt::OddEvenFill);
        frame.FillPaths[1].addRect(box.adjusted(0, 0, 20, 20));
        frame.FillPaths[1].addRect(box.adjusted(20, 20, 0, 0));
        out.Frame.Layers.push_back(std::move(frame));
    }

    // Glyphs into one fill per colour; underlines in a layer above, so that they do not cancel
    // the descenders they cross.
    FillsByColour glyphs(Qt::OddEvenFill), underlines(Qt::WindingFill);
    // The number of path elements still allowed, counted over the whole field.
    size_t budget = limits.MaxFieldPoints;
    double y = box.top() + kGutter;
    const double innerWidth = box.width() - 2 * kGutter;
    // Lines that start below the box are not drawn; each drawn line moves y down by its height and
    // its leading.
    for (size_t n = 0; n < lines.size() && y < box.bottom(); ++n) {
        const Line& line = lines[n];
        const Format& lf = styled.Formats[line.Format];
        const double baseline = y + line.Ascent;
        y = baseline + line.Descent + lf.Leading;
        const double left =
            box.left() + kGutter + lf.LeftMargin + (line.ParagraphStart ? lf.Indent : 0);
        const double room =
            innerWidth - lf.LeftMargin - lf.RightMargin - (line.ParagraphStart ? lf.Indent : 0);
        double x = left;
        // Right alignment starts the text at the room minus the line's width, and centring at half
        // that.
        if (lf.Align == EditText::Right) x += room - line.Width;
        if (lf.Align == EditText::Center) x += (room - line.Width) / 2;
        for (const Placed& p : line.Glyphs) {
            const char16_t c = styled.Text[p.Index];
            const Format& f = styled.Formats[styled.FormatOf[p.Index]];
            const Face& face = layout.FaceOf(f);
            const double scale = f.Height / face.Em();
            if (f.Underline) {
                // For example, at 240 twips the thickness is max(20, 15) = 20, drawn 24 twips
                // below the baseline. The underline spans the character's advance, so underlined
                // spaces are underlined too.
                const double thickness = std::max(20.0, f.Height / 16.0);
                underlines.For(f.Color).addRect(x + p.X, baseline + f.Height / 10.0,
                                                advances[p.Index], thickness);
            }
            const QPainterPath& glyph = face.Glyph(c).first;
            // Characters without an outline draw nothing, though any underline was already added.
            if (glyph.isEmpty()) continue;
            const size_t cost = static_cast<size_t>(glyph.elementCount()) + 1;
            // When the next glyph would go over the budget, n is set to the line count, so the
            // outer loop ends too; the glyphs already added stay.
            if (cost > budget) {
                n = lines.size();
                break;
            }
            budget -= cost;
            // Scales the em-unit outline to twips and moves it to the pen position on the
            // baseline.
            const QTransform at(scale, 0, 0, scale, x + p.X, baseline);
            glyphs.For(f.Color).addPath(at.map(glyph));
        }
    }
    // The glyph layer is always added, even when empty; the underline layer only when something is
    // underlined.
    out.Text.Layers.push_back(std::move(glyphs.Layer));
    if (!underlines.Layer.Fills.empty()) out.Text.Layers.push_back(std::move(underlines.Layer));
    // QRect's right and bottom are inclusive, hence the +1 that gives exclusive maximum edges.
    const QRect bounds = box.toAlignedRect();
    out.Text.Bounds =
        out.Frame.Bounds = {bounds.left(), bounds.right() + 1, bounds.top(), bounds.bottom() + 1};
    return out;
}

} // namespace movie
