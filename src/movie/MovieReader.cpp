/*
 * Turns a Flash movie's bytes into the Movie model. Once the header is unpacked, the Reader walks
 * the tag stream in one pass: control tags (placements, removals, labels, actions, sound) fill the
 * frame being built, ShowFrame moves that frame onto the timeline, and definition tags on the main
 * timeline add characters to the dictionary; a sprite is read by a nested ReadTags into its own
 * timeline. The Reader holds budgets spent across the whole read (bitmap pixels, sound bytes,
 * static-text outline elements, characters) and the JPEG tables for later DefineBits tags. Going
 * past a budget drops that content, but reading goes on, and at most twenty problems are kept for
 * the report.
 */
#include "movie/MovieReader.h"

#include "movie/BitmapReader.h"
#include "movie/EditText.h"
#include "movie/ShapeReader.h"
#include "movie/SoundReader.h"
#include "movie/SwfStream.h"
#include "movie/Unpack.h"

#include <algorithm>
#include <fstream>

namespace movie {
namespace {

// The tag codes the reader acts on; tags with any other code are counted as skipped.
enum Tag : int {
    kEnd = 0,
    kShowFrame = 1,
    kDefineShape = 2,
    kPlaceObject = 4,
    kRemoveObject = 5,
    kDefineBits = 6,
    kJpegTables = 8,
    kSetBackgroundColor = 9,
    kDefineButton = 7,
    kDefineFont = 10,
    kDefineText = 11,
    kDefineFontInfo = 13,
    kDoAction = 12,
    kDefineBitsLossless = 20,
    kDefineBitsJpeg2 = 21,
    kDefineShape2 = 22,
    kDefineButtonCxform = 23,
    kPlaceObject2 = 26,
    kRemoveObject2 = 28,
    kDefineShape3 = 32,
    kDefineText2 = 33,
    kDefineButton2 = 34,
    kDefineBitsJpeg3 = 35,
    kDefineBitsLossless2 = 36,
    kDefineEditText = 37,
    kDefineSprite = 39,
    kFrameLabel = 43,
    kDefineMorphShape = 46,
    kDefineFont2 = 48,
    kDefineFontInfo2 = 62,
    kFileAttributes = 69,
    kPlaceObject3 = 70,
    kDoAbc = 72,
    kDefineFontAlignZones = 73,
    kDefineFont3 = 75,
    kDoAbc2 = 82,
    kDefineShape4 = 83,
    kDefineMorphShape2 = 84,
    kDefineFontName = 88,
    // Sound.
    kDefineSound = 14,
    kStartSound = 15,
    kSoundStreamHead = 18,
    kSoundStreamBlock = 19,
    kSoundStreamHead2 = 45,
};

// Lowers ASCII only, like Timeline::FrameOfLabel, so labels stored here match a lookup in any
// letter case.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// PlaceObject has fixed fields and a colour transform only when bytes remain after the matrix.
// PlaceObject2 and 3 begin with flag bytes that say which optional fields follow; these must be
// read in this order, because each field's position depends on the fields read before it.
PlaceTag ReadPlace(int code, std::string_view body, int version) {
    SwfStream in(body);
    PlaceTag p;
    if (code == kPlaceObject) {
        p.Character = in.U16();
        p.Depth = in.U16();
        p.Matrix = in.Matrix();
        if (in.Ok() && !in.AtEnd()) p.CxForm = in.CxForm(false);
        return p;
    }
    const uint8_t flags = in.U8();
    const uint8_t flags2 = code == kPlaceObject3 ? in.U8() : 0;
    p.Depth = in.U16();
    p.Move = flags & 0x01;
    // PlaceObject3 may carry a class name ahead of the character id; it is read only to reach the
    // fields after it.
    if (flags2 & 0x08 || ((flags2 & 0x10) && (flags & 0x02))) in.String(); // class name
    if (flags & 0x02) p.Character = in.U16();
    if (flags & 0x04) p.Matrix = in.Matrix();
    if (flags & 0x08) p.CxForm = in.CxForm(true);
    if (flags & 0x10) p.Ratio = in.U16();
    // Instance names are turned into UTF-8 by the movie's version, as other movie strings are.
    if (flags & 0x20) p.Name = MovieText(in.String(), version);
    if (flags & 0x40) p.ClipDepth = in.U16();
    // Filters, blend modes and clip actions that follow are not drawn.
    return p;
}

class Reader {
  public:
    // The budgets start full from the limits. Sprites are read by the same Reader, so the main
    // timeline and every sprite spend from the same budgets.
    Reader(Movie& movie, const Limits& limits)
        : m_(movie), limits_(limits), pixelBudget_(limits.MaxBitmapPixels),
          soundBudget_(limits.MaxSoundBytes) {}

    // Reads tags into a timeline; definitions only when main is set (sprites hold none).
    void ReadTags(SwfStream& in, Timeline& timeline, bool main) {
        // Control tags collect into this frame until ShowFrame moves it onto the timeline;
        // frameUsed marks that something was put in it.
        Frame frame;
        bool frameUsed = false;
        while (!in.AtEnd()) {
            const size_t start = in.Pos();
            // The upper 10 bits are the code and the lower 6 the length, where 0x3F means a 32-bit
            // length follows: head 0x0043 is code 1 with length 3.
            const uint16_t head = in.U16();
            const int code = head >> 6;
            uint32_t length = head & 0x3F;
            if (length == 0x3F) length = in.U32();
            // Checked before the body is taken, so a truncated stream or an oversized length ends
            // reading with a problem instead of reading past the buffer.
            if (!in.Ok() || length > in.Remaining()) {
                Problem("a tag at byte " + std::to_string(start + 8) + " runs past the end");
                break;
            }
            const std::string_view body = in.Bytes(length);
            // Every complete tag is counted, End included, before it is decided whether the tag is
            // used.
            ++m_.TagCounts[code];
            if (code == kEnd) break;
            if (code == kShowFrame) {
                // At the frame bound the read of this timeline ends at once (return, not break),
                // and the frame being built is dropped.
                if (timeline.FrameCount() >= limits_.MaxFrames) {
                    Problem("more frames than allowed");
                    return;
                }
                timeline.Frames.push_back(std::move(frame));
                frame = Frame{};
                frameUsed = false;
                continue;
            }
            if (ReadControlTag(code, body, timeline, frame)) {
                frameUsed = true;
            } else if (!main || !ReadDefinition(code, body)) {
                ++m_.SkippedTags[code];
            }
        }
        // A last frame without its ShowFrame still shows.
        if (frameUsed && timeline.FrameCount() < limits_.MaxFrames)
            timeline.Frames.push_back(std::move(frame));
    }

  private:
    // At most 20 messages are kept, so a badly damaged movie cannot make the list grow without
    // bound.
    void Problem(std::string text) {
        if (m_.Problems.size() < 20) m_.Problems.push_back(std::move(text));
    }

    // True when the tag belongs to the frame or the timeline; false passes it on to the
    // definitions.
    bool ReadControlTag(int code, std::string_view body, Timeline& timeline, Frame& frame) {
        switch (code) {
        case kPlaceObject:
        case kPlaceObject2:
        case kPlaceObject3:
            frame.Display.push_back(ReadPlace(code, body, m_.Version));
            return true;
        case kRemoveObject:
        case kRemoveObject2: {
            SwfStream in(body);
            // RemoveObject carries the character id before the depth; the id is read and dropped,
            // because removal goes by depth only.
            if (code == kRemoveObject) in.U16();
            frame.Display.push_back(RemoveTag{in.U16()});
            return true;
        }
        case kFrameLabel: {
            SwfStream in(body);
            const std::string label = MovieText(in.String(), m_.Version);
            // A label names the frame being built, whose index is the count of frames already
            // shown; emplace never overwrites, so the first frame with a label keeps it.
            if (in.Ok()) timeline.Labels.emplace(Lower(label), timeline.FrameCount());
            return true;
        }
        case kDoAction: {
            SwfStream in(body);
            ActionList list = ReadActions(in);
            frame.Actions.insert(frame.Actions.end(), list.Actions.begin(), list.Actions.end());
            // Set only at the frame's first DoAction: later action tags in the same frame leave
            // the count as it is.
            if (frame.Scripts.empty()) frame.TagsBeforeScripts = frame.Display.size();
            frame.Scripts.push_back(std::move(list.Script));
            timeline.HasActions = true;
            return true;
        }
        case kStartSound:
        case kSoundStreamHead:
        case kSoundStreamHead2:
        case kSoundStreamBlock:
            return ReadSoundTag(code, body, timeline, frame);
        default:
            return false;
        }
    }

    // Sound tags of a timeline: false for a damaged one or one past the bounds (it is skipped).
    bool ReadSoundTag(int code, std::string_view body, Timeline& timeline, Frame& frame) {
        // A start tag that cannot be read returns false, so it is counted as skipped.
        if (code == kStartSound) {
            auto tag = ReadStartSound(body);
            if (!tag) return false;
            frame.Sounds.push_back(std::move(*tag));
            timeline.HasSounds = true;
            return true;
        }
        if (code != kSoundStreamBlock) {
            // A second stream head counts as used but is ignored, so the blocks keep the format of
            // the first one.
            if (timeline.Stream) return true; // the first head holds
            timeline.Stream = ReadStreamHead(body);
            return timeline.Stream.has_value();
        }
        // A block belongs to the stream of its timeline; one block a frame.
        if (!timeline.Stream || !frame.StreamBlock.empty() || !SpendSoundBytes(body.size()))
            return false;
        frame.StreamBlock = std::string(body);
        timeline.HasSounds = true;
        return true;
    }

    // When a sound does not fit, the budget drops to zero, so every later sound of nonzero size is
    // refused too, even one that would have fit the remainder.
    bool SpendSoundBytes(size_t n) {
        if (n > soundBudget_) {
            Problem("more sound than allowed");
            soundBudget_ = 0;
            return false;
        }
        soundBudget_ -= n;
        return true;
    }

    struct ActionList {
        std::vector<Action> Actions;
        std::shared_ptr<const actions::Program> Script;
    };
    // An action list up to its end action: the whole list as a program for the script machine
    // (whose unsupported actions are counted), and the simple actions among it, which the
    // playhead runs itself.
    ActionList ReadActions(SwfStream& in) {
        // The whole rest of the stream becomes one program. Once any program needs the script
        // machine, Scripted stays true for the movie.
        ActionList list;
        list.Script = actions::ReadProgram(in.Remainder(), m_.SkippedActions, m_.Version);
        m_.Scripted = m_.Scripted || list.Script->NeedsMachine;
        const actions::Program& p = *list.Script;
        for (const actions::Op& op : p.Ops) {
            switch (op.Code) {
            case actions::kNextFrame:
                list.Actions.emplace_back(ActionKind::NextFrame);
                break;
            case actions::kPrevFrame:
                list.Actions.emplace_back(ActionKind::PreviousFrame);
                break;
            case actions::kPlay:
                list.Actions.emplace_back(ActionKind::Play);
                break;
            case actions::kStop:
                list.Actions.emplace_back(ActionKind::Stop);
                break;
            case actions::kGotoFrame:
                list.Actions.emplace_back(ActionKind::GotoFrame, static_cast<int>(op.A));
                break;
            case actions::kGoToLabel:
                // A GotoLabel's operand indexes the program's string table.
                list.Actions.emplace_back(ActionKind::GotoLabel, 0, p.Strings[op.A]);
                break;
            default:
                break;
            }
        }
        return list;
    }

    // DefineFont, DefineFont2 and DefineFont3, after the font id: the glyph outlines, and for
    // text fields the name, style, codes and layout.
    Font ReadFont(std::string_view body, int code) {
        SwfStream in(body);
        in.U16(); // the id, read by the caller
        Font font;
        // DefineFont3 outlines are in 20480 units to the em, the others in 1024, so text scales a
        // glyph by its height over EmUnits.
        font.EmUnits = code == kDefineFont3 ? 20480 : 1024;
        size_t glyphs = 0;
        bool wide = false;
        uint8_t flags = 0;
        // Only DefineFont2 and 3 have the flag byte, language, name and glyph count: as read here,
        // 0x08 means 32-bit offsets, 0x01 bold, 0x02 italic, 0x04 wide codes and 0x80 a layout.
        if (code != kDefineFont) {
            flags = in.U8();
            wide = flags & 0x08;
            font.Bold = flags & 0x01;
            font.Italic = flags & 0x02;
            in.U8(); // language
            const std::string_view name = in.Bytes(in.U8());
            // The name is cut at its first NUL byte, if it has one.
            font.Name = MovieText(name.substr(0, name.find('\0')), m_.Version);
            glyphs = in.U16();
        }
        // Offsets count from the start of the offset table; DefineFont's first one says how
        // many there are.
        const std::string_view table = in.Rest();
        SwfStream offsets(table);
        const size_t width = wide ? 4 : 2;
        // In DefineFont the first offset points just past the offset table, so halving it gives
        // the glyph count: a first offset of 20 means 10 glyphs.
        if (code == kDefineFont) glyphs = offsets.U16() / 2;
        SwfStream all(table);
        std::vector<size_t> at;
        for (size_t i = 0; i < glyphs && all.Ok(); ++i)
            at.push_back(wide ? all.U32() : all.U16());
        // DefineFont2 and 3 have one more offset, where the code table starts, and the last glyph
        // ends there; DefineFont has none, so its last glyph runs to the end of the table.
        const size_t end = code == kDefineFont ? table.size() : (wide ? all.U32() : all.U16());
        if (!all.Ok()) return font;
        for (size_t i = 0; i < at.size(); ++i) {
            // A glyph spans from its offset to the next one. A start is raised past the offset
            // table and an end cut to the table's size, so a bad offset gives an empty glyph
            // instead of a read outside; glyph indexes keep matching the offsets.
            const size_t from = std::max(at[i], at.size() * width);
            const size_t to = std::min(i + 1 < at.size() ? at[i + 1] : end, table.size());
            SwfStream glyph(from < to ? table.substr(from, to - from) : std::string_view());
            font.Glyphs.push_back(from < to ? ReadGlyph(glyph) : QPainterPath());
        }
        // Codes and layout are read only when the code table's offset lies inside the table.
        if (code != kDefineFont && end <= table.size())
            ReadFontCodesAndLayout(table.substr(end), flags & 0x04, flags & 0x80, font);
        return font;
    }

    // DefineText (version 1) and DefineText2, after the character id: the glyphs of its records
    // as a shape, one fill per colour.
    Shape ReadText(SwfStream& in, int version) {
        Shape shape;
        shape.Bounds = in.Rect();
        const QTransform matrix = in.Matrix();
        // These bit widths apply to every glyph entry in every record of this text.
        const int glyphBits = in.U8(), advanceBits = in.U8();
        FillsByColour fills(Qt::OddEvenFill);
        const Font* font = nullptr;
        double height = 0, x = 0, y = 0;
        QColor colour(Qt::black);
        // A record's flags say what changes: 0x08 font and height, 0x04 colour, 0x01 x, 0x02 y;
        // whatever a record does not set carries over from the records before, and flags 0 end the
        // text.
        while (in.Ok()) {
            const uint8_t flags = in.U8();
            if (flags == 0) break;
            if (flags & 0x08) {
                const Character* c = m_.Find(in.U16());
                font = c ? std::get_if<Font>(c) : nullptr;
            }
            // DefineText2 colours carry alpha; DefineText colours are RGB.
            if (flags & 0x04) colour = version == 2 ? in.Rgba() : in.Rgb();
            if (flags & 0x01) x = in.S16();
            if (flags & 0x02) y = in.S16();
            if (flags & 0x08) height = in.U16();
            const int count = in.U8();
            // The path is taken per record before its glyphs, so glyphs of one colour across
            // records share a single path.
            QPainterPath& fill = fills.For(colour);
            for (int i = 0; i < count && in.Ok(); ++i) {
                const uint32_t index = in.UB(glyphBits);
                const int32_t advance = in.SB(advanceBits);
                if (font && index < font->Glyphs.size()) {
                    // Glyphs are copied into the text's outline: a hostile movie could repeat a
                    // large glyph endlessly, so all text together has a bound.
                    const size_t cost = static_cast<size_t>(font->Glyphs[index].elementCount()) + 1;
                    if (cost > textElementBudget_) {
                        Problem("more static text than allowed");
                        break;
                    }
                    textElementBudget_ -= cost;
                    // The glyph is scaled from em units to the text's height, moved to the pen,
                    // then mapped through the text's matrix: a height of 240 twips with a
                    // 1024-unit font scales by 0.234375.
                    const double scale = height / font->EmUnits;
                    QTransform at(scale, 0, 0, scale, x, y);
                    fill.addPath((at * matrix).map(font->Glyphs[index]));
                }
                // The pen advances even when a glyph is not drawn (no font, or an index past the
                // glyphs), so later glyphs stay in place.
                x += advance;
            }
            // Each record's glyph entries end on a byte boundary.
            in.Align();
        }
        shape.Layers.push_back(std::move(fills.Layer));
        return shape;
    }

    // DefineButton (version 1) and DefineButton2, after the character id.
    Button ReadButton(SwfStream& in, int version) {
        Button b;
        size_t actionsAt = 0;
        if (version == 2) {
            in.U8(); // menu tracking: the pointer is followed the same way
            const uint16_t offset = in.U16();
            // The offset counts from its own 2-byte field, so the actions start at the position
            // after it plus offset minus 2; an offset of 0 means no actions.
            actionsAt = offset ? in.Pos() + offset - 2 : 0;
        }
        while (in.Ok()) {
            const uint8_t flags = in.U8();
            if (flags == 0) break;
            ButtonRecord r;
            r.States = flags & 0x0F;
            r.Character = in.U16();
            r.Depth = in.U16();
            r.Matrix = in.Matrix();
            if (version == 2) r.CxForm = in.CxForm(true);
            // Filters and blend modes (Flash 8) are not drawn; a filter list cannot be skipped
            // without reading it, so the records end there.
            if (flags & 0x10) {
                if (in.Ok()) b.Records.push_back(r);
                break;
            }
            // One more byte follows when flag 0x20 is set; it is read and dropped.
            if (flags & 0x20) in.U8();
            if (in.Ok()) b.Records.push_back(r);
        }
        // A stable sort keeps file order among records of equal depth.
        std::stable_sort(
            b.Records.begin(), b.Records.end(),
            [](const ButtonRecord& x, const ButtonRecord& y) { return x.Depth < y.Depth; });
        // DefineButton has a single action list, run on release, that is on a click.
        if (version == 1) {
            ActionList list = ReadActions(in);
            b.Actions.push_back({ButtonEvent::Release, std::move(list.Actions), {list.Script}});
            return b;
        }
        if (actionsAt == 0) return b;
        // Condition actions: each says its size (0 for the last), its conditions, its actions.
        while (in.Ok() && in.Pos() < actionsAt)
            in.U8();
        // At most 256 action records. Each size counts its 4-byte header, so a size under 4 gives
        // an empty body, and size 0 marks the last record, which takes the rest of the tag.
        for (int n = 0; n < 256 && in.Ok() && !in.AtEnd(); ++n) {
            const uint16_t size = in.U16();
            const uint16_t conditions = in.U16();
            const std::string_view body =
                in.Bytes(size ? std::max<size_t>(size, 4) - 4 : in.Remaining());
            SwfStream actions(body);
            ActionList list = ReadActions(actions);
            // A record is kept only when the reading stayed inside the tag.
            if (in.Ok()) b.Actions.push_back({conditions, std::move(list.Actions), {list.Script}});
            if (size == 0) break;
        }
        return b;
    }

    // True when the tag is a definition the player uses.
    bool ReadDefinition(int code, std::string_view body) {
        SwfStream in(body);
        switch (code) {
        case kSetBackgroundColor:
            m_.Background = in.Rgb();
            return true;
        case kFileAttributes:
            // Flag 0x08 of FileAttributes marks the movie as one that needs the newer script
            // engine.
            if (in.U8() & 0x08) m_.NeedsScript = true;
            return true;
        case kJpegTables:
            // Kept so that later DefineBits tags, which hold no tables of their own, can be
            // decoded with them.
            jpegTables_ = std::string(body);
            return true;
        case kDoAbc:
        case kDoAbc2:
            m_.NeedsScript = true;
            return false; // listed as skipped: no script engine
        case kDefineShape:
        case kDefineShape2:
        case kDefineShape3:
        case kDefineShape4: {
            const uint16_t id = in.U16();
            const int version = code == kDefineShape    ? 1
                                : code == kDefineShape2 ? 2
                                : code == kDefineShape3 ? 3
                                                        : 4;
            Define(id, Character(ReadShape(in, version)));
            return true;
        }
        case kDefineButton:
        case kDefineButton2: {
            const uint16_t id = in.U16();
            Define(id, Character(ReadButton(in, code == kDefineButton ? 1 : 2)));
            return true;
        }
        case kDefineButtonCxform: {
            // One colour transform for every character of a button of the first kind.
            const uint16_t id = in.U16();
            // Applies only to a button already defined. Dictionary entries are const, so a changed
            // copy replaces the entry.
            const ColorTransform cx = in.CxForm(false);
            auto it = m_.Dictionary.find(id);
            const Button* b =
                it != m_.Dictionary.end() ? std::get_if<Button>(it->second.get()) : nullptr;
            if (!b || !in.Ok()) return false;
            Button changed = *b;
            for (ButtonRecord& r : changed.Records)
                r.CxForm = cx;
            it->second = std::make_shared<const Character>(std::move(changed));
            return true;
        }
        case kDefineFont:
        case kDefineFont2:
        case kDefineFont3: {
            const uint16_t id = in.U16();
            Define(id, Character(ReadFont(body, code)));
            return true;
        }
        case kDefineFontInfo:
        case kDefineFontInfo2: {
            // The name, style and codes of a font read before, for text fields.
            auto it = m_.Dictionary.find(in.U16());
            const Font* f =
                it != m_.Dictionary.end() ? std::get_if<Font>(it->second.get()) : nullptr;
            if (!f) return false;
            // Changes a copy, as for button colours; the font name is turned into UTF-8 by the
            // movie's version.
            Font changed = *f;
            ReadFontInfo(in, code == kDefineFontInfo ? 1 : 2, changed);
            changed.Name = MovieText(changed.Name, m_.Version);
            it->second = std::make_shared<const Character>(std::move(changed));
            return true;
        }
        case kDefineFontAlignZones:
        case kDefineFontName:
            return true; // hinting and the font's full name: not needed to draw
        case kDefineEditText: {
            const uint16_t id = in.U16();
            EditText field = ReadEditText(in, m_.Version);
            // A field whose fields ran past its tag is not defined and is counted as skipped.
            if (!in.Ok()) return false;
            Define(id, Character(std::move(field)));
            return true;
        }
        case kDefineText:
        case kDefineText2: {
            const uint16_t id = in.U16();
            Define(id, Character(ReadText(in, code == kDefineText ? 1 : 2)));
            return true;
        }
        case kDefineMorphShape:
        case kDefineMorphShape2: {
            const uint16_t id = in.U16();
            Define(id, Character(ReadMorphShape(in, code == kDefineMorphShape ? 1 : 2)));
            return true;
        }
        case kDefineBits:
        case kDefineBitsJpeg2:
        case kDefineBitsJpeg3: {
            const uint16_t id = in.U16();
            QImage image = ReadJpegBitmap(code, in.Rest(), jpegTables_, pixelBudget_);
            // A bitmap that cannot be decoded is still defined, with a null image, so its id is
            // still found.
            if (image.isNull()) Problem("bitmap " + std::to_string(id) + " cannot be decoded");
            Define(id, Character(Bitmap{std::move(image)}));
            return true;
        }
        case kDefineBitsLossless:
        case kDefineBitsLossless2: {
            const uint16_t id = in.U16();
            QImage image = ReadLosslessBitmap(code, in.Rest(), pixelBudget_);
            if (image.isNull()) Problem("bitmap " + std::to_string(id) + " cannot be decoded");
            Define(id, Character(Bitmap{std::move(image)}));
            return true;
        }
        case kDefineSound: {
            auto sound = ReadDefineSound(body);
            // The sound's bytes are spent before Define, so a sound with a duplicate id, which
            // Define drops, still spends the budget.
            if (!sound || !SpendSoundBytes(sound->second.Data.size())) return false;
            Define(sound->first, Character(std::move(sound->second)));
            return true;
        }
        case kDefineSprite: {
            const uint16_t id = in.U16();
            in.U16(); // the frame count is what the sprite's own ShowFrame tags say
            Sprite sprite;
            // The nested read does not take definitions, so sprites are never defined inside a
            // sprite and this recursion is only one level deep.
            ReadTags(in, sprite.Timeline, false);
            Define(id, Character(std::move(sprite)));
            return true;
        }
        default:
            return false;
        }
    }

    void Define(uint16_t id, Character c) {
        // The first definition of an id holds; a later one is dropped without a problem and still
        // counts as used.
        if (m_.Dictionary.count(id)) return; // the first definition of an id holds
        if (m_.Dictionary.size() >= limits_.MaxCharacters) {
            Problem("more characters than allowed");
            return;
        }
        m_.Dictionary.emplace(id, std::make_shared<const Character>(std::move(c)));
    }

    Movie& m_;
    const Limits& limits_;
    uint64_t pixelBudget_;
    // A shared bound on the outline elements copied for all static text, 2 << 20 in all.
    size_t textElementBudget_ = size_t{2} << 20; // outline points of all static text together
    std::string jpegTables_;
    size_t soundBudget_; // stored bytes of sounds and stream blocks still allowed
};

} // namespace

// Null when unpacking fails or the header fields after it run short; otherwise a movie with as
// much as could be read.
std::shared_ptr<const Movie> ReadMovie(std::string_view file, const Limits& limits) {
    const auto unpacked = Unpack(file, limits);
    if (!unpacked) return nullptr;
    SwfStream in(unpacked->Body);
    auto movie = std::make_shared<Movie>();
    movie->Compression = unpacked->Compression;
    movie->Version = unpacked->Version;
    movie->DeclaredLength = unpacked->DeclaredLength;
    movie->Stage = in.Rect();
    const uint16_t rate = in.U16();
    // The rate is 8.8 fixed point: 0x1800 gives 24.0, and 0x0C80 gives 12.5.
    movie->FrameRate = (rate >> 8) + (rate & 0xFF) / 256.0;
    movie->DeclaredFrames = in.U16();
    if (!in.Ok()) return nullptr;
    // The unpacking problem is listed first, ahead of those found while reading tags.
    if (!unpacked->Problem.empty()) movie->Problems.push_back(unpacked->Problem);
    Reader(*movie, limits).ReadTags(in, movie->Main, true);
    return movie;
}

// Null only when the file cannot be opened.
std::optional<std::string> ReadMovieFile(const std::string& path, const Limits& limits) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    char buffer[64 * 1024];
    // Reads 64 KiB at a time until the bound is reached; the last chunk can go past it, so the
    // bytes are cut to MaxFileBytes afterwards.
    while (bytes.size() < limits.MaxFileBytes && in.read(buffer, sizeof buffer).gcount() > 0)
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
    if (bytes.size() > limits.MaxFileBytes) bytes.resize(limits.MaxFileBytes);
    return bytes;
}

} // namespace movie
