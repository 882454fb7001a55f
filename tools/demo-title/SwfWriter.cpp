#include "SwfWriter.h"

#include <QByteArray>
#include <QFile>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr int kTwips = 20; // SWF coordinates are twentieths of a pixel
constexpr int kVersion = 8;
constexpr int kShapeId = 1;
constexpr int kDiscRadius = 30;

enum TagCode : int {
    kEnd = 0,
    kShowFrame = 1,
    kDefineShape = 2,
    kSetBackgroundColor = 9,
    kPlaceObject2 = 26,
    kFileAttributes = 69,
};

// Collects bit fields most significant bit first, as SWF records them.
class BitWriter {
  public:
    void Bits(uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            current_ = uint8_t((current_ << 1) | ((value >> i) & 1));
            if (++used_ == 8) Flush();
        }
    }
    void Signed(int32_t value, int count) { Bits(uint32_t(value), count); }
    QByteArray Take() {
        if (used_ > 0) {
            current_ = uint8_t(current_ << (8 - used_));
            Flush();
        }
        return std::move(bytes_);
    }

  private:
    void Flush() {
        bytes_.append(char(current_));
        current_ = 0;
        used_ = 0;
    }
    QByteArray bytes_;
    uint8_t current_ = 0;
    int used_ = 0;
};

// Bits needed to hold every value as a signed field.
int SignedBits(std::initializer_list<int32_t> values) {
    int bits = 1;
    for (int32_t v : values) {
        int needed = 1;
        while (v < -(1 << (needed - 1)) || v >= (1 << (needed - 1)))
            ++needed;
        bits = std::max(bits, needed);
    }
    return bits;
}

void U16(QByteArray& out, int value) {
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

void U32(QByteArray& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

QByteArray Rect(int xMin, int xMax, int yMin, int yMax) {
    BitWriter bits;
    const int n = SignedBits({xMin, xMax, yMin, yMax});
    bits.Bits(uint32_t(n), 5);
    for (int v : {xMin, xMax, yMin, yMax})
        bits.Signed(v, n);
    return bits.Take();
}

void Tag(QByteArray& out, int code, const QByteArray& body) {
    if (body.size() < 0x3f) {
        U16(out, (code << 6) | int(body.size()));
    } else {
        U16(out, (code << 6) | 0x3f);
        U32(out, uint32_t(body.size()));
    }
    out.append(body);
}

QByteArray Rgb(const QColor& colour) {
    QByteArray out;
    out.append(char(colour.red()));
    out.append(char(colour.green()));
    out.append(char(colour.blue()));
    return out;
}

// A filled disc around the origin, drawn as four quadratic curves.
QByteArray DefineDisc(const QColor& colour) {
    const int r = kDiscRadius * kTwips;
    QByteArray body;
    U16(body, kShapeId);
    body.append(Rect(-r, r, -r, r));
    body.append(char(1)); // one fill style
    body.append(char(0)); // solid
    body.append(Rgb(colour));
    body.append(char(0)); // no line styles

    BitWriter bits;
    bits.Bits(1, 4); // fill index bits
    bits.Bits(0, 4); // line index bits
    // Style change: move to (r, 0) and fill the inside (FillStyle0) with style 1.
    bits.Bits(0, 1);
    bits.Bits(0b00011, 5); // StateFillStyle0 and StateMoveTo
    const int moveBits = SignedBits({r, 0});
    bits.Bits(uint32_t(moveBits), 5);
    bits.Signed(r, moveBits);
    bits.Signed(0, moveBits);
    bits.Bits(1, 1); // FillStyle0 = 1
    const int quarter[4][4] = {{0, r, -r, 0}, {-r, 0, 0, -r}, {0, -r, r, 0}, {r, 0, 0, r}};
    for (const auto& q : quarter) {
        const int n = SignedBits({q[0], q[1], q[2], q[3]});
        bits.Bits(1, 1); // edge record
        bits.Bits(0, 1); // curved
        bits.Bits(uint32_t(n - 2), 4);
        for (int v : q)
            bits.Signed(v, n);
    }
    bits.Bits(0, 6); // end of shape
    body.append(bits.Take());
    return body;
}

QByteArray PlaceDisc(bool first, int x, int y) {
    QByteArray body;
    body.append(char(first ? 0x06 : 0x05)); // HasMatrix plus HasCharacter, or Move
    U16(body, 1);                           // depth
    if (first) U16(body, kShapeId);
    BitWriter bits;
    bits.Bits(0, 1); // no scale
    bits.Bits(0, 1); // no rotation
    const int n = SignedBits({x, y});
    bits.Bits(uint32_t(n), 5);
    bits.Signed(x, n);
    bits.Signed(y, n);
    body.append(bits.Take());
    return body;
}

} // namespace

void WriteSwf(const QString& path, const SwfMovie& movie) {
    QByteArray body = Rect(0, movie.width * kTwips, 0, movie.height * kTwips);
    const int rate = int(std::lround(movie.frameRate * 256));
    U16(body, rate);
    U16(body, movie.frameCount);

    QByteArray attributes;
    U32(attributes, 0);
    Tag(body, kFileAttributes, attributes);
    Tag(body, kSetBackgroundColor, Rgb(movie.background));
    Tag(body, kDefineShape, DefineDisc(movie.shape));
    for (int frame = 0; frame < movie.frameCount; ++frame) {
        const double t = movie.frameCount > 1 ? double(frame) / (movie.frameCount - 1) : 0;
        const int x = int((kDiscRadius + t * (movie.width - 2 * kDiscRadius)) * kTwips);
        const int y = int((movie.height / 2 + std::sin(t * 6 * M_PI) * movie.height / 4) * kTwips);
        Tag(body, kPlaceObject2, PlaceDisc(frame == 0, x, y));
        Tag(body, kShowFrame, {});
    }
    Tag(body, kEnd, {});

    QByteArray file(movie.compressed ? "CWS" : "FWS");
    file.append(char(kVersion));
    U32(file, uint32_t(8 + body.size())); // the length of the uncompressed file
    if (movie.compressed) {
        // qCompress puts a four-byte length in front of the zlib stream; SWF wants the stream.
        file.append(qCompress(body, 9).mid(4));
    } else {
        file.append(body);
    }
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}
