#pragma once
// What the movie reader makes of a Flash movie: the header, a dictionary of characters (shapes,
// shape tweens, buttons, static text, fonts, bitmaps, sprites) and the display-list tags of every
// frame. Everything is in twips (1/20 px) as the file has it; the player maps the stage to pixels.
#include "movie/Sound.h"
#include "movie/actions/Program.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QTransform>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace movie {

// Bounds on what a movie may cost; a movie past them is read as far as they allow.
struct Limits {
    size_t MaxFileBytes = 64u << 20;      // the file as stored
    size_t MaxMovieBytes = 64u << 20;     // the movie after decompression
    uint64_t MaxLzmaMemory = 64u << 20;   // the LZMA decoder's dictionary and state
    size_t MaxCharacters = 16384;         // entries of the dictionary
    uint64_t MaxBitmapPixels = 32u << 20; // all bitmaps together (4 bytes each)
    int MaxFrames = 65535;                // per timeline
    int MaxSpriteNesting = 16;            // sprites inside sprites, when drawn
    int MaxDrawsPerFrame = 50000;         // instances drawn in one frame (sprites repeat them)
    size_t MaxFieldText = 64u << 10;      // bytes of a text field's text, as written
    size_t MaxFieldPoints = 1u << 20;     // outline points of one text field's glyphs
    // Sound.
    size_t MaxSoundBytes = 32u << 20;          // the stored bytes of all sounds and streams
    size_t MaxDecodedSoundSamples = 32u << 20; // decoded samples of all sounds (2 bytes each)
    size_t MaxSoundsPlaying = 32;              // event sounds of one movie at once
};

struct TwipRect {
    int32_t XMin = 0, XMax = 0, YMin = 0, YMax = 0;
    int Width() const { return XMax - XMin; }
    int Height() const { return YMax - YMin; }
};

// Colour transform: each channel c becomes c * Mul + Add, clamped to 0..255.
struct ColorTransform {
    float Mul[4] = {1, 1, 1, 1}; // red, green, blue, alpha
    float Add[4] = {0, 0, 0, 0};
    bool IsIdentity() const;
    QColor Apply(QColor colour) const;
    QRgb ApplyPremultiplied(QRgb pixel) const;
    // This transform applied after the inner one.
    ColorTransform After(const ColorTransform& inner) const;
};

enum class ActionKind { Play, Stop, NextFrame, PreviousFrame, GotoFrame, GotoLabel };
struct Action {
    Action() = default;
    Action(ActionKind kind, int frame = 0, std::string label = {})
        : Kind(kind), Frame(frame), Label(std::move(label)) {}
    ActionKind Kind = ActionKind::Stop;
    int Frame = 0;     // GotoFrame, from 0
    std::string Label; // GotoLabel
};

struct PlaceTag {
    uint16_t Depth = 0;
    bool Move = false; // modifies the character already at the depth
    std::optional<uint16_t> Character;
    std::optional<QTransform> Matrix;
    std::optional<ColorTransform> CxForm;
    std::optional<uint16_t> ClipDepth;
    std::optional<uint16_t> Ratio;
    std::optional<std::string> Name; // the instance name scripts know a sprite by
};
struct RemoveTag {
    uint16_t Depth = 0;
};
using DisplayTag = std::variant<PlaceTag, RemoveTag>;

// Scripts are the frame's action programs in full; Actions the simple ones among them, which
// the playhead runs itself in a movie that needs no script machine.
using Scripts = std::vector<std::shared_ptr<const actions::Program>>;

struct Frame {
    std::vector<DisplayTag> Display;
    std::vector<Action> Actions;
    // Sound (Sound.h): event sounds started here, and the stream's block of this frame.
    std::vector<StartSoundTag> Sounds;
    std::string StreamBlock; // empty when the frame has none
    movie::Scripts Scripts;
    // How many of the display tags come before the frame's first action tag: a sprite placed by
    // one of them runs its first frame's actions before this frame's own, as the tags come.
    size_t TagsBeforeScripts = 0;
};

struct Timeline {
    std::vector<Frame> Frames;
    std::map<std::string, int> Labels; // lowercased label to frame
    bool HasActions = false;
    std::optional<StreamHead> Stream; // Sound.h
    bool HasSounds = false;           // an event sound or a stream block in some frame
    int FrameCount() const { return static_cast<int>(Frames.size()); }
    // The frame of a label (case-insensitive), or -1.
    int FrameOfLabel(const std::string& label) const;
};

struct Gradient {
    QGradientStops Stops;
    int Spread = 0; // 0 pad, 1 reflect, 2 repeat
    double Focal = 0;
};

struct FillStyle {
    enum Kind { Solid, Linear, Radial, Bitmap } Type = Solid;
    QColor Color;
    QTransform Matrix; // gradient square or bitmap pixels to shape space
    Gradient Grad;
    uint16_t BitmapId = 0;
    bool Repeat = true;
    bool Smooth = true;
};

struct LineStyle {
    double Width = 20; // twips
    QColor Color;
};

// One group of styles with the paths drawn in them; a shape changes groups when it brings new
// style arrays. Paths are indexed like the styles.
struct ShapeLayer {
    std::vector<FillStyle> Fills;
    std::vector<LineStyle> Lines;
    std::vector<QPainterPath> FillPaths;
    std::vector<QPainterPath> LinePaths;
};

struct Shape {
    TwipRect Bounds;
    std::vector<ShapeLayer> Layers;
};

// A shape tween: its styles and edges at the start and at the end ([0] and [1]); a placement's
// ratio (0 to 65535) says how far between them it is drawn. Edges pair up in order.
struct MorphEdge {
    QPoint From[2], Control[2], To[2]; // twips; a straight edge has its control at the middle
    bool Curved = false;
    uint32_t Fill0 = 0, Fill1 = 0, Line = 0;
};
struct MorphShape {
    TwipRect Bounds[2];
    std::vector<FillStyle> Fills[2];
    std::vector<LineStyle> Lines[2];
    std::vector<MorphEdge> Edges;
};

// A button: the characters of its states, each with its own depth, matrix and colours, and the
// actions its pointer events run.
struct ButtonRecord {
    enum StateBits : uint8_t { Up = 1, Over = 2, Down = 4, Hit = 8 };
    uint8_t States = 0;
    uint16_t Character = 0;
    uint16_t Depth = 0;
    QTransform Matrix;
    ColorTransform CxForm;
};
// The pointer's transitions a button reacts to, as the condition bits of DefineButton2.
enum ButtonEvent : uint16_t {
    RollOver = 0x0001, // idle to over
    RollOut = 0x0002,  // over to idle
    Press = 0x0004,    // over to down
    Release = 0x0008,  // down to over: a click
    DragOut = 0x0010,  // down, pointer leaves
    DragOver = 0x0020, // down, pointer comes back
    ReleaseOutside = 0x0040,
};
struct ButtonAction {
    uint16_t Conditions = 0;
    std::vector<Action> Actions;
    movie::Scripts Scripts;
};
struct Button {
    std::vector<ButtonRecord> Records; // by depth
    std::vector<ButtonAction> Actions;
};

// An embedded font: its glyph outlines, in units of which EmUnits make the font's height
// (1024 for DefineFont and DefineFont2, 20480 for DefineFont3). Static text is turned into
// shapes when it is read, so a font is never drawn itself. Text fields find glyphs by their
// codes and lay them out with the advances, when the font has them; a font without glyphs
// names a device font.
struct Font {
    std::vector<QPainterPath> Glyphs;
    double EmUnits = 1024;
    std::string Name;
    bool Bold = false, Italic = false;
    std::unordered_map<uint16_t, uint32_t> GlyphOfCode; // character code to glyph index
    std::vector<double> Advances;                       // per glyph, in em units; may be empty
    double Ascent = 0, Descent = 0;                     // em units; 0 when not given
};

// A text field (DefineEditText): its box, its look and its initial text. The text drawn is the
// value of its variable when the player knows one, the initial text otherwise.
struct EditText {
    TwipRect Bounds;
    enum Align : uint8_t { Left, Right, Center, Justify };
    bool WordWrap = false, Multiline = false, Password = false, Border = false, Html = false,
         UseOutlines = false, AutoSize = false;
    std::optional<uint16_t> FontId;
    int Height = 240; // twips
    QColor Color = Qt::black;
    size_t MaxLength = 0; // 0: no bound
    uint8_t AlignTo = Left;
    int LeftMargin = 0, RightMargin = 0, Indent = 0, Leading = 0; // twips
    std::string Variable;
    std::string Text;
};

struct Bitmap {
    QImage Image; // ARGB32 premultiplied
};

struct Sprite {
    movie::Timeline Timeline;
};

using Character = std::variant<Shape, Bitmap, Sprite, MorphShape, Button, Font, EditText, Sound>;

struct Movie {
    char Compression = 'F'; // 'F' plain, 'C' zlib, 'Z' LZMA
    int Version = 0;
    uint32_t DeclaredLength = 0; // what the header says the movie is
    TwipRect Stage;
    double FrameRate = 0;
    int DeclaredFrames = 0;
    std::optional<QColor> Background;
    Timeline Main;
    std::unordered_map<uint16_t, std::shared_ptr<const Character>> Dictionary;
    // Every tag code met, with its count, and the codes the player does not act on.
    std::map<int, int> TagCounts;
    std::map<int, int> SkippedTags;
    std::map<int, int> SkippedActions; // action codes the script machine does not run
    // Some action does more than the playhead's simple frame actions: the movie is played by
    // the script machine (actions::Scene).
    bool Scripted = false;
    // A movie of the script generation that needs a script engine: only its first frame shows.
    bool NeedsScript = false;
    // Why reading stopped early or left parts out, for authors (empty when all was sound).
    std::vector<std::string> Problems;

    int FrameCount() const { return Main.FrameCount(); }
    const Character* Find(uint16_t id) const;
};

// The name of a tag code ("DefineShape3"), or "Tag N".
std::string TagName(int code);

} // namespace movie
