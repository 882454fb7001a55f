#include "movie/Unpack.h"

#include <algorithm>
#include <lzma.h>
#include <utility>
#include <zlib.h>

namespace movie {
namespace {

constexpr size_t kChunk = 64 * 1024;

// Runs a decoder chunk by chunk into out, up to cap bytes in all. step(buffer, size) decodes into
// the buffer and says how much of it stayed empty and whether to go on.
template <class Step> void DecodeInChunks(std::string& out, size_t cap, Step step) {
    while (out.size() < cap) {
        const size_t old = out.size();
        const size_t grow = std::min(kChunk, cap - old);
        out.resize(old + grow);
        const auto [left, more] = step(out.data() + old, grow);
        out.resize(old + grow - left);
        if (!more) break;
    }
}

} // namespace

std::string Inflate(std::string_view data, size_t cap, std::string& problem) {
    std::string out;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        problem = "zlib cannot start";
        return out;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(std::min<size_t>(data.size(), UINT32_MAX));
    int r = Z_OK;
    DecodeInChunks(out, cap, [&](char* buffer, size_t size) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = static_cast<uInt>(size);
        r = inflate(&z, Z_NO_FLUSH);
        // Stop at the end, on damage, or when the input ran out.
        return std::pair<size_t, bool>(z.avail_out,
                                       r == Z_OK && !(z.avail_out != 0 && z.avail_in == 0));
    });
    if (r != Z_OK && r != Z_STREAM_END) problem = "the zlib stream is damaged";
    inflateEnd(&z);
    return out;
}

namespace {

// LZMA movies: 4 bytes of compressed length, 5 bytes of properties, then the raw stream. The
// classic .lzma header (properties and 8 bytes of size) is rebuilt for liblzma's decoder, whose
// memory limit refuses a dictionary larger than the limits allow.
std::string UnLzma(std::string_view data, size_t cap, uint64_t memory, std::string& problem) {
    std::string out;
    if (data.size() < 9) {
        problem = "the LZMA header is cut short";
        return out;
    }
    std::string alone(data.substr(4, 5));
    alone.append(8, '\xFF'); // size unknown; an end marker or the input's end stops it
    alone.append(data.substr(9));
    lzma_stream s = LZMA_STREAM_INIT;
    if (lzma_alone_decoder(&s, memory) != LZMA_OK) {
        problem = "LZMA cannot start";
        return out;
    }
    s.next_in = reinterpret_cast<const uint8_t*>(alone.data());
    s.avail_in = alone.size();
    lzma_ret r = LZMA_OK;
    DecodeInChunks(out, cap, [&](char* buffer, size_t size) {
        s.next_out = reinterpret_cast<uint8_t*>(buffer);
        s.avail_out = size;
        r = lzma_code(&s, LZMA_RUN);
        return std::pair<size_t, bool>(s.avail_out,
                                       r == LZMA_OK && !(s.avail_out != 0 && s.avail_in == 0));
    });
    if (r == LZMA_MEMLIMIT_ERROR)
        problem = "the LZMA dictionary is larger than allowed";
    else if (r != LZMA_OK && r != LZMA_STREAM_END)
        problem = "the LZMA stream is damaged";
    lzma_end(&s);
    return out;
}

} // namespace

std::optional<UnpackedMovie> Unpack(std::string_view file, const Limits& limits, size_t maxBody) {
    if (file.size() < 8) return std::nullopt;
    const std::string_view sig = file.substr(1, 2);
    const char kind = file[0];
    if (sig != "WS" || (kind != 'F' && kind != 'C' && kind != 'Z')) return std::nullopt;
    UnpackedMovie m;
    m.Compression = kind;
    m.Version = static_cast<uint8_t>(file[3]);
    const auto* p = reinterpret_cast<const uint8_t*>(file.data() + 4);
    m.DeclaredLength = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
    const size_t declared = m.DeclaredLength >= 8 ? m.DeclaredLength - 8 : 0;
    const size_t cap = std::min({declared, limits.MaxMovieBytes, maxBody});
    const std::string_view rest = file.substr(8, std::min(file.size() - 8, limits.MaxFileBytes));
    if (kind == 'F')
        m.Body = std::string(rest.substr(0, cap));
    else if (kind == 'C')
        m.Body = Inflate(rest, cap, m.Problem);
    else
        m.Body = UnLzma(rest, cap, limits.MaxLzmaMemory, m.Problem);
    if (m.Problem.empty() && declared > limits.MaxMovieBytes && maxBody > limits.MaxMovieBytes)
        m.Problem = "the movie is larger than allowed";
    else if (m.Problem.empty() && m.Body.size() < std::min(declared, maxBody))
        m.Problem = "the movie ends before the length its header declares";
    return m;
}

} // namespace movie
