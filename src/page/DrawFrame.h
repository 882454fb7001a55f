#pragma once
// The "ramecek" frame: a rectangle outline inside a picture, value "colour-width".
#include <string_view>

class TImage;

void DrawFrame(TImage& image, std::string_view value);
