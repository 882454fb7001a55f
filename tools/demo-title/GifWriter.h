#pragma once
// Writes GIF files, still or animated, through giflib. Qt reads GIF but cannot write it.
#include <QImage>
#include <QString>
#include <vector>

struct GifFrame {
    QImage image;     // any format; pixels with alpha below 128 become transparent
    int delayCs = 10; // time this frame stays, in hundredths of a second
};

// All frames must have the size of the first. One palette serves the whole file: the exact
// colours when there are at most 255 of them, otherwise the 255 most used colour cells.
// An animation loops for ever. Throws std::runtime_error naming the file on failure.
void WriteGif(const QString& path, const std::vector<GifFrame>& frames);
