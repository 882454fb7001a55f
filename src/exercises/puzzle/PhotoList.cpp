/*
 * Reads and holds the photograph lists. ReadPictureList splits a list file into entries, and
 * PhotosOfOldList drops the "ne" entries for the authoring check. PhotoList keeps the loaded
 * entries and the index of the chosen one: LoadPictureList fills it, ChooseAtRandom picks and
 * Current reads.
 */
#include "exercises/puzzle/PhotoList.h"

#include "content/Tbuffik.h"
#include "ui/Errors.h"
#include "ui/Random.h"

#include <algorithm>

std::vector<std::string> ReadPictureList(std::string_view bytes, std::string_view fileName) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // Example: for "a\r\n\r\nb" the scan yields a, skips past the first CR LF, finds the
        // second CR LF ending an empty line, skips it, and then yields b.
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        if (end > start) entries.emplace_back(bytes.substr(start, end - start));
        // A CR LF pair ends one line, not two.
        start = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    if (entries.empty()) {
        throw SibrenaError("Seznam fotografií \"" + std::string(fileName) +
                           "\" je prázdný (the photo list names no picture)");
    }
    return entries;
}

std::vector<std::string> PhotosOfOldList(std::string_view bytes, std::string_view fileName) {
    std::vector<std::string> photos = ReadPictureList(bytes, fileName);
    std::erase(photos, kNoPhotograph);
    return photos;
}

void PhotoList::LoadPictureList(Tbuffik& loader, std::string_view path) {
    loader.LoadContent(path);
    PictureList = ReadPictureList(loader.Content.View(), path);
}

void PhotoList::ChooseAtRandom(bool skipNo, std::string_view path) {
    const auto count = static_cast<int>(PictureList.size());
    if (!skipNo) {
        // Without skipNo any entry may be chosen, "ne" included.
        CurrentPicture = RandomInt(count);
        return;
    }
    // Every entry "ne" would leave the draw below without an end.
    if (std::all_of(PictureList.begin(), PictureList.end(),
                    [](const std::string& e) { return e == kNoPhotograph; })) {
        throw SibrenaError("Seznam fotografií \"" + std::string(path) +
                           "\" obsahuje jen položky \"ne\" (the photo list names no picture)");
    }
    // Redraws until an entry other than "ne" comes up; the check above guarantees that one exists.
    do {
        CurrentPicture = RandomInt(count);
    } while (PictureList[static_cast<std::size_t>(CurrentPicture)] == kNoPhotograph);
}

const std::string& PhotoList::Current() const {
    // The static empty string keeps the returned reference valid when the index is out of range.
    static const std::string kNone;
    if (CurrentPicture < 0 || CurrentPicture >= static_cast<std::int32_t>(PictureList.size()))
        return kNone;
    return PictureList[static_cast<std::size_t>(CurrentPicture)];
}

void PhotoList::Clear() {
    PictureList.clear();
    CurrentPicture = 0;
}
