/*
 * Reads a Flash movie's version, stage size, frame rate and frame count from its first bytes. The
 * three-byte signature decides how the header body after the 8-byte prefix is obtained: copied as
 * is, inflated with zlib, or decoded by liblzma after a classic .lzma header is rebuilt. Only
 * kHeaderBody bytes are asked for, so a compressed movie is never unpacked further. The body is
 * read as a bit-packed rectangle followed by a byte-aligned frame rate and frame count, and input
 * too short for any of them gives nothing.
 */
#include "ui/SwfHeader.h"

#include <cstdint>
#include <cstring>
#include <lzma.h>
#include <string>
#include <zlib.h>

namespace {

// The header fields after the 8-byte signature block fit in this many bytes.
constexpr size_t kHeaderBody = 32;

std::string Inflate(std::string_view data, size_t want) {
    std::string out(want, '\0');
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(want);
    // The output buffer holds only want bytes, so inflation stops once it is full; whatever was
    // produced before it stopped is kept.
    inflate(&z, Z_SYNC_FLUSH);
    out.resize(want - z.avail_out);
    inflateEnd(&z);
    return out;
}

// LZMA movies: 4 bytes compressed length, 5 bytes of properties, then the raw stream. The
// classic .lzma header (properties and 8 bytes of size) is rebuilt for liblzma's decoder.
std::string UnLzma(std::string_view data, size_t want) {
    if (data.size() < 9) return {};
    std::string alone(data.substr(4, 5));
    alone.append(8, '\xFF'); // size unknown; an end marker or the input's end stops it
    alone.append(data.substr(9));
    std::string out(want, '\0');
    lzma_stream s = LZMA_STREAM_INIT;
    // The second argument caps the decoder's memory at 64 MiB.
    if (lzma_alone_decoder(&s, 64u << 20) != LZMA_OK) return {};
    s.next_in = reinterpret_cast<const uint8_t*>(alone.data());
    s.avail_in = alone.size();
    s.next_out = reinterpret_cast<uint8_t*>(out.data());
    s.avail_out = want;
    while (s.avail_out > 0) {
        const lzma_ret r = lzma_code(&s, LZMA_RUN);
        // Stops on anything but LZMA_OK, the end of the stream included, or once the input runs
        // out.
        if (r != LZMA_OK) break;
        if (s.avail_in == 0) break;
    }
    out.resize(want - s.avail_out);
    lzma_end(&s);
    return out;
}

class BitReader {
  public:
    explicit BitReader(std::string_view d) : d_(d) {}
    bool Read(int bits, uint32_t& value) {
        value = 0;
        for (int i = 0; i < bits; ++i) {
            const size_t byte = pos_ / 8;
            if (byte >= d_.size()) return false;
            const int bit = (static_cast<unsigned char>(d_[byte]) >> (7 - pos_ % 8)) & 1;
            value = (value << 1) | bit;
            ++pos_;
        }
        return true;
    }
    // Rounds up to a whole byte because the fields after the rectangle start on a byte: nbits 15
    // gives 5 + 60 = 65 bits, so byte 9.
    size_t BytePos() const { return (pos_ + 7) / 8; }

  private:
    std::string_view d_;
    size_t pos_ = 0;
};

int32_t SignExtend(uint32_t v, int bits) {
    if (bits == 0) return 0;
    const uint32_t sign = 1u << (bits - 1);
    // With bits 4 and v 14: sign 8, (14 ^ 8) - 8 = 6 - 8 = -2.
    return static_cast<int32_t>((v ^ sign) - sign);
}

} // namespace

std::optional<SwfHeader> ReadSwfHeader(std::string_view file) {
    if (file.size() < 8) return std::nullopt;
    const std::string_view sig = file.substr(0, 3);
    std::string body;
    if (sig == "FWS")
        body = std::string(file.substr(8, kHeaderBody));
    else if (sig == "CWS")
        body = Inflate(file.substr(8), kHeaderBody);
    else if (sig == "ZWS")
        body = UnLzma(file.substr(8), kHeaderBody);
    else
        return std::nullopt;

    BitReader bits(body);
    uint32_t nbits = 0;
    // Five bits give the width of each of the four fields that follow: x min, x max, y min, y max.
    if (!bits.Read(5, nbits)) return std::nullopt;
    uint32_t raw[4];
    for (uint32_t& r : raw) {
        if (!bits.Read(static_cast<int>(nbits), r)) return std::nullopt;
    }
    const size_t p = bits.BytePos();
    // The frame rate and frame count need four whole bytes after the rectangle.
    if (body.size() < p + 4) return std::nullopt;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(body[i]); };
    SwfHeader h;
    // The version byte sits in the uncompressed prefix in every format.
    h.Version = static_cast<unsigned char>(file[3]);
    const int n = static_cast<int>(nbits);
    // Units are twentieths of a pixel: x from 0 to 11000 gives 550.
    h.StageWidth = (SignExtend(raw[1], n) - SignExtend(raw[0], n)) / 20;
    h.StageHeight = (SignExtend(raw[3], n) - SignExtend(raw[2], n)) / 20;
    // Fixed point 8.8, fraction byte first: bytes 0x80, 0x18 give 24.5.
    h.FrameRate = byte(p + 1) + byte(p) / 256.0;
    // A 16-bit count, low byte first.
    h.FrameCount = byte(p + 2) | (byte(p + 3) << 8);
    return h;
}
