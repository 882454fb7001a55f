#pragma once
// JPEG decoding through libjpeg-turbo's own API.
#include <QImage>
#include <string>
#include <string_view>

// The picture as an opaque RGB32 image, or a null image with the decoder's message in error.
QImage DecodeJpeg(std::string_view bytes, std::string& error);
