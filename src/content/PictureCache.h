#pragma once
// Decoded pictures kept across page switches, so that a page shown again does not decode its
// pictures again. An entry is found by the file (the name of a file the loader keeps in memory,
// or the resolved path of a file on disk together with its size and modification time, so a
// file changed on disk decodes anew) and by the decoders its name selects.
//
// The cache is bounded by the bytes of decoded pixels, 256 MiB unless set otherwise: the least
// recently used pictures go first, and a picture larger than the bound is not kept. Pictures
// share their pixels with the controls that show them until one of the two is drawn on, so the
// cache never changes what a page shows.
#include "ui/TPicture.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

class PictureCache {
  public:
    static constexpr std::size_t kDefaultLimitBytes = std::size_t{256} << 20;

    // What one load leaves in the loader: the bitmap always, the GIF and PNG when decoded.
    struct Pictures {
        TPicture Bitmap;
        TPicture Gif;
        TPicture Png;
        bool HasGif = false;
        bool HasPng = false;
    };

    // The pictures stored under a key with this stamp, or nullptr; a hit becomes the most
    // recently used entry.
    const Pictures* Find(const std::string& key, std::uint64_t stamp);
    // Stores pictures under a key, replacing what was there, then trims to the limit.
    void Insert(const std::string& key, std::uint64_t stamp, Pictures pictures);

    std::size_t LimitBytes() const { return limit_; }
    // A limit of 0 keeps nothing.
    void SetLimitBytes(std::size_t bytes);
    std::size_t Bytes() const { return bytes_; }
    std::size_t Count() const { return entries_.size(); }
    void Clear();

  private:
    struct Entry {
        std::string key;
        std::uint64_t stamp;
        Pictures pictures;
        std::size_t bytes;
    };
    void Trim();

    std::size_t limit_ = kDefaultLimitBytes;
    std::size_t bytes_ = 0;
    std::list<Entry> entries_; // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};
