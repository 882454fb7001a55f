#include "ui/PictureLimit.h"

// The fuzz build lowers the byte limit (SIBRENA_MAX_PICTURE_MIB): every size check still runs,
// but a tiny file can no longer spend each run on faulting in a quarter of a gigabyte.
#ifndef SIBRENA_MAX_PICTURE_MIB
#define SIBRENA_MAX_PICTURE_MIB 256
#endif
const std::int64_t kMaxPictureBytes = std::int64_t{SIBRENA_MAX_PICTURE_MIB} << 20;

std::optional<std::string> PictureSizeProblem(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width > kMaxPictureSide || height > kMaxPictureSide)
        return "a picture of " + size + " pixels is larger than " +
               std::to_string(kMaxPictureSide) + " pixels a side";
    // Both sides are at most 2^14 here: the product cannot overflow.
    if (width * height * 4 > kMaxPictureBytes)
        return "a picture of " + size + " pixels needs more than " +
               std::to_string(kMaxPictureBytes >> 20) + " MiB";
    return std::nullopt;
}

void RequirePictureSize(std::int64_t width, std::int64_t height) {
    if (!PictureSizeProblem(width, height)) return;
    throw PictureTooLarge("Obrázek " + std::to_string(width) + " × " + std::to_string(height) +
                          " bodů je příliš velký (nejvýše " + std::to_string(kMaxPictureSide) +
                          " bodů na stranu a " + std::to_string(kMaxPictureBytes >> 20) +
                          " MiB); prvek se nezobrazí (picture too large, element left out).");
}
