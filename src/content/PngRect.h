#pragma once
// Cutting part of a PNG out into a picture of its own, colour and alpha.
#include "ui/TPicture.h"

// A PNG of the given size whose pixels are transparent black: the destination of CopyPngRect.
void NewBlankPng(TPicture& picture, int width, int height);

// Copies the rectangle of the source that starts at x, y into the top-left corner of the
// destination: the colour of every pixel, but the alpha of all columns except the last one,
// which keeps the destination's (transparent for a blank PNG). A source without alpha counts
// as opaque. Parts of the rectangle outside either picture are skipped.
void CopyPngRect(const TPicture& source, TPicture& destination, int x, int y, int width,
                 int height);
