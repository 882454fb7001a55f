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
//
// The pictures' scaled copies for a scaled window (ScaledCopies) live under the same bound: they
// get what the decoded pictures leave of it.
#include "ui/BoundedLru.h"
#include "ui/TPicture.h"

#include <cstddef>
#include <cstdint>
#include <string>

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

    std::size_t LimitBytes() const { return entries_.LimitBytes(); }
    // A limit of 0 keeps nothing.
    void SetLimitBytes(std::size_t bytes);
    std::size_t Bytes() const { return entries_.Bytes(); }
    std::size_t Count() const { return entries_.Count(); }
    void Clear();

  private:
    struct Entry {
        std::uint64_t stamp;
        Pictures pictures;
    };
    // Gives the scaled copies what the decoded pictures leave of the bound.
    void ShareRest() const;

    BoundedLru<std::string, Entry> entries_{kDefaultLimitBytes};
};
