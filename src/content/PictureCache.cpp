/*
 * Wraps a byte-bounded LRU map of stamped picture sets. Every change to its contents or limit
 * hands the leftover budget to the scaled copies.
 */
#include "content/PictureCache.h"

#include "ui/ScaledCopies.h"

namespace {

// Counts decoded pixel bytes only: the bitmap always, and the PNG and each GIF frame when present.
std::size_t BytesOf(const PictureCache::Pictures& p) {
    std::size_t bytes = static_cast<std::size_t>(p.Bitmap.Image().sizeInBytes());
    if (p.HasPng) bytes += static_cast<std::size_t>(p.Png.Image().sizeInBytes());
    if (p.HasGif && p.Gif.Gif()) {
        for (const QImage& frame : p.Gif.Gif()->Frames)
            bytes += static_cast<std::size_t>(frame.sizeInBytes());
    }
    return bytes;
}

} // namespace

const PictureCache::Pictures* PictureCache::Find(const std::string& key, std::uint64_t stamp) {
    const Entry* entry = entries_.Find(key);
    // A stale stamp counts as a miss, so a file changed on disk decodes anew.
    return entry && entry->stamp == stamp ? &entry->pictures : nullptr;
}

void PictureCache::Insert(const std::string& key, std::uint64_t stamp, Pictures pictures) {
    const std::size_t bytes = BytesOf(pictures);
    entries_.Insert(key, {stamp, std::move(pictures)}, bytes);
    ShareRest();
}

void PictureCache::SetLimitBytes(std::size_t bytes) {
    entries_.SetLimitBytes(bytes);
    ShareRest();
}

void PictureCache::Clear() {
    entries_.Clear();
    ShareRest();
}

void PictureCache::ShareRest() const {
    ScaledCopies::Instance().SetLimitBytes(LimitBytes() - Bytes());
}
