#pragma once
// The list of photographs shared by the puzzle and the uncovering game: a list file names one
// picture per line, and each game element shows one of them chosen at random.
#include "page/ElementAttributes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Tbuffik;

// The entries of a list file, in file order and unchanged: lines end at CR LF, LF or CR, and
// empty lines are no entries. Throws SibrenaError naming the file when no entry is left, since
// a game cannot start without a photograph.
std::vector<std::string> ReadPictureList(std::string_view bytes, std::string_view fileName);

// The entry the old uncovering game skips: a list may hold it in place of a photograph.
inline constexpr std::string_view kNoPhotograph = "ne";

// The photographs a list of the old uncovering game names: its entries without kNoPhotograph.
std::vector<std::string> PhotosOfOldList(std::string_view bytes, std::string_view fileName);

// The lists as the authoring check reads them: the photographs of the games lie in hry/foto/,
// those of the old uncovering game in odkr/.
inline constexpr DataFileReader kPhotoListReader = {ReadPictureList, "hry/foto/"};
inline constexpr DataFileReader kOldPhotoListReader = {PhotosOfOldList, "odkr/"};

struct PhotoList {
    std::vector<std::string> PictureList;
    std::int32_t CurrentPicture = 0;

    // Replaces the list with the entries of a list file read through the loader.
    void LoadPictureList(Tbuffik& loader, std::string_view path);
    // Chooses CurrentPicture at random; with skipNo, only among the entries that are not "ne"
    // (throws SibrenaError naming the file when every entry is "ne").
    void ChooseAtRandom(bool skipNo, std::string_view path);
    // The chosen entry; empty while the list is empty.
    const std::string& Current() const;
    void Clear();
};
