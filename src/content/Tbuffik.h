#pragma once
// The loader: every title file is read through it, relative to the title folder, into the one
// shared stream Content (unscrambled, position 0). Files named with the prefix "buffer:" are kept
// in memory for the rest of the run. LoadPicture decodes a loaded picture into Bitmap, Gif, Png.
//
// Content and the pictures are overwritten by the next load: use or copy them first. Errors
// (missing file, refused or undecodable content) are thrown as SibrenaError naming the file.
#include "content/ContentResolver.h"
#include "content/MemoryStream.h"
#include "content/PictureCache.h"
#include "ui/TPicture.h"

#include <QThreadPool>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Tbuffik {
  public:
    explicit Tbuffik(std::filesystem::path appDir);

    MemoryStream Content;
    std::vector<MemoryStream> CacheStreams; // same order as CacheNames
    // After LoadPicture: the picture itself (BMP, JPEG), the first GIF frame over RGB 16,16,16,
    // or a blank bitmap of a PNG's size.
    TPicture Bitmap;
    TPicture Gif;                        // the last GIF loaded, all frames
    TPicture Png;                        // the last PNG loaded, colour and alpha
    std::vector<std::string> CacheNames; // lowercased, without "buffer:"

    // Loads a content name ("media\defin1.htm", "buffer:obr/sipka.gif") into Content.
    void LoadContent(std::string_view name);
    // Loads a picture and decodes it by the extensions found anywhere in its name. A picture
    // decoded before comes from the decoded-picture cache (then Content is left as it was).
    void LoadPicture(std::string_view name);
    PictureCache& DecodedPictures() { return decoded_; }

    const std::filesystem::path& AppDir() const { return resolver_.AppDir(); }
    // The name resolution of this title, for everything else that opens or writes title files.
    ContentResolver& Resolver() { return resolver_; }

    // Starts decoding these pictures on worker threads, so that loading them later costs no
    // more than taking them from the decoded-picture cache: LoadPicture of one of them waits
    // for its worker, or decodes it itself when no worker has begun it yet. What LoadPicture
    // leaves is the same as without this; names to keep in memory, names of no picture and
    // files that fail are left to LoadPicture alone.
    void Prefetch(const std::vector<std::string>& names);
    // Forgets what was prefetched and not loaded (workers still busy finish on their own).
    void DropPrefetched();

  private:
    struct Prefetched;
    // Moves a prefetched picture into the decoded-picture cache, waiting for it if need be.
    void TakePrefetched(const std::string& key, std::uint64_t stamp);

    // The cache key and stamp of a picture name and its decoders; false when the file is not
    // there to stamp (the load then reports it). file, when given, gets the file the key stands
    // for, and stays as it was for bytes kept in memory.
    bool PictureKey(std::string_view name, unsigned decoders, std::string& key,
                    std::uint64_t& stamp, std::filesystem::path* file = nullptr);

    ContentResolver resolver_;
    PictureCache decoded_;
    std::unordered_map<std::string, std::shared_ptr<Prefetched>> prefetched_;
    // Made on the first prefetch; its end waits for the workers.
    std::unique_ptr<QThreadPool> workers_;
};
