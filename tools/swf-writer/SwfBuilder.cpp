/*
 * Builds movie files in memory. Little-endian byte helpers and a bit writer serialize the file's
 * records. ShapeWriter gathers fill and line styles and edge records in twips, then writes them as
 * shape, morph or glyph data. SwfBuilder appends each tag to timeline_ (the background to
 * definitions_), hands out character ids and counts frames in ShowFrame; Finish wraps definitions,
 * JPEG tables and timeline in the header, optionally compressed. DefineText looks up fonts that
 * DefineFont registered on the same builder, and DefineSprite embeds another builder's timeline,
 * so those must be built first.
 */
#include "swf-writer/SwfBuilder.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <cmath>
#include <lzma.h>
#include <stdexcept>

namespace movie {
namespace {

// Collects bit fields most significant bit first, as the file records them.
class BitWriter {
  public:
    // Holds a reference to the output array, so it must not outlive it. The destructor flushes,
    // which makes every function that writes through a local writer end on a byte boundary before
    // the next byte-aligned field.
    explicit BitWriter(QByteArray& out) : out_(out) {}
    ~BitWriter() { Flush(); }
    void Bits(uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            current_ = static_cast<uint8_t>((current_ << 1) | ((value >> i) & 1));
            // Once eight bits are gathered the byte is appended; Flush shifts a partial byte up so
            // its unused low bits are zero, and a second Flush does nothing.
            if (++used_ == 8) {
                out_.append(static_cast<char>(current_));
                current_ = 0;
                used_ = 0;
            }
        }
    }
    // The two's complement bits are passed on unchanged and only the low count bits are kept, so
    // count must come from SignedBits.
    void Signed(int32_t value, int count) { Bits(static_cast<uint32_t>(value), count); }
    void Flush() {
        if (used_ == 0) return;
        out_.append(static_cast<char>(current_ << (8 - used_)));
        current_ = 0;
        used_ = 0;
    }

  private:
    QByteArray& out_;
    uint8_t current_ = 0;
    int used_ = 0;
};

// Returns the fewest bits, at least 1, that hold every value as a signed two's complement number:
// 5 needs 4 (range -8..7), -1 and 0 need 1, and 256 needs 10. The search stops at 32, so the shift
// never goes past 1<<30.
int SignedBits(std::initializer_list<int32_t> values) {
    int bits = 1;
    for (int32_t v : values) {
        int needed = 1;
        while (needed < 32 && (v < -(1 << (needed - 1)) || v >= (1 << (needed - 1))))
            ++needed;
        bits = std::max(bits, needed);
    }
    return bits;
}

// Multi-byte integers are little-endian, low byte first.
void U8(QByteArray& out, int v) {
    out.append(static_cast<char>(v & 0xFF));
}
void U16(QByteArray& out, int v) {
    U8(out, v);
    U8(out, v >> 8);
}
void U32(QByteArray& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        U8(out, static_cast<int>(v >> (8 * i)));
}
// A zero-terminated string.
void String(QByteArray& out, const std::string& s) {
    out.append(s.data(), static_cast<qsizetype>(s.size()));
    out.append('\0');
}
void Rgba(QByteArray& out, QColor c) {
    U8(out, c.red());
    U8(out, c.green());
    U8(out, c.blue());
    U8(out, c.alpha());
}

// A shared 5-bit width comes first, then xMin, xMax, yMin and yMax at that width; a range of
// 0..10000 twips needs 15 bits.
void Rect(QByteArray& out, int xMin, int xMax, int yMin, int yMax) {
    BitWriter bits(out);
    const int n = SignedBits({xMin, xMax, yMin, yMax});
    bits.Bits(static_cast<uint32_t>(n), 5);
    for (int v : {xMin, xMax, yMin, yMax})
        bits.Signed(v, n);
}

// 16.16 fixed point: 1.5 gives 98304.
int Fixed16(double v) {
    return static_cast<int>(std::lround(v * 65536));
}

// translateTwips: whether the matrix's translation is in twips already (fill matrices) or in
// pixels (placements).
void Matrix(QByteArray& out, const QTransform& m, bool translateTwips) {
    // Scale is present only when either diagonal entry is not 1, and rotate-skew (m12 then m21)
    // only when either is not 0. The translation field is always present; when both values are
    // zero its width is 0 and no values follow.
    BitWriter bits(out);
    const bool scale = m.m11() != 1 || m.m22() != 1;
    bits.Bits(scale, 1);
    if (scale) {
        const int sx = Fixed16(m.m11()), sy = Fixed16(m.m22());
        const int n = SignedBits({sx, sy});
        bits.Bits(static_cast<uint32_t>(n), 5);
        bits.Signed(sx, n);
        bits.Signed(sy, n);
    }
    const bool rotate = m.m12() != 0 || m.m21() != 0;
    bits.Bits(rotate, 1);
    if (rotate) {
        const int r0 = Fixed16(m.m12()), r1 = Fixed16(m.m21());
        const int n = SignedBits({r0, r1});
        bits.Bits(static_cast<uint32_t>(n), 5);
        bits.Signed(r0, n);
        bits.Signed(r1, n);
    }
    // Placement translations go through Twips, while fill matrices, already in twips, are only
    // rounded.
    const int tx = translateTwips ? static_cast<int>(std::lround(m.dx())) : Twips(m.dx());
    const int ty = translateTwips ? static_cast<int>(std::lround(m.dy())) : Twips(m.dy());
    const int n = (tx == 0 && ty == 0) ? 0 : SignedBits({tx, ty});
    bits.Bits(static_cast<uint32_t>(n), 5);
    if (n) {
        bits.Signed(tx, n);
        bits.Signed(ty, n);
    }
}

// Addition and multiplication terms are always both written, with one shared width. Multipliers
// are 8.8 fixed point, so 1.0 becomes 256 and needs 10 bits: an identity transform writes n=10.
// With withAlpha false the fourth channel is dropped, as button colour transforms use.
void CxForm(QByteArray& out, const ColorTransform& cx, bool withAlpha = true) {
    BitWriter bits(out);
    const int channels = withAlpha ? 4 : 3;
    std::vector<int> mul, add;
    for (int i = 0; i < channels; ++i) {
        mul.push_back(static_cast<int>(std::lround(cx.Mul[i] * 256)));
        add.push_back(static_cast<int>(std::lround(cx.Add[i])));
    }
    int n = 1;
    for (int v : mul)
        n = std::max(n, SignedBits({v}));
    for (int v : add)
        n = std::max(n, SignedBits({v}));
    bits.Bits(1, 1); // additions
    bits.Bits(1, 1); // multiplications
    bits.Bits(static_cast<uint32_t>(n), 4);
    for (int v : mul)
        bits.Signed(v, n);
    for (int v : add)
        bits.Signed(v, n);
}

// The code sits in the top ten bits and the length in the low six. Bodies under 63 bytes fit there
// (ShowFrame's empty body gives 1<<6 = 64). Length 63 marks the long form, with a 32-bit length
// after it, so a body of exactly 63 bytes also takes the long form.
void Tag(QByteArray& out, int code, const QByteArray& body) {
    if (body.size() < 0x3F) {
        U16(out, (code << 6) | static_cast<int>(body.size()));
    } else {
        U16(out, (code << 6) | 0x3F);
        U32(out, static_cast<uint32_t>(body.size()));
    }
    out.append(body);
}

// Counts the unsigned bits needed to store values up to count: 0 gives 0, 1 gives 1, 3 gives 2 and
// 4 gives 3. Style indices run from 1 to the style count, so this width covers them.
int BitsFor(int count) {
    int n = 0;
    while ((1 << n) <= count)
        ++n;
    return n;
}

// Encodes with the .lzma container, then rewrites its 13-byte header into the movie's layout:
// compressed size, the 5 property bytes, then the stream. A 113-byte .lzma result gives a size
// field of 100.
QByteArray Lzma(const QByteArray& body) {
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 6);
    options.dict_size = 1u << 20; // movies are small; a small dictionary is cheap to decode
    lzma_stream s = LZMA_STREAM_INIT;
    if (lzma_alone_encoder(&s, &options) != LZMA_OK) throw std::runtime_error("LZMA");
    // The output buffer is sized once from the input. The loop calls lzma_code until it returns
    // anything but LZMA_OK, and the unused tail is then trimmed off.
    QByteArray out(body.size() + body.size() / 2 + 1024, '\0');
    s.next_in = reinterpret_cast<const uint8_t*>(body.data());
    s.avail_in = static_cast<size_t>(body.size());
    s.next_out = reinterpret_cast<uint8_t*>(out.data());
    s.avail_out = static_cast<size_t>(out.size());
    while (lzma_code(&s, LZMA_FINISH) == LZMA_OK) {
    }
    out.resize(out.size() - static_cast<qsizetype>(s.avail_out));
    lzma_end(&s);
    // .lzma has 5 bytes of properties and 8 of size; a movie keeps the properties only.
    QByteArray result;
    U32(result, static_cast<uint32_t>(out.size() - 13));
    result.append(out.left(5));
    result.append(out.mid(13));
    return result;
}

// Turns the simple frame actions into action bytes through ActionWriter, whose Bytes adds the end
// action, so an empty list gives only that end action.
QByteArray ActionBytes(const std::vector<Action>& actions) {
    ActionWriter w;
    for (const Action& a : actions) {
        switch (a.Kind) {
        case ActionKind::Play:
            w.Op(actions::kPlay);
            break;
        case ActionKind::Stop:
            w.Op(actions::kStop);
            break;
        case ActionKind::NextFrame:
            w.Op(actions::kNextFrame);
            break;
        case ActionKind::PreviousFrame:
            w.Op(actions::kPrevFrame);
            break;
        case ActionKind::GotoFrame:
            w.GotoFrame(a.Frame);
            break;
        case ActionKind::GotoLabel:
            w.GoToLabel(a.Label);
            break;
        }
    }
    return w.Bytes();
}

} // namespace

// Returned style indices are 1-based (the size after the push), because 0 in a style change means
// no style.
int ShapeWriter::AddSolidFill(QColor colour) {
    fills_.push_back({0x00, colour, {}, {}, 0});
    return static_cast<int>(fills_.size());
}

// A gradient spans a square 32768 units wide, so the matrix scales that square onto the box in
// twips: a box 100 px wide gives sx = 2000/32768. vertical swaps the axes so the gradient runs
// down the box. Only the first 15 stops are kept; radial gives type 0x12, otherwise 0x10.
int ShapeWriter::AddGradientFill(bool radial, const QRectF& box, const QGradientStops& stops,
                                 bool vertical) {
    // The gradient square is 32768 units wide around its centre.
    const double sx = box.width() * 20 / 32768.0, sy = box.height() * 20 / 32768.0;
    const double cx = box.center().x() * 20, cy = box.center().y() * 20;
    const QTransform m =
        vertical ? QTransform(0, sy, sx, 0, cx, cy) : QTransform(sx, 0, 0, sy, cx, cy);
    fills_.push_back({radial ? 0x12 : 0x10, {}, m, stops.mid(0, 15), 0});
    return static_cast<int>(fills_.size());
}

// The scale by 20 is applied after the caller's matrix, so its translation is multiplied too and
// the whole matrix is written as is; repeat picks type 0x40, otherwise 0x41.
int ShapeWriter::AddBitmapFill(uint16_t bitmapId, const QTransform& matrix, bool repeat) {
    fills_.push_back(
        {repeat ? 0x40 : 0x41, {}, matrix * QTransform::fromScale(20, 20), {}, bitmapId});
    return static_cast<int>(fills_.size());
}

int ShapeWriter::AddLineStyle(double widthPx, QColor colour) {
    lineStyles_.push_back({Twips(widthPx), colour});
    return static_cast<int>(lineStyles_.size());
}

// Each style change sets fill0, fill1 and the line style together in one record.
void ShapeWriter::Select(int fill0, int fill1, int line) {
    records_.push_back({Record::Style, fill0, fill1, line, {}, {}});
}

// Moves store absolute positions, while lines and curves store deltas from at_, so calls must come
// in drawing order. bounds_ grows by a 1-twip square at each point.
void ShapeWriter::MoveTo(QPointF p) {
    at_ = QPoint(Twips(p.x()), Twips(p.y()));
    records_.push_back({Record::Move, 0, 0, 0, at_, {}});
    bounds_ |= QRect(at_, QSize(1, 1));
}

void ShapeWriter::LineTo(QPointF p) {
    const QPoint to(Twips(p.x()), Twips(p.y()));
    records_.push_back({Record::Line, 0, 0, 0, to - at_, {}});
    at_ = to;
    bounds_ |= QRect(at_, QSize(1, 1));
}

// The curve is kept as two deltas, control minus current point, then end minus control. The
// control point widens the bounds as well, so the box can exceed the drawn curve.
void ShapeWriter::CurveTo(QPointF control, QPointF to) {
    const QPoint c(Twips(control.x()), Twips(control.y()));
    const QPoint t(Twips(to.x()), Twips(to.y()));
    records_.push_back({Record::Curve, 0, 0, 0, c - at_, t - c});
    at_ = t;
    bounds_ |= QRect(c, QSize(1, 1)) | QRect(t, QSize(1, 1));
}

void ShapeWriter::AddPath(const QPainterPath& path, int fill, int line) {
    // Fills lie right of their edges as FillStyle1; on the screen (y down) that is inside an
    // outline drawn clockwise, so each subpath's turning decides the side.
    int subpath = -1;
    // First pass: a shoelace sum over consecutive points gives twice each subpath's signed area,
    // with curve control points counted as points; a positive area means clockwise on a y-down
    // screen.
    QPointF last;
    double area = 0;
    std::vector<std::pair<int, double>> areas; // per subpath, in order
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (subpath >= 0) areas.push_back({subpath, area});
            ++subpath;
            area = 0;
        } else {
            area += last.x() * e.y - e.x * last.y();
        }
        last = QPointF(e.x, e.y);
    }
    if (subpath >= 0) areas.push_back({subpath, area});

    // The second pass writes the edges. Every subpath begins with its own style change, which puts
    // the fill on the side its winding needs.
    subpath = -1;
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        if (e.isMoveTo()) {
            ++subpath;
            const bool clockwise = areas[subpath].second > 0;
            Select(clockwise ? 0 : fill, clockwise ? fill : 0, line);
            MoveTo(QPointF(e.x, e.y));
            last = QPointF(e.x, e.y);
        } else if (e.isLineTo()) {
            LineTo(QPointF(e.x, e.y));
            last = QPointF(e.x, e.y);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            // A cubic, split in halves, each written as one quadratic.
            const QPointF p0 = last, p1(e.x, e.y),
                          p2(path.elementAt(i + 1).x, path.elementAt(i + 1).y);
            const QPointF p3(path.elementAt(i + 2).x, path.elementAt(i + 2).y);
            // Splits the cubic at t=0.5: p0, a, ab, mid form the first half and mid, bc, c, p3 the
            // second.
            const QPointF a = (p0 + p1) / 2, b = (p1 + p2) / 2, c = (p2 + p3) / 2;
            const QPointF ab = (a + b) / 2, bc = (b + c) / 2, mid = (ab + bc) / 2;
            // Each half becomes the quadratic with control point (3(P1+P2) − (P0+P3))/4 of that
            // half, which meets it at both ends. i then skips the two extra cubic elements.
            CurveTo((3 * (a + ab) - (p0 + mid)) / 4, mid);
            CurveTo((3 * (bc + c) - (mid + p3)) / 4, p3);
            last = p3;
            i += 2;
        }
    }
}

// An empty shape still reports a 1x1 twip box.
QRect ShapeWriter::Bounds() const {
    return bounds_.isNull() ? QRect(0, 0, 1, 1) : bounds_;
}

// QRect's right and bottom are inclusive, so +1 writes the exclusive edge: a box at 0 with width
// 10 gives xMax 10.
void ShapeWriter::WriteBounds(QByteArray& out) const {
    const QRect b = Bounds();
    Rect(out, b.left(), b.right() + 1, b.top(), b.bottom() + 1);
}

void ShapeWriter::WriteStyles(QByteArray& out, const ShapeWriter* end, int lineVersion) const {
    // Fill styles (counted up to 255 here), then line styles; a tween's pairs are interleaved
    // field by field, as the reader takes them.
    const ShapeWriter* states[2] = {this, end ? end : this};
    // With no end shape both states point at this shape, and count 1 writes each value once. The
    // end shape is read at the same indices with at(), which throws std::out_of_range if it has
    // fewer styles.
    const int count = end ? 2 : 1;
    U8(out, static_cast<int>(fills_.size()));
    for (size_t i = 0; i < fills_.size(); ++i) {
        const int type = fills_[i].type;
        U8(out, type);
        auto each = [&](auto write) {
            for (int s = 0; s < count; ++s)
                write(states[s]->fills_.at(i));
        };
        // The type and bitmap id come from this shape only. A tween's pair differs only in
        // colours, matrices and stop values.
        if (type == 0x00) {
            each([&](const Fill& f) { Rgba(out, f.colour); });
        } else if (type == 0x40 || type == 0x41) {
            U16(out, fills_[i].bitmap);
            each([&](const Fill& f) { Matrix(out, f.matrix, true); });
        } else {
            each([&](const Fill& f) { Matrix(out, f.matrix, true); });
            const qsizetype stops = fills_[i].stops.size();
            U8(out, static_cast<int>(stops));
            for (qsizetype k = 0; k < stops; ++k) {
                each([&](const Fill& f) {
                    // Stop positions from 0 to 1 become ratios from 0 to 255; 0.5 gives 128.
                    U8(out, static_cast<int>(std::lround(f.stops.at(k).first * 255)));
                    Rgba(out, f.stops.at(k).second);
                });
            }
        }
    }
    // Each line style is written as its width or widths, then its colour or colours; line version
    // 4 puts a 16-bit field between them.
    U8(out, static_cast<int>(lineStyles_.size()));
    for (size_t i = 0; i < lineStyles_.size(); ++i) {
        for (int s = 0; s < count; ++s)
            U16(out, states[s]->lineStyles_.at(i).first);
        if (lineVersion >= 4) U16(out, 0); // round caps and joins, a plain colour
        for (int s = 0; s < count; ++s)
            Rgba(out, states[s]->lineStyles_.at(i).second);
    }
}

// Without styles both index widths are 0 and style records are skipped; a morph's end edges are
// written this way.
void ShapeWriter::WriteEdges(QByteArray& out, bool withStyles) const {
    const int fillBits = withStyles ? BitsFor(static_cast<int>(fills_.size())) : 0;
    const int lineBits = withStyles ? BitsFor(static_cast<int>(lineStyles_.size())) : 0;
    BitWriter bits(out);
    bits.Bits(static_cast<uint32_t>(fillBits), 4);
    bits.Bits(static_cast<uint32_t>(lineBits), 4);
    for (const Record& r : records_) {
        switch (r.kind) {
        case Record::Style:
            if (!withStyles) break;
            bits.Bits(0, 1);
            bits.Bits(0b01110, 5); // line style, fill 1, fill 0
            bits.Bits(static_cast<uint32_t>(r.a), fillBits);
            bits.Bits(static_cast<uint32_t>(r.b), fillBits);
            bits.Bits(static_cast<uint32_t>(r.c), lineBits);
            break;
        case Record::Move: {
            bits.Bits(0, 1);
            // 0b00001 flags a move; its coordinates are the absolute ones stored by MoveTo.
            bits.Bits(0b00001, 5);
            const int n = SignedBits({r.p.x(), r.p.y()});
            bits.Bits(static_cast<uint32_t>(n), 5);
            bits.Signed(r.p.x(), n);
            bits.Signed(r.p.y(), n);
            break;
        }
        case Record::Line: {
            // The width field holds n-2 in four bits, so n is at least 2: a delta of (3,-1) needs
            // 3 bits and writes 1 there.
            const int n = std::max(2, SignedBits({r.p.x(), r.p.y()}));
            bits.Bits(1, 1); // edge
            bits.Bits(1, 1); // straight
            bits.Bits(static_cast<uint32_t>(n - 2), 4);
            bits.Bits(1, 1); // general line
            bits.Signed(r.p.x(), n);
            bits.Signed(r.p.y(), n);
            break;
        }
        case Record::Curve: {
            // Both deltas share one width; the flag bits 1 then 0 mark a curved edge.
            const int n = std::max(2, SignedBits({r.p.x(), r.p.y(), r.q.x(), r.q.y()}));
            bits.Bits(1, 1);
            bits.Bits(0, 1);
            bits.Bits(static_cast<uint32_t>(n - 2), 4);
            for (int v : {r.p.x(), r.p.y(), r.q.x(), r.q.y()})
                bits.Signed(v, n);
            break;
        }
        }
    }
    // Six zero bits close the edge list, and Flush pads the last byte before the caller appends
    // anything else.
    bits.Bits(0, 6); // end of shape
    bits.Flush();
}

// A shape body holds the id, the bounds, the styles in the version-3 line layout, and then the
// edges with their style indices.
QByteArray ShapeWriter::Body(uint16_t id) const {
    QByteArray out;
    U16(out, id);
    WriteBounds(out);
    WriteStyles(out, nullptr, 3);
    WriteEdges(out, true);
    return out;
}

SwfBuilder::SwfBuilder(int widthPx, int heightPx, double frameRate)
    : width_(widthPx), height_(heightPx), rate_(frameRate) {}

void SwfBuilder::Background(QColor colour) {
    QByteArray body;
    U8(body, colour.red());
    U8(body, colour.green());
    U8(body, colour.blue());
    Tag(definitions_, 9, body);
}

// Definitions go into timeline_ in call order, so a character must be defined before the Place
// that uses it.
uint16_t SwfBuilder::DefineShape(const ShapeWriter& shape) {
    const uint16_t id = NextId();
    Tag(timeline_, 32, shape.Body(id));
    return id;
}

uint16_t SwfBuilder::DefineMorphShape(const ShapeWriter& start, const ShapeWriter& end,
                                      bool version2) {
    const uint16_t id = NextId();
    QByteArray body;
    U16(body, id);
    start.WriteBounds(body);
    end.WriteBounds(body);
    // version2 repeats the bounds as edge bounds and adds a flags byte of 0.
    if (version2) {
        start.WriteBounds(body); // the edge bounds: the same, as strokes are not measured here
        end.WriteBounds(body);
        U8(body, 0);
    }
    QByteArray rest;
    start.WriteStyles(rest, &end, version2 ? 4 : 3);
    start.WriteEdges(rest, true);
    // The 32-bit offset covers the styles and start edges, so a reader can skip straight to the
    // end shape's edges that follow, which carry no style records.
    U32(body, static_cast<uint32_t>(rest.size()));
    body.append(rest);
    end.WriteEdges(body, false);
    Tag(timeline_, version2 ? 84 : 46, body);
    return id;
}

// Pixels are converted to premultiplied ARGB and written alpha first, row by row. After the id
// come a format byte, the width, the height and the zlib stream of those pixels.
uint16_t SwfBuilder::DefineLossless(const QImage& image) {
    const uint16_t id = NextId();
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray pixels;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            U8(pixels, qAlpha(line[x]));
            U8(pixels, qRed(line[x]));
            U8(pixels, qGreen(line[x]));
            U8(pixels, qBlue(line[x]));
        }
    }
    QByteArray body;
    U16(body, id);
    U8(body, 5);
    U16(body, argb.width());
    U16(body, argb.height());
    body.append(qCompress(pixels).mid(4)); // qCompress puts a length before the zlib stream
    Tag(timeline_, 36, body);
    return id;
}

// Without alpha the JPEG bytes follow the id directly. With alpha, a 32-bit JPEG length lets a
// reader find the zlib-compressed alpha plane that follows the JPEG.
uint16_t SwfBuilder::DefineJpeg(const QByteArray& jpeg, const QByteArray& alpha) {
    const uint16_t id = NextId();
    QByteArray body;
    U16(body, id);
    if (alpha.isEmpty()) {
        body.append(jpeg);
        Tag(timeline_, 21, body);
    } else {
        U32(body, static_cast<uint32_t>(jpeg.size()));
        body.append(jpeg);
        body.append(qCompress(alpha).mid(4));
        Tag(timeline_, 35, body);
    }
    return id;
}

uint16_t SwfBuilder::DefineJpegWithTables(const QByteArray& jpeg) {
    // Quantisation and Huffman tables (DQT, DHT) move to JPEGTables; the rest stays.
    QByteArray tables("\xFF\xD8", 2), image("\xFF\xD8", 2);
    int at = 2;
    // Segments are walked while each starts with 0xFF. The 2-byte big-endian length counts itself
    // but not the marker, so a length of 67 covers 69 bytes. Everything from the start of scan, or
    // from the first byte that is not 0xFF, goes to the image as is.
    while (at + 4 <= jpeg.size() && static_cast<uint8_t>(jpeg[at]) == 0xFF) {
        const int marker = static_cast<uint8_t>(jpeg[at + 1]);
        if (marker == 0xDA) break; // start of scan: the rest is picture data
        const int length =
            (static_cast<uint8_t>(jpeg[at + 2]) << 8) | static_cast<uint8_t>(jpeg[at + 3]);
        const QByteArray segment = jpeg.mid(at, length + 2);
        (marker == 0xDB || marker == 0xC4 ? tables : image).append(segment);
        at += length + 2;
    }
    image.append(jpeg.mid(at));
    tables.append("\xFF\xD9", 2);
    // Each call replaces jpegTables_, so Finish writes the tables of the last such JPEG for all of
    // them.
    jpegTables_ = tables;
    const uint16_t id = NextId();
    QByteArray body;
    U16(body, id);
    body.append(image);
    Tag(timeline_, 6, body);
    return id;
}

// The body is the other builder's frame count and timeline_, closed by its own end tag; that
// builder's definitions_ and header are not used.
uint16_t SwfBuilder::DefineSprite(const SwfBuilder& sprite) {
    const uint16_t id = NextId();
    QByteArray body;
    U16(body, id);
    U16(body, sprite.frames_);
    body.append(sprite.timeline_);
    Tag(body, 0, {});
    Tag(timeline_, 39, body);
    return id;
}

void SwfBuilder::Place(uint16_t depth, uint16_t character, const QTransform& matrix,
                       const std::optional<ColorTransform>& cx, int clipDepth,
                       const std::string& name) {
    QByteArray body;
    // Flags 0x02 and 0x04 (character and matrix) are always set. The colour transform, name and
    // clip depth follow in that order only when given; an empty name or a clip depth of 0 counts
    // as absent. The name is written with its terminating zero.
    U8(body, 0x02 | 0x04 | (cx ? 0x08 : 0) | (name.empty() ? 0 : 0x20) | (clipDepth ? 0x40 : 0));
    U16(body, depth);
    U16(body, character);
    Matrix(body, matrix, false);
    if (cx) CxForm(body, *cx);
    if (!name.empty()) body.append(name.c_str(), static_cast<qsizetype>(name.size() + 1));
    if (clipDepth) U16(body, clipDepth);
    Tag(timeline_, 26, body);
}

void SwfBuilder::PlaceVersion(int version, uint16_t depth, uint16_t character,
                              const QTransform& matrix) {
    QByteArray body;
    // Version 1 writes the character before the depth and has no flags byte; version 3 adds a
    // second flags byte of zero and uses its own tag code.
    if (version == 1) {
        U16(body, character);
        U16(body, depth);
        Matrix(body, matrix, false);
        Tag(timeline_, 4, body);
        return;
    }
    U8(body, 0x02 | 0x04);
    if (version == 3) U8(body, 0);
    U16(body, depth);
    U16(body, character);
    Matrix(body, matrix, false);
    Tag(timeline_, version == 3 ? 70 : 26, body);
}

void SwfBuilder::Move(uint16_t depth, const QTransform& matrix,
                      const std::optional<ColorTransform>& cx, std::optional<double> ratio) {
    QByteArray body;
    // 0x01 changes the object already at depth instead of placing a character. ratio is clamped to
    // 0..1 and scaled to 0..65535, so 0.5 gives 32768.
    U8(body, 0x01 | 0x04 | (cx ? 0x08 : 0) | (ratio ? 0x10 : 0));
    U16(body, depth);
    Matrix(body, matrix, false);
    if (cx) CxForm(body, *cx);
    if (ratio) U16(body, static_cast<int>(std::lround(std::clamp(*ratio, 0.0, 1.0) * 65535)));
    Tag(timeline_, 26, body);
}

void SwfBuilder::Remove(uint16_t depth, bool version2) {
    QByteArray body;
    // The older removal carries a character id, written as 0, before the depth.
    if (!version2) U16(body, 0);
    U16(body, depth);
    Tag(timeline_, version2 ? 28 : 5, body);
}

void SwfBuilder::Label(const std::string& label) {
    QByteArray body;
    String(body, label);
    Tag(timeline_, 43, body);
}

// Simple actions go through ActionBytes; the ActionWriter overload writes any records, with
// branches resolved by its Bytes.
void SwfBuilder::Actions(const std::vector<Action>& actions) {
    Tag(timeline_, 12, ActionBytes(actions));
}

void SwfBuilder::Actions(const ActionWriter& actions) {
    Tag(timeline_, 12, actions.Bytes());
}

uint16_t SwfBuilder::DefineFont(const QFont& font, const QString& characters) {
    const uint16_t id = NextId();
    // Glyphs are drawn 1024 px high, which the writer's twips make the 20480 units of an em.
    QFont big(font);
    big.setPixelSize(1024);
    QByteArray glyphs;
    std::vector<uint32_t> offsets;
    // The offset table has one 32-bit entry per glyph plus one for the code table, and offsets
    // count from its start: with 3 characters it is 16 bytes, so the first glyph sits at 16.
    const uint32_t tableBytes = static_cast<uint32_t>(characters.size() + 1) * 4;
    for (const QChar c : characters) {
        offsets.push_back(tableBytes + static_cast<uint32_t>(glyphs.size()));
        QPainterPath outline;
        outline.addText(0, 0, big, QString(c));
        ShapeWriter glyph;
        // Each glyph outline is simplified and given a black fill in its own ShapeWriter. Only its
        // edges are kept, with one fill bit and no line bits.
        glyph.AddPath(outline.simplified(), glyph.AddSolidFill(Qt::black), 0);
        glyph.WriteEdges(glyphs, true);
    }
    QByteArray body;
    U16(body, id);
    // Layout, wide offsets and codes, and the style.
    U8(body, 0x80 | 0x08 | 0x04 | (font.italic() ? 0x02 : 0) | (font.bold() ? 0x01 : 0));
    U8(body, 0); // language
    const QByteArray name = font.family().toUtf8();
    U8(body, static_cast<int>(name.size()));
    body.append(name);
    U16(body, static_cast<int>(characters.size()));
    for (uint32_t at : offsets)
        U32(body, at);
    U32(body, tableBytes + static_cast<uint32_t>(glyphs.size())); // the code table
    body.append(glyphs);
    // Codes follow in the same order as the glyphs, so glyph index i stands for characters[i].
    for (const QChar c : characters)
        U16(body, c.unicode());
    // The layout text fields use: ascent, descent, leading and advances in em units (the
    // 1024 px glyphs' twips), no glyph bounds and no kerning.
    const QFontMetricsF metrics(big);
    U16(body, Twips(metrics.ascent()));
    U16(body, Twips(metrics.descent()));
    U16(body, Twips(metrics.leading()));
    for (const QChar c : characters)
        U16(body, Twips(metrics.horizontalAdvance(c)));
    for (qsizetype i = 0; i < characters.size(); ++i)
        Rect(body, 0, 0, 0, 0);
    U16(body, 0);
    Tag(timeline_, 75, body);
    // fonts_ keeps the font and its characters so that DefineText can measure advances and find
    // glyph indices.
    fonts_[id] = {font, characters};
    return id;
}

uint16_t SwfBuilder::DefineText(uint16_t font, const QString& text, double heightPx, QColor colour,
                                QPointF baseline) {
    const uint16_t id = NextId();
    // at() throws std::out_of_range for a font id that DefineFont did not return on this builder.
    // A character missing from the font's set gets glyph 0.
    const FontUse& use = fonts_.at(font);
    QFont sized(use.font);
    sized.setPixelSize(std::max(1, static_cast<int>(std::lround(heightPx))));
    const QFontMetricsF metrics(sized);
    std::vector<std::pair<int, int>> entries; // glyph, advance in twips
    int width = 0;
    for (const QChar c : text) {
        // Advances are measured with the font at the requested pixel height and converted with
        // Twips; their sum is the width of the bounds.
        const int advance = Twips(metrics.horizontalAdvance(c));
        entries.push_back(
            {static_cast<int>(std::max<qsizetype>(0, use.characters.indexOf(c))), advance});
        width += advance;
    }
    int advanceBits = 1;
    for (const auto& e : entries)
        advanceBits = std::max(advanceBits, SignedBits({e.second}));
    // The glyph index width is at least 1, even for an empty character set.
    const int glyphBits = std::max(1, BitsFor(static_cast<int>(use.characters.size())));
    QByteArray body;
    U16(body, id);
    const int x = Twips(baseline.x()), y = Twips(baseline.y()), h = Twips(heightPx);
    // The bounds reach h above the baseline and h/2 below it.
    Rect(body, x, x + width, y - h, y + h / 2);
    Matrix(body, QTransform(), false);
    U8(body, glyphBits);
    U8(body, advanceBits);
    U8(body, 0x80 | 0x08 | 0x04 | 0x02 | 0x01); // font, colour, y and x offsets
    U16(body, font);
    Rgba(body, colour);
    U16(body, x);
    U16(body, y);
    U16(body, h);
    // The glyph count is a single byte.
    U8(body, static_cast<int>(entries.size()));
    {
        // The scope ends this BitWriter here, so its padding lands before the closing zero byte.
        BitWriter bits(body);
        for (const auto& [glyph, advance] : entries) {
            bits.Bits(static_cast<uint32_t>(glyph), glyphBits);
            bits.Signed(advance, advanceBits);
        }
    }
    U8(body, 0);
    Tag(timeline_, 33, body);
    return id;
}

uint16_t SwfBuilder::DefineDeviceFont(const std::string& name, bool bold, bool italic) {
    const uint16_t id = NextId();
    QByteArray body;
    U16(body, id);
    // Only the style flags are set, and with no glyphs both the glyph count and the code table
    // offset are 0.
    U8(body, (italic ? 0x02 : 0) | (bold ? 0x01 : 0));
    U8(body, 0); // language
    U8(body, static_cast<int>(name.size()));
    body.append(QByteArray::fromStdString(name));
    U16(body, 0); // no glyphs
    U16(body, 0); // the code table's offset
    Tag(timeline_, 48, body);
    return id;
}

uint16_t SwfBuilder::DefineEditText(const TextFieldSetup& field) {
    const uint16_t id = NextId();
    QByteArray body;
    U16(body, id);
    const QRectF& r = field.box;
    Rect(body, Twips(r.left()), Twips(r.right()), Twips(r.top()), Twips(r.bottom()));
    // The read-only and colour flags are always set; the text and font flags only when those are
    // given. The layout flag is always on, so colour, alignment, margins, indent and leading are
    // always written. The variable name is always written, empty when unset.
    U8(body, (field.text ? 0x80 : 0) | (field.wordWrap ? 0x40 : 0) | (field.multiline ? 0x20 : 0) |
                 (field.password ? 0x10 : 0) | 0x08 /* read only */ | 0x04 /* colour */ |
                 (field.font ? 0x01 : 0));
    U8(body, (field.autoSize ? 0x40 : 0) | 0x20 /* layout */ | (field.border ? 0x08 : 0) |
                 (field.html ? 0x02 : 0) | (field.useOutlines ? 0x01 : 0));
    if (field.font) {
        U16(body, *field.font);
        U16(body, Twips(field.heightPx));
    }
    Rgba(body, field.colour);
    U8(body, field.align);
    U16(body, Twips(field.leftMarginPx));
    U16(body, Twips(field.rightMarginPx));
    U16(body, Twips(field.indentPx));
    U16(body, Twips(field.leadingPx));
    String(body, field.variable);
    if (field.text) String(body, *field.text);
    Tag(timeline_, 37, body);
    return id;
}

uint16_t SwfBuilder::DefineButton(const std::vector<ButtonPart>& parts,
                                  const std::vector<ButtonActions>& actions, bool version2) {
    const uint16_t id = NextId();
    QByteArray body;
    U16(body, id);
    QByteArray records;
    for (const ButtonPart& part : parts) {
        U8(records, part.states);
        U16(records, part.character);
        U16(records, part.depth);
        Matrix(records, part.matrix, false);
        // Records of the second kind carry a colour transform each, an identity one when the part
        // has none.
        if (version2) CxForm(records, part.cx.value_or(ColorTransform{}));
    }
    // A zero byte ends the part records.
    U8(records, 0);
    if (!version2) {
        body.append(records);
        // The first kind has one list, run when the button is released over it.
        body.append(ActionBytes(actions.empty() ? std::vector<Action>{} : actions.front().second));
        Tag(timeline_, 7, body);
        return id;
    }
    U8(body, 0); // pushed, not tracked as a menu
    // The offset to the first action condition counts its own 2 bytes plus the records, or is 0
    // when there are no actions: 40 bytes of records give 42.
    U16(body, actions.empty() ? 0 : static_cast<int>(records.size()) + 2);
    body.append(records);
    for (size_t i = 0; i < actions.size(); ++i) {
        const QByteArray list = ActionBytes(actions[i].second);
        // Each condition starts with the distance to the next one, covering this 2-byte field, the
        // 2-byte condition and the list; the last condition has 0.
        U16(body, i + 1 < actions.size() ? static_cast<int>(list.size()) + 4 : 0);
        U16(body, actions[i].first);
        body.append(list);
    }
    Tag(timeline_, 34, body);
    return id;
}

void SwfBuilder::ButtonCxform(uint16_t button, const ColorTransform& cx) {
    QByteArray body;
    U16(body, button);
    // Button colour transforms leave out the alpha terms.
    CxForm(body, cx, false);
    Tag(timeline_, 23, body);
}

namespace {

void SoundFormatBits(QByteArray& out, const SoundFormat& f) {
    // Rates are rounded down into buckets: 44100 and above give 3, 22050 gives 2, 11025 gives 1
    // and anything lower 0, so 32000 is written as 2. For Code 1 at 22050, 16-bit stereo, the byte
    // is 0x10|0x08|0x02|0x01 = 0x1B.
    const int rate = f.Rate >= 44100 ? 3 : f.Rate >= 22050 ? 2 : f.Rate >= 11025 ? 1 : 0;
    U8(out, f.Code << 4 | rate << 2 | (f.Bits16 ? 2 : 0) | (f.Channels == 2 ? 1 : 0));
}

} // namespace

uint16_t SwfBuilder::DefineSound(const SoundFormat& format, const QByteArray& data,
                                 std::optional<uint32_t> sampleCount) {
    const uint16_t id = NextId();
    const int frameBytes = (format.Bits16 ? 2 : 1) * format.Channels;
    QByteArray body;
    U16(body, id);
    SoundFormatBits(body, format);
    // Without sampleCount the count is the data length over the frame size: 4000 bytes of 16-bit
    // stereo give 1000. Data whose length is not a whole number of such frames needs an explicit
    // count.
    U32(body, sampleCount.value_or(static_cast<uint32_t>(data.size() / frameBytes)));
    body.append(data);
    Tag(timeline_, 14, body);
    return id;
}

void SwfBuilder::StartSound(uint16_t sound, const SoundInfo& info) {
    QByteArray body;
    U16(body, sound);
    // The loop count is written only when Loops is not 1. The optional fields follow the flags in
    // this order: in point, out point, loops, envelope.
    const bool loops = info.Loops != 1;
    U8(body, (info.SyncStop ? 0x20 : 0) | (info.NoMultiple ? 0x10 : 0) |
                 (info.Envelope.empty() ? 0 : 0x08) | (loops ? 0x04 : 0) |
                 (info.OutPoint ? 0x02 : 0) | (info.InPoint ? 0x01 : 0));
    if (info.InPoint) U32(body, *info.InPoint);
    if (info.OutPoint) U32(body, *info.OutPoint);
    if (loops) U16(body, info.Loops);
    if (!info.Envelope.empty()) {
        U8(body, static_cast<int>(info.Envelope.size()));
        for (const EnvelopePoint& p : info.Envelope) {
            U32(body, p.Position);
            U16(body, p.Left);
            U16(body, p.Right);
        }
    }
    Tag(timeline_, 15, body);
}

void SwfBuilder::StreamHead(const SoundFormat& format, uint16_t samplesPerBlock, bool version2) {
    QByteArray body;
    // The first format byte has code 0 with the stream's rate, sample size and channels; the
    // second is the stream's own.
    SoundFormatBits(body, {0, format.Rate, format.Bits16, format.Channels});
    SoundFormatBits(body, format);
    U16(body, samplesPerBlock);
    if (format.Code == 2) U16(body, 0); // latency seek
    Tag(timeline_, version2 ? 45 : 18, body);
}

void SwfBuilder::StreamBlock(const QByteArray& data) {
    Tag(timeline_, 19, data);
}

// 16-bit samples are written little-endian. 8-bit ones keep the high byte shifted to unsigned, so
// -32768 becomes 0, 0 becomes 128 and 32767 becomes 255.
QByteArray PcmBytes(const std::vector<int16_t>& samples, bool bits16) {
    QByteArray out;
    for (int16_t s : samples) {
        if (bits16)
            U16(out, s);
        else
            U8(out, (s >> 8) + 128);
    }
    return out;
}

void SwfBuilder::ShowFrame() {
    Tag(timeline_, 1, {});
    // frames_ is the count that Finish and DefineSprite write.
    ++frames_;
}

void SwfBuilder::RawTag(int code, const QByteArray& body) {
    Tag(timeline_, code, body);
}

QByteArray SwfBuilder::Finish(char compression, int version) const {
    // The body holds the frame bounds in twips, the frame rate in 8.8 fixed point (24 fps gives
    // 6144), the frame count, a tag 69 with four zero bytes, the definitions, the JPEG tables if
    // any, the timeline and an end tag.
    QByteArray body;
    Rect(body, 0, Twips(width_), 0, Twips(height_));
    U16(body, static_cast<int>(std::lround(rate_ * 256)));
    U16(body, frames_);
    QByteArray attributes;
    U32(attributes, 0);
    Tag(body, 69, attributes);
    body.append(definitions_);
    if (!jpegTables_.isEmpty()) Tag(body, 8, jpegTables_);
    body.append(timeline_);
    Tag(body, 0, {});

    QByteArray file;
    file.append(compression);
    file.append("WS");
    U8(file, version);
    // The length field covers the uncompressed file, 8 header bytes plus the body, even when the
    // body is then compressed.
    U32(file, static_cast<uint32_t>(8 + body.size()));
    // 'C' stores the body as zlib at level 9 without qCompress's 4-byte length, 'Z' in the LZMA
    // layout, and any other character stores it plain.
    if (compression == 'C')
        file.append(qCompress(body, 9).mid(4));
    else if (compression == 'Z')
        file.append(Lzma(body));
    else
        file.append(body);
    return file;
}

} // namespace movie
