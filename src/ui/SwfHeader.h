#pragma once
// The header of a Flash movie: stage size, frame rate and frame count. Uncompressed ("FWS"),
// zlib ("CWS") and LZMA ("ZWS") movies are read; anything else gives nothing.
#include <optional>
#include <string_view>

struct SwfHeader {
    int Version = 0;
    int StageWidth = 0;   // pixels
    int StageHeight = 0;  // pixels
    double FrameRate = 0; // frames per second
    int FrameCount = 0;
};

std::optional<SwfHeader> ReadSwfHeader(std::string_view fileBytes);
