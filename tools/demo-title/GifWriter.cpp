/*
 * Writes a list of equally sized QImage frames to a GIF through giflib, as a still picture or a
 * looping animation. WriteGif converts every frame to ARGB32, and BuildPalette gathers the opaque
 * colours of all frames into one shared palette of at most 255 entries. That palette becomes the
 * global colour map, with index 0 kept for transparency. Each frame is then written as a graphics
 * control extension plus a full-size image, and its pixels are mapped through Nearest, cached per
 * colour. Every giflib status goes through Check, which throws std::runtime_error naming the path.
 */
#include "GifWriter.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstdint>
#include <gif_lib.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace {

// Every pixel with alpha below 128 is written as this index, so real colours start at index 1.
constexpr int kTransparentIndex = 0;
constexpr int kPaletteSize = 256;

bool IsTransparent(QRgb pixel) {
    return qAlpha(pixel) < 128;
}

// Key of the 4096 colour cells (4 bits per channel) used when a picture has too many colours.
int CellOf(QRgb pixel) {
    // Keeps the top four bits of each channel, red highest: rgb (0xAB, 0x12, 0xF0) gives cell
    // 0xA1F.
    return ((qRed(pixel) >> 4) << 8) | ((qGreen(pixel) >> 4) << 4) | (qBlue(pixel) >> 4);
}

// Counts opaque colours over all frames with alpha forced to 0xff, so one colour seen with
// different alphas counts once. Fewer than 256 distinct colours (at most 255) are returned in map
// order, which leaves room for the transparent slot.
std::vector<QRgb> BuildPalette(const std::vector<QImage>& images) {
    std::map<QRgb, int> exact;
    for (const QImage& image : images) {
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (!IsTransparent(row[x])) ++exact[row[x] | 0xff000000u];
            }
        }
    }
    std::vector<QRgb> palette;
    if (exact.size() < kPaletteSize) {
        for (const auto& entry : exact)
            palette.push_back(entry.first);
        return palette;
    }
    // Too many colours: average the members of each cell and keep the most used cells.
    struct Cell {
        int64_t r = 0, g = 0, b = 0, count = 0;
    };
    std::unordered_map<int, Cell> cells;
    for (const auto& [rgb, count] : exact) {
        Cell& cell = cells[CellOf(rgb)];
        cell.r += int64_t(qRed(rgb)) * count;
        cell.g += int64_t(qGreen(rgb)) * count;
        cell.b += int64_t(qBlue(rgb)) * count;
        cell.count += count;
    }
    std::vector<Cell> sorted;
    for (const auto& entry : cells)
        sorted.push_back(entry.second);
    std::sort(sorted.begin(), sorted.end(),
              [](const Cell& a, const Cell& b) { return a.count > b.count; });
    // At most 255 cells survive. Pixels of dropped cells later map to the nearest surviving
    // colour.
    sorted.resize(std::min<size_t>(sorted.size(), kPaletteSize - 1));
    for (const Cell& cell : sorted) {
        palette.push_back(
            qRgb(int(cell.r / cell.count), int(cell.g / cell.count), int(cell.b / cell.count)));
    }
    return palette;
}

// Linear search with green weighted 4, red 3 and blue 2. For example, a miss of 10 costs 300 in
// red and 400 in green. Strict < keeps the lowest index on ties. The largest sum, 9·255² = 585225,
// fits in int.
int Nearest(const std::vector<QRgb>& palette, QRgb pixel) {
    int best = 0;
    int bestDistance = INT32_MAX;
    for (size_t i = 0; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - qRed(pixel);
        const int dg = qGreen(palette[i]) - qGreen(pixel);
        const int db = qBlue(palette[i]) - qBlue(pixel);
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = int(i);
        }
    }
    return best;
}

// Closes the file when an exception leaves WriteGif early. The close error is ignored here.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

void Check(int result, const QString& path) {
    if (result == GIF_ERROR) throw std::runtime_error("cannot write " + path.toStdString());
}

// Writes the Netscape looping extension: the 11 identifier bytes without the literal's terminating
// zero, then sub-block 1 with a little-endian loop count of 0, meaning repeat forever.
void PutLoopExtension(GifFileType* gif, const QString& path) {
    static const unsigned char kNetscape[] = "NETSCAPE2.0";
    static const unsigned char kForever[] = {1, 0, 0};
    Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), path);
    Check(EGifPutExtensionBlock(gif, 11, kNetscape), path);
    Check(EGifPutExtensionBlock(gif, 3, kForever), path);
    Check(EGifPutExtensionTrailer(gif), path);
}

} // namespace

void WriteGif(const QString& path, const std::vector<GifFrame>& frames) {
    if (frames.empty()) throw std::runtime_error("no frames for " + path.toStdString());
    const int width = frames.front().image.width();
    const int height = frames.front().image.height();
    std::vector<QImage> images;
    bool anyTransparent = false;
    for (const GifFrame& frame : frames) {
        if (frame.image.size() != frames.front().image.size()) {
            throw std::runtime_error("frames of different sizes in " + path.toStdString());
        }
        images.push_back(frame.image.convertToFormat(QImage::Format_ARGB32));
        // Depends on whether the source format has an alpha channel, not on whether any pixel is
        // actually below the threshold.
        anyTransparent = anyTransparent || frame.image.hasAlphaChannel();
    }

    // Index 0 is kept for transparency, the picture's colours follow it.
    std::vector<QRgb> palette = BuildPalette(images);
    // The map always has 256 entries to match the 8-bit screen descriptor. Entries past the
    // palette stay zero.
    std::array<GifColorType, kPaletteSize> colours{};
    colours[kTransparentIndex] = {255, 0, 255};
    for (size_t i = 0; i < palette.size(); ++i) {
        colours[i + 1] = {GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])),
                          GifByteType(qBlue(palette[i]))};
    }

    // Creates the parent folders first, so an output path in a new directory can still be opened.
    QDir().mkpath(QFileInfo(path).path());
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(
        EGifOpenFileName(path.toLocal8Bit().constData(), false, &error));
    if (!gif) throw std::runtime_error("cannot create " + path.toStdString());
    // Selects GIF89, which the graphics control and application extensions need.
    EGifSetGifVersion(gif.get(), true);
    ColorMapObject* map = GifMakeMapObject(kPaletteSize, colours.data());
    // Colour resolution is 8 bits, and background index 0 is the transparent slot.
    const int screen = EGifPutScreenDesc(gif.get(), width, height, 8, 0, map);
    GifFreeMapObject(map);
    Check(screen, path);
    if (frames.size() > 1) PutLoopExtension(gif.get(), path);

    // Shared across frames because they all use one palette, so Nearest runs once per distinct
    // colour.
    std::unordered_map<QRgb, int> lookup;
    std::vector<GifPixelType> line(width);
    for (size_t f = 0; f < frames.size(); ++f) {
        GraphicsControlBlock control{};
        // Frames cover the whole screen, so background disposal clears each one before the next
        // and transparent areas never show the previous frame.
        control.DisposalMode = DISPOSE_BACKGROUND;
        control.DelayTime = frames.size() > 1 ? frames[f].delayCs : 0;
        control.TransparentColor = anyTransparent ? kTransparentIndex : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        Check(EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, 4, extension), path);
        // No interlacing and no local map, so the global palette applies.
        Check(EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr), path);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(images[f].constScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (IsTransparent(row[x])) {
                    line[x] = kTransparentIndex;
                    continue;
                }
                const QRgb opaque = row[x] | 0xff000000u;
                auto found = lookup.find(opaque);
                if (found == lookup.end()) {
                    // The +1 moves the palette position past the transparent slot: palette[0] is
                    // written as 1.
                    found = lookup.emplace(opaque, Nearest(palette, opaque) + 1).first;
                }
                line[x] = GifPixelType(found->second);
            }
            Check(EGifPutLine(gif.get(), line.data(), width), path);
        }
    }
    error = 0;
    // release hands the pointer straight to EGifCloseFile so the deleter cannot close it again.
    // Unlike in the deleter, a failure here is reported.
    if (EGifCloseFile(gif.release(), &error) == GIF_ERROR) {
        throw std::runtime_error("cannot finish " + path.toStdString());
    }
}
