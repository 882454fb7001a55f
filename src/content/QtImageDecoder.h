#pragma once
// BMP, PNG and GIF decoding through Qt's image readers (libpng and zlib underneath).
#include "ui/TPicture.h"

#include <QImage>
#include <memory>
#include <string>
#include <string_view>

// The picture in the given format ("bmp", "png"), or a null image with the reader's message in
// error. The bytes are read as that format whatever they look like.
QImage ReadImage(std::string_view bytes, const char* format, std::string& error);
// Every frame of a GIF with its delay, or nothing with the reader's message in error.
std::shared_ptr<GifAnimation> ReadGif(std::string_view bytes, std::string& error);
