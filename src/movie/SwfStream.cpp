/*
 * Reads little-endian integers, zero-terminated strings and bit fields (most significant bit
 * first) from a byte view, and builds rectangles, matrices, colour transforms and colours from
 * them. Every byte-aligned read first drops a partly read byte, so a byte read after a bit field
 * starts at the next whole byte. A read that would pass the end clears ok_ and moves pos_ to the
 * end, so later reads of one or more bytes or bits also fail and give zeros or empty values.
 */
#include "movie/SwfStream.h"

namespace movie {

// Aligns before checking, so n is counted from the next whole byte. On a shortfall nothing is
// read, and pos_ jumps to the end so Remaining() is 0 from then on.
bool SwfStream::Need(size_t n) {
    Align();
    if (n <= Remaining()) return true;
    ok_ = false;
    pos_ = data_.size();
    return false;
}

uint8_t SwfStream::U8() {
    if (!Need(1)) return 0;
    return static_cast<uint8_t>(data_[pos_++]);
}

// Little-endian: the bytes 0x34 0x12 give 0x1234.
uint16_t SwfStream::U16() {
    if (!Need(2)) return 0;
    const auto* p = reinterpret_cast<const uint8_t*>(data_.data() + pos_);
    pos_ += 2;
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The top byte is widened to uint32_t before the shift by 24, so a byte of 0x80 or more is not
// shifted into int's sign bit.
uint32_t SwfStream::U32() {
    if (!Need(4)) return 0;
    const auto* p = reinterpret_cast<const uint8_t*>(data_.data() + pos_);
    pos_ += 4;
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// On a shortfall it still returns and consumes whatever remains, and marks the stream as failed.
std::string_view SwfStream::Bytes(size_t n) {
    Align();
    const size_t take = std::min(n, Remaining());
    if (take < n) ok_ = false;
    const std::string_view out = data_.substr(std::min(pos_, data_.size()), take);
    pos_ += take;
    return out;
}

// Returns the bytes before the next zero byte and moves past that zero. With no zero left, pos_
// goes to the end and the result is empty.
std::string SwfStream::String() {
    Align();
    const size_t end = data_.find('\0', pos_);
    if (end == std::string_view::npos) {
        ok_ = false;
        pos_ = data_.size();
        return {};
    }
    std::string out(data_.substr(pos_, end - pos_));
    pos_ = end + 1;
    return out;
}

// Takes one bit at a time from data_[pos_] at offset bit_ and shifts it in at the low end, so the
// first bit read is the most significant. Example: the byte 0xA0 read as UB(3) gives 101 = 5 and
// leaves bit_ at 3. UB(0) gives 0 and leaves the stream as it was.
uint32_t SwfStream::UB(int n) {
    if (n < 0 || n > 32) {
        ok_ = false;
        return 0;
    }
    uint32_t value = 0;
    for (int i = 0; i < n; ++i) {
        if (pos_ >= data_.size()) {
            ok_ = false;
            return 0;
        }
        const int b = (static_cast<uint8_t>(data_[pos_]) >> (7 - bit_)) & 1;
        value = (value << 1) | static_cast<uint32_t>(b);
        if (++bit_ == 8) {
            bit_ = 0;
            ++pos_;
        }
    }
    return value;
}

// Sign-extends the n-bit field. With n = 3 and bits 110 (6), sign is 4 and (6 ^ 4) - 4 = -2. A
// 32-bit field is cast as it stands.
int32_t SwfStream::SB(int n) {
    const uint32_t v = UB(n);
    if (n <= 0 || n > 32) return 0;
    if (n == 32) return static_cast<int32_t>(v);
    const uint32_t sign = 1u << (n - 1);
    return static_cast<int32_t>((v ^ sign) - sign);
}

// One 5-bit width serves all four signed fields, read in the order XMin, XMax, YMin, YMax, and the
// record is padded to the next byte.
TwipRect SwfStream::Rect() {
    Align();
    const int n = static_cast<int>(UB(5));
    TwipRect r;
    r.XMin = SB(n);
    r.XMax = SB(n);
    r.YMin = SB(n);
    r.YMax = SB(n);
    Align();
    return r;
}

// The scale pair and the rotate-skew pair each appear only when their 1-bit flag is set, and each
// has its own 5-bit width for two 16.16 values. The translation always follows with a third width,
// read as whole signed values.
QTransform SwfStream::Matrix() {
    Align();
    double sx = 1, sy = 1, r0 = 0, r1 = 0;
    if (UB(1)) {
        const int n = static_cast<int>(UB(5));
        sx = FB(n);
        sy = FB(n);
    }
    if (UB(1)) {
        const int n = static_cast<int>(UB(5));
        r0 = FB(n);
        r1 = FB(n);
    }
    const int n = static_cast<int>(UB(5));
    const double tx = SB(n);
    const double ty = SB(n);
    Align();
    // x' = sx*x + r1*y + tx, y' = r0*x + sy*y + ty
    return QTransform(sx, r0, r1, sy, tx, ty);
}

// The add flag comes before the multiply flag, but the multipliers are read before the additions.
// Multipliers are 8.8 fixed point, so 256 reads as 1.0. Without alpha only three channels are
// read, and any channel the record leaves out keeps ColorTransform's default.
ColorTransform SwfStream::CxForm(bool withAlpha) {
    Align();
    ColorTransform cx;
    const bool hasAdd = UB(1);
    const bool hasMul = UB(1);
    const int n = static_cast<int>(UB(4));
    const int channels = withAlpha ? 4 : 3;
    if (hasMul) {
        for (int i = 0; i < channels; ++i)
            cx.Mul[i] = static_cast<float>(SB(n) / 256.0);
    }
    if (hasAdd) {
        for (int i = 0; i < channels; ++i)
            cx.Add[i] = static_cast<float>(SB(n));
    }
    Align();
    return cx;
}

QColor SwfStream::Rgb() {
    const int r = U8(), g = U8(), b = U8();
    return QColor(r, g, b);
}

QColor SwfStream::Rgba() {
    const int r = U8(), g = U8(), b = U8(), a = U8();
    return QColor(r, g, b, a);
}

} // namespace movie
