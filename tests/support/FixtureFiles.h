#pragma once
// Small picture and movie files made by the tests themselves.
#include <QColor>
#include <QImage>
#include <string>
#include <vector>

// A GIF of equally sized frames (at most 4 colours over all frames; the first pixel colour of
// the palette may be marked transparent). Each frame shows for delayMs.
std::string MakeGif(const std::vector<QImage>& frames, int delayMs,
                    bool firstColourTransparent = false);

// A Flash movie header with its frames: "FWS" plain, or "CWS" zlib-compressed.
std::string MakeSwf(int width, int height, double frameRate, int frameCount,
                    bool compressed = false);

// An opaque picture of one colour.
QImage Solid(int w, int h, QColor colour);
// A solid picture with a differently coloured top-left quadrant, to see shifts and cut-outs.
QImage Quadrants(int w, int h, QColor main, QColor corner);
// An opaque picture whose every pixel differs from its neighbours, to compare cut-outs exactly.
QImage Pattern(int w, int h);
