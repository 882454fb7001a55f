#pragma once
// The largest picture the player makes. Sizes of plates, covers, frames and pictures come from
// titles, and a typing slip (velikost="60000,60000") would otherwise ask for gigabytes at once;
// every picture whose size a title gives is checked here before its pixels are allocated.
#include "ui/Errors.h"

#include <cstdint>
#include <optional>
#include <string>

inline constexpr std::int64_t kMaxPictureSide = 16384;
// 256 MiB (4 bytes a pixel); the fuzz build lowers it (see PictureLimit.cpp).
extern const std::int64_t kMaxPictureBytes;

// A picture that may not be made. A page build leaves the element out and goes on.
class PictureTooLarge : public SibrenaError {
  public:
    using SibrenaError::SibrenaError;
};

// Why a picture of w x h pixels may not be made (English, for the authoring check), or nothing.
std::optional<std::string> PictureSizeProblem(std::int64_t width, std::int64_t height);
// Throws PictureTooLarge (a Czech message with the size and the limit) when the picture may not
// be made. Sizes of 0 or less make an empty picture and pass.
void RequirePictureSize(std::int64_t width, std::int64_t height);
