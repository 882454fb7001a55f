#pragma once
// Writes Flash movies: the shapes, bitmaps, sprites, placements and simple actions the movie
// engine plays. The demo generator draws its films with it, and the tests and benchmarks write
// the movies they play. Coordinates are pixels; the file stores twips.
#include "movie/Movie.h"
#include "swf-writer/ActionWriter.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace movie {

// The records of one shape (written as DefineShape3, colours with alpha).
class ShapeWriter {
  public:
    // Style indices count from 1, as the file has them; 0 is none.
    int AddSolidFill(QColor colour);
    // Linear from left to right (or top to bottom), or radial from the centre, across the box.
    int AddGradientFill(bool radial, const QRectF& box, const QGradientStops& stops,
                        bool vertical = false);
    // A bitmap fill; matrix maps bitmap pixels to shape pixels.
    int AddBitmapFill(uint16_t bitmapId, const QTransform& matrix, bool repeat);
    int AddLineStyle(double widthPx, QColor colour);

    // Raw edges: the style state, then moves and edges.
    void Select(int fill0, int fill1, int line);
    void MoveTo(QPointF p);
    void LineTo(QPointF p);
    void CurveTo(QPointF control, QPointF to);
    // A closed or open outline with the fill inside it (on whichever side the direction puts
    // it) and the line along it; curves are written as quadratic edges.
    void AddPath(const QPainterPath& path, int fill, int line);

    QByteArray Body(uint16_t id) const; // the tag body

  private:
    friend class SwfBuilder; // a tween writes two shapes' styles and edges together
    QRect Bounds() const;
    void WriteBounds(QByteArray& out) const;
    // With end, the styles of a tween: each field at the start, then at the end.
    void WriteStyles(QByteArray& out, const ShapeWriter* end, int lineVersion) const;
    // Without styles: the end edges of a tween, moves and edges only.
    void WriteEdges(QByteArray& out, bool withStyles) const;

    struct Fill {
        int type = 0; // 0x00 solid, 0x10 linear, 0x12 radial, 0x40/0x41 bitmap
        QColor colour;
        QTransform matrix; // in twips
        QGradientStops stops;
        uint16_t bitmap = 0;
    };
    std::vector<Fill> fills_;
    std::vector<std::pair<int, QColor>> lineStyles_; // width in twips, colour
    struct Record {
        enum { Style, Move, Line, Curve } kind;
        int a = 0, b = 0, c = 0; // styles
        QPoint p, q;             // twips
    };
    std::vector<Record> records_;
    QPoint at_;
    QRect bounds_;
};

// One character of a button: the states it shows in (ButtonRecord::Up, Over, Down, Hit bits).
struct ButtonPart {
    uint8_t states = 0;
    uint16_t character = 0;
    QTransform matrix = {};
    std::optional<ColorTransform> cx = std::nullopt;
    uint16_t depth = 1;
};
// Actions run on the pointer events named by the condition bits (movie::ButtonEvent).
using ButtonActions = std::pair<uint16_t, std::vector<Action>>;

// A text field (DefineEditText). Sizes are pixels; without a font the field draws in the
// player's default device font.
struct TextFieldSetup {
    QRectF box;
    std::optional<uint16_t> font = std::nullopt; // DefineFont or DefineDeviceFont
    double heightPx = 12;
    QColor colour = Qt::black;
    std::optional<std::string> text = std::nullopt; // the initial text
    std::string variable = {};
    bool html = false, wordWrap = false, multiline = false, password = false, border = false,
         useOutlines = false, autoSize = false;
    uint8_t align = EditText::Left;
    double leftMarginPx = 0, rightMarginPx = 0, indentPx = 0, leadingPx = 0;
};

class SwfBuilder {
  public:
    SwfBuilder(int widthPx, int heightPx, double frameRate);

    void Background(QColor colour);
    uint16_t DefineShape(const ShapeWriter& shape);
    // A shape tween (DefineMorphShape, or DefineMorphShape2) from its start and end: both with
    // the same kinds of styles, added in the same order, and the same run of moves and edges.
    uint16_t DefineMorphShape(const ShapeWriter& start, const ShapeWriter& end,
                              bool version2 = false);
    // DefineBitsLossless2 (format 5) from any picture.
    uint16_t DefineLossless(const QImage& image);
    // DefineBitsJPEG2 (whole JPEG data), or with alpha DefineBitsJPEG3.
    uint16_t DefineJpeg(const QByteArray& jpeg, const QByteArray& alpha = {});
    // DefineBits: the picture's tables go into the movie's JPEGTables tag.
    uint16_t DefineJpegWithTables(const QByteArray& jpeg);
    // DefineFont3 with the outlines of the given characters of a font, in that order.
    uint16_t DefineFont(const QFont& font, const QString& characters);
    // DefineText2: one line of a defined font's characters, its baseline starting at a point,
    // each character advancing by the font's own width at that height.
    uint16_t DefineText(uint16_t font, const QString& text, double heightPx, QColor colour,
                        QPointF baseline);
    // DefineFont2 without glyphs: a device font by its name ("_sans", "Arial", ...).
    uint16_t DefineDeviceFont(const std::string& name, bool bold = false, bool italic = false);
    uint16_t DefineEditText(const TextFieldSetup& field);
    // DefineButton2, or DefineButton (no colours; the first action list runs on release).
    uint16_t DefineButton(const std::vector<ButtonPart>& parts,
                          const std::vector<ButtonActions>& actions, bool version2 = true);
    // DefineButtonCxform: one colour transform (no alpha) for a first-kind button's characters.
    void ButtonCxform(uint16_t button, const ColorTransform& cx);
    // A sprite from a builder whose timeline becomes the sprite's (its definitions stay out).
    uint16_t DefineSprite(const SwfBuilder& sprite);

    // Sound. DefineSound: the samples as stored in the format's code (PcmBytes for PCM); the
    // sample count per channel is worked out for PCM and must be given for other formats.
    uint16_t DefineSound(const SoundFormat& format, const QByteArray& data,
                         std::optional<uint32_t> sampleCount = std::nullopt);
    // StartSound on the current frame.
    void StartSound(uint16_t sound, const SoundInfo& info = {});
    // SoundStreamHead2 (or SoundStreamHead), then a block on each frame that has one.
    void StreamHead(const SoundFormat& format, uint16_t samplesPerBlock, bool version2 = true);
    void StreamBlock(const QByteArray& data);

    // Timeline tags (PlaceObject2 unless a version is asked for).
    // name: the instance name scripts know a sprite by.
    void Place(uint16_t depth, uint16_t character, const QTransform& matrix = {},
               const std::optional<ColorTransform>& cx = std::nullopt, int clipDepth = 0,
               const std::string& name = {});
    void PlaceVersion(int version, uint16_t depth, uint16_t character, const QTransform& matrix);
    // ratio (0 to 1): how far a shape tween at the depth is drawn.
    void Move(uint16_t depth, const QTransform& matrix,
              const std::optional<ColorTransform>& cx = std::nullopt,
              std::optional<double> ratio = std::nullopt);
    void Remove(uint16_t depth, bool version2 = true);
    void Label(const std::string& label);
    void Actions(const std::vector<Action>& actions);
    void Actions(const ActionWriter& actions); // a DoAction tag of any records
    void ShowFrame();
    // Any tag, for what the builder has no word for.
    void RawTag(int code, const QByteArray& body);

    // The file: 'F' plain, 'C' zlib, 'Z' LZMA.
    QByteArray Finish(char compression = 'F', int version = 8) const;
    int Frames() const { return frames_; }

  private:
    uint16_t NextId() { return nextId_++; }
    struct FontUse {
        QFont font;
        QString characters;
    };
    std::map<uint16_t, FontUse> fonts_;
    int width_, height_;
    double rate_;
    QByteArray definitions_;
    QByteArray timeline_;
    QByteArray jpegTables_;
    int frames_ = 0;
    uint16_t nextId_ = 1;
};

// Samples as PCM stores them: 16-bit little-endian, or 8-bit unsigned (the high byte).
QByteArray PcmBytes(const std::vector<int16_t>& samples, bool bits16 = true);

// Pixels to twips, the unit of every coordinate in a movie.
inline int Twips(double px) {
    return static_cast<int>(std::lround(px * 20));
}

} // namespace movie
