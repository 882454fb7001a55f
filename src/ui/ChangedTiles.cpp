/*
 * Finds the rectangles that cover every changed pixel between two frames: rows are compared whole,
 * changed rows mark tiles, touching marked tiles are grouped into bounding boxes, and the boxes
 * are merged until at most maxRects remain, then scaled back to pixels.
 */
#include "ui/ChangedTiles.h"

#include <cstring>
#include <limits>

std::vector<QRect> ChangedTiles(const QImage& before, const QImage& after, int tile,
                                std::size_t maxRects) {
    // Frames that cannot be compared tile by tile count as changed everywhere.
    if (before.size() != after.size() || before.format() != after.format() || after.isNull() ||
        tile <= 0)
        return {after.rect()};
    const int columns = (after.width() + tile - 1) / tile,
              rows = (after.height() + tile - 1) / tile;
    const int width = after.width(), height = after.height(), pixelBytes = after.depth() / 8;
    // rowBytes covers only the visible pixels of a row, so scanline padding is never compared.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * pixelBytes;
    std::vector<char> changed(static_cast<std::size_t>(columns) * rows, 0);
    for (int y = 0; y < height; ++y) {
        const uchar* a = before.constScanLine(y);
        const uchar* b = after.constScanLine(y);
        // Most rows are the same from end to end.
        if (std::memcmp(a, b, rowBytes) == 0) continue;
        // A changed row marks tiles in its tile row, and a tile already marked is not compared
        // again; with tile 32, row y = 70 falls in tile row 2.
        char* row = &changed[static_cast<std::size_t>(y / tile) * columns];
        for (int c = 0; c < columns; ++c) {
            if (row[c]) continue;
            const int x = c * tile;
            row[c] =
                std::memcmp(a + x * pixelBytes, b + x * pixelBytes,
                            static_cast<std::size_t>(std::min(tile, width - x)) * pixelBytes) != 0;
        }
    }
    // Touching changed tiles (also at a corner) make one rectangle.
    std::vector<QRect> rects;
    std::vector<int> stack;
    for (int start = 0; start < columns * rows; ++start) {
        // Marks: 0 unchanged, 1 changed and not yet grouped, 2 already in a box, so each tile
        // joins one box.
        if (changed[start] != 1) continue;
        QRect box;
        changed[start] = 2;
        stack.push_back(start);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int cx = at % columns, cy = at / columns;
            box |= QRect(cx, cy, 1, 1);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = cx + dx, ny = cy + dy;
                    if (nx < 0 || ny < 0 || nx >= columns || ny >= rows) continue;
                    char& next = changed[static_cast<std::size_t>(ny) * columns + nx];
                    if (next != 1) continue;
                    next = 2;
                    stack.push_back(ny * columns + nx);
                }
        }
        rects.push_back(box);
    }
    const auto area = [](const QRect& r) { return static_cast<long long>(r.width()) * r.height(); };
    // Merges the pair whose union adds the least uncovered area: tiles (0,0) and (2,0) give a 3 x
    // 1 union, growth 3 - 1 - 1 = 1. A maxRects of 0 still leaves one rectangle.
    while (rects.size() > std::max<std::size_t>(1, maxRects)) {
        std::size_t bestI = 0, bestJ = 1;
        long long bestGrowth = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const long long growth =
                    area(rects[i] | rects[j]) - area(rects[i]) - area(rects[j]);
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        rects[bestI] |= rects[bestJ];
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
    // Tile units become pixels, clipped so a partial last column or row stays inside the frame.
    for (QRect& r : rects)
        r = QRect(r.x() * tile, r.y() * tile, r.width() * tile, r.height() * tile)
                .intersected(after.rect());
    return rects;
}
