#pragma once
// Where two pictures of the same size and format differ, as a few rectangles: the square tiles
// in which any pixel differs, gathered into the bounding rectangles of touching tiles, and
// those merged further (the pair whose union adds least area first) until at most a given
// number is left. Every differing pixel lies in one of the rectangles.
#include <QImage>
#include <QRect>
#include <cstddef>
#include <vector>

std::vector<QRect> ChangedTiles(const QImage& before, const QImage& after, int tile,
                                std::size_t maxRects);
