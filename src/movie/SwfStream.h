#pragma once
// A bounds-checked reader of the bytes and bit fields of a movie. Reading past the end never
// touches memory outside the data: it gives zeros and marks the stream as failed, so a parser can
// read a whole record and then ask once whether it was sound.
#include "movie/Movie.h"

#include <QColor>
#include <QTransform>
#include <cstdint>
#include <string>
#include <string_view>

namespace movie {

class SwfStream {
  public:
    explicit SwfStream(std::string_view data) : data_(data) {}

    bool Ok() const { return ok_; }
    bool AtEnd() const { return pos_ >= data_.size(); }
    size_t Pos() const { return pos_; }
    size_t Remaining() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }

    // Byte-aligned reads drop any bits left of the current byte.
    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    int16_t S16() { return static_cast<int16_t>(U16()); }
    double Fixed8() { return S16() / 256.0; }
    // The next n bytes, or what remains (and a failed stream) when there are fewer.
    std::string_view Bytes(size_t n);
    // What remains, without reading it.
    std::string_view Remainder() const {
        return pos_ < data_.size() ? data_.substr(pos_) : std::string_view{};
    }
    std::string_view Rest() {
        Align();
        return Bytes(Remaining());
    }
    // A zero-terminated string; an unterminated one fails the stream.
    std::string String();

    // Bit fields, most significant bit first; n above 32 fails the stream.
    uint32_t UB(int n);
    int32_t SB(int n);
    double FB(int n) { return SB(n) / 65536.0; }
    void Align() {
        if (bit_ == 0) return;
        bit_ = 0;
        ++pos_;
    }

    TwipRect Rect();
    QTransform Matrix();
    ColorTransform CxForm(bool withAlpha);
    QColor Rgb();
    QColor Rgba();

  private:
    bool Need(size_t n);

    std::string_view data_;
    size_t pos_ = 0; // the byte holding the next bit while bit_ > 0
    int bit_ = 0;    // bits of data_[pos_] already read
    bool ok_ = true;
};

} // namespace movie
