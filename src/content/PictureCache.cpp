#include "content/PictureCache.h"

namespace {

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
    const auto it = index_.find(key);
    if (it == index_.end() || it->second->stamp != stamp) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return &entries_.front().pictures;
}

void PictureCache::Insert(const std::string& key, std::uint64_t stamp, Pictures pictures) {
    if (const auto it = index_.find(key); it != index_.end()) {
        bytes_ -= it->second->bytes;
        entries_.erase(it->second);
        index_.erase(it);
    }
    const std::size_t bytes = BytesOf(pictures);
    if (bytes > limit_) return;
    entries_.push_front({key, stamp, std::move(pictures), bytes});
    index_[key] = entries_.begin();
    bytes_ += bytes;
    Trim();
}

void PictureCache::SetLimitBytes(std::size_t bytes) {
    limit_ = bytes;
    Trim();
}

void PictureCache::Clear() {
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

void PictureCache::Trim() {
    while (bytes_ > limit_ && !entries_.empty()) {
        const Entry& last = entries_.back();
        bytes_ -= last.bytes;
        index_.erase(last.key);
        entries_.pop_back();
    }
}
