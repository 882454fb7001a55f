#include "movie/BitmapReader.h"

#include "content/JpegDecoder.h"
#include "content/QtImageDecoder.h"
#include "movie/SwfStream.h"
#include "movie/Unpack.h"

namespace movie {
namespace {

constexpr int kDefineBits = 6, kDefineBitsJpeg3 = 35, kDefineBitsLossless2 = 36;

// Movies split JPEG data at an end-of-image marker followed by a new start (tables, then the
// picture); the decoder wants one stream, so the pair is taken out. It cannot occur inside the
// entropy-coded data, where every 0xFF byte is followed by a zero.
std::string JoinJpegParts(std::string data) {
    static const std::string kSplit("\xFF\xD9\xFF\xD8", 4);
    for (size_t at = data.find(kSplit); at != std::string::npos; at = data.find(kSplit, at))
        data.erase(at, kSplit.size());
    return data;
}

bool Take(uint64_t& budget, const QImage& image) {
    const uint64_t pixels = static_cast<uint64_t>(image.width()) * image.height();
    if (pixels > budget) return false;
    budget -= pixels;
    return true;
}

} // namespace

QImage ReadJpegBitmap(int tagCode, std::string_view data, std::string_view tables,
                      uint64_t& pixelBudget) {
    SwfStream in(data);
    std::string_view picture = data;
    std::string_view alpha;
    if (tagCode == kDefineBitsJpeg3) {
        const uint32_t alphaOffset = in.U32();
        picture = in.Bytes(alphaOffset);
        alpha = in.Rest();
    }
    std::string error;
    QImage image;
    if (picture.substr(0, 4) == "\x89PNG") {
        image = ReadImage(picture, "png", error);
    } else if (picture.substr(0, 4) == "GIF8") {
        image = ReadImage(picture, "gif", error);
    } else {
        std::string jpeg = tagCode == kDefineBits ? std::string(tables) : std::string();
        jpeg.append(picture);
        image = DecodeJpeg(JoinJpegParts(std::move(jpeg)), error);
    }
    if (image.isNull() || !Take(pixelBudget, image)) return {};
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!alpha.empty()) {
        const size_t pixels = static_cast<size_t>(image.width()) * image.height();
        std::string problem;
        const std::string a = Inflate(alpha, pixels, problem);
        // The JPEG holds the colours already multiplied by the alpha plane, as the authoring
        // tool writes them; the plane only says how much of each shows. A channel above its
        // alpha (JPEG noise) is held at it, so the pixel stays a valid premultiplied one.
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const size_t i = static_cast<size_t>(y) * image.width() + x;
                const int av = i < a.size() ? static_cast<uint8_t>(a[i]) : 255;
                const QRgb p = line[x];
                line[x] = qRgba(std::min(qRed(p), av), std::min(qGreen(p), av),
                                std::min(qBlue(p), av), av);
            }
        }
    }
    return image;
}

QImage ReadLosslessBitmap(int tagCode, std::string_view data, uint64_t& pixelBudget) {
    SwfStream in(data);
    const int format = in.U8();
    const int width = in.U16();
    const int height = in.U16();
    const bool withAlpha = tagCode == kDefineBitsLossless2;
    if (!in.Ok() || width == 0 || height == 0) return {};
    const uint64_t pixels = static_cast<uint64_t>(width) * height;
    if (pixels > pixelBudget) return {};
    int tableSize = 0;
    if (format == 3) tableSize = in.U8() + 1;
    // Rows of palette indices and of 15-bit colours are padded to whole 32-bit words.
    const size_t rowBytes = format == 3   ? (static_cast<size_t>(width) + 3) & ~size_t{3}
                            : format == 4 ? (static_cast<size_t>(width) * 2 + 3) & ~size_t{3}
                                          : static_cast<size_t>(width) * 4;
    if (format != 3 && format != 4 && format != 5) return {};
    const size_t tableBytes = static_cast<size_t>(tableSize) * (withAlpha ? 4 : 3);
    std::string problem;
    const std::string raw = Inflate(in.Rest(), tableBytes + rowBytes * height, problem);
    if (raw.size() < tableBytes + rowBytes * height) return {};
    const auto* u = reinterpret_cast<const uint8_t*>(raw.data());
    std::vector<QRgb> table(256, qRgba(0, 0, 0, 0));
    for (int i = 0; i < tableSize; ++i) {
        const uint8_t* c = u + i * (withAlpha ? 4 : 3);
        table[i] = withAlpha ? qRgba(std::min(c[0], c[3]), std::min(c[1], c[3]),
                                     std::min(c[2], c[3]), c[3])
                             : qRgb(c[0], c[1], c[2]);
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = u + tableBytes + rowBytes * y;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (format == 3) {
                line[x] = table[row[x]];
            } else if (format == 4) {
                const int v = (row[2 * x] << 8) | row[2 * x + 1];
                line[x] = qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31,
                               (v & 31) * 255 / 31);
            } else {
                const uint8_t* p = row + 4 * x;
                // Lossless 2 stores premultiplied ARGB; the first byte is padding in 1.
                const int a = withAlpha ? p[0] : 255;
                line[x] = qRgba(std::min<int>(p[1], a), std::min<int>(p[2], a),
                                std::min<int>(p[3], a), a);
            }
        }
    }
    pixelBudget -= pixels;
    return image;
}

} // namespace movie
