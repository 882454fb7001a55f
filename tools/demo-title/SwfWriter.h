#pragma once
// Writes small but valid Flash movies. The player reads the stage size, the frame rate and the
// frame count from the header; a movie here holds a background colour, one moving shape and
// one ShowFrame tag per frame, so a real Flash player would play it too.
#include <QColor>
#include <QString>

struct SwfMovie {
    int width = 640; // stage size in pixels
    int height = 360;
    double frameRate = 25; // frames per second, stored as 8.8 fixed point
    int frameCount = 100;
    QColor background = QColor(40, 90, 140);
    QColor shape = QColor(250, 250, 250); // a disc that crosses the stage once per movie
    bool compressed = false;              // "CWS" (zlib after the header) instead of "FWS"
};

// Throws std::runtime_error naming the file when it cannot be written.
void WriteSwf(const QString& path, const SwfMovie& movie);
