#include "content/Tbuffik.h"

#include "content/JpegDecoder.h"
#include "content/QtImageDecoder.h"
#include "content/QuotedName.h"
#include "content/Scrambling.h"
#include "ui/Cp1250.h"
#include "ui/Errors.h"

#include <QPainter>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <atomic>
#include <fstream>
#include <future>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBufferPrefix = "buffer:";

// A name whose bytes the loader keeps in memory once read ("buffer:NAME").
bool IsBufferName(std::string_view name) {
    return LowerCase(name.substr(0, kBufferPrefix.size())) == kBufferPrefix;
}
constexpr QRgb kGifBackground = qRgb(16, 16, 16);

void ReadWholeFile(std::string_view name, const fs::path& path, MemoryStream& into) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) ThrowCannotOpen(name, path);
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) ThrowCannotOpen(name, path);
    const std::streamoff size = in.tellg();
    if (size < 0) ThrowCannotOpen(name, path);
    into.SetSize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(into.Data(), size)) {
        into.Clear();
        ThrowCannotOpen(name, path);
    }
}

[[noreturn]] void ThrowUndecodable(std::string_view name, const char* format,
                                   const std::string& reason) {
    throw SibrenaError("Obrázek " + QuotedName(name) + " nelze přečíst jako " + format + " (" +
                       reason + ").");
}

using Pictures = PictureCache::Pictures;

void DecodeBmp(std::string_view name, std::string_view bytes, Pictures& into) {
    std::string error;
    const QImage image = ReadImage(bytes, "bmp", error);
    if (image.isNull()) ThrowUndecodable(name, "BMP", error);
    into.Bitmap.SetBitmap(image);
}

void DecodeJpeg(std::string_view name, std::string_view bytes, Pictures& into) {
    std::string error;
    const QImage image = ::DecodeJpeg(bytes, error);
    if (image.isNull()) ThrowUndecodable(name, "JPEG", error);
    into.Bitmap.SetBitmap(image);
}

void DecodeGif(std::string_view name, std::string_view bytes, Pictures& into) {
    into.Bitmap.SetBitmap(QImage());
    into.Gif.Clear();
    std::string error;
    std::shared_ptr<GifAnimation> gif = ReadGif(bytes, error);
    if (!gif) ThrowUndecodable(name, "GIF", error);
    // Transparent pixels of the first frame show the dark background in the bitmap.
    QImage first(gif->Width, gif->Height, QImage::Format_RGB32);
    first.fill(kGifBackground);
    QPainter(&first).drawImage(0, 0, gif->Frames.front());
    into.Bitmap.SetBitmap(first);
    into.Gif.SetGif(std::move(gif));
}

void DecodePng(std::string_view name, std::string_view bytes, Pictures& into) {
    into.Bitmap.SetBitmap(QImage());
    into.Png.Clear();
    std::string error;
    const QImage image = ReadImage(bytes, "png", error);
    if (image.isNull()) ThrowUndecodable(name, "PNG", error);
    into.Png.SetPng(image);
    into.Bitmap.NewBitmap(image.width(), image.height());
}

struct Decoder {
    std::array<std::string_view, 2> extensions; // an empty one is unused
    void (*decode)(std::string_view name, std::string_view bytes, Pictures& into);
};

// The tests are independent: a name may carry more than one extension.
constexpr std::array<Decoder, 4> kDecoders = {{
    {{".bmp"}, DecodeBmp},
    {{".jpg", ".jpeg"}, DecodeJpeg},
    {{".gif"}, DecodeGif},
    {{".png"}, DecodePng},
}};
constexpr unsigned kGifDecoder = 1u << 2, kPngDecoder = 1u << 3;

// The decoders the extensions found anywhere in a (lowercased) name select, one bit each.
unsigned DecodersOf(const std::string& lower) {
    unsigned decoders = 0;
    for (std::size_t i = 0; i < kDecoders.size(); ++i) {
        const auto& extensions = kDecoders[i].extensions;
        const bool matches = std::any_of(extensions.begin(), extensions.end(), [&](auto ext) {
            return !ext.empty() && lower.find(ext) != std::string::npos;
        });
        if (matches) decoders |= 1u << i;
    }
    return decoders;
}

// Runs the selected decoders in turn, as a load does: the bitmap starts blank, and each decoder
// leaves what it made in the pictures even when a later one throws.
void Decode(std::string_view name, unsigned decoders, std::string_view bytes, Pictures& into) {
    into.Bitmap.SetBitmap(QImage());
    for (std::size_t i = 0; i < kDecoders.size(); ++i) {
        if (decoders & (1u << i)) kDecoders[i].decode(name, bytes, into);
    }
    into.HasGif = decoders & kGifDecoder;
    into.HasPng = decoders & kPngDecoder;
}

} // namespace

Tbuffik::Tbuffik(fs::path appDir) : resolver_(std::move(appDir)) {}

void Tbuffik::LoadContent(std::string_view name) {
    const bool toCache = IsBufferName(name);
    if (toCache) name.remove_prefix(kBufferPrefix.size());
    const std::string lower = LowerCase(name);

    const auto cached = std::find(CacheNames.begin(), CacheNames.end(), lower);
    if (cached != CacheNames.end()) {
        Content.Assign(CacheStreams[cached - CacheNames.begin()].View());
        return;
    }

    Content.Clear();
    ReadWholeFile(name, resolver_.Resolve(name), Content);
    try {
        UnscrambleStream(lower, Content);
    } catch (...) {
        Content.Clear();
        throw;
    }
    if (toCache) {
        CacheNames.push_back(lower);
        CacheStreams.emplace_back(Content.View());
    }
    Content.SetPosition(0);
}

bool Tbuffik::PictureKey(std::string_view name, unsigned decoders, std::string& key,
                         std::uint64_t& stamp, fs::path* file) {
    const bool toCache = IsBufferName(name);
    if (toCache) name.remove_prefix(kBufferPrefix.size());
    const std::string lower = LowerCase(name);
    const std::string suffix = "|" + std::to_string(decoders);
    // Bytes the loader keeps never change.
    if (std::find(CacheNames.begin(), CacheNames.end(), lower) != CacheNames.end()) {
        key = "memory:";
        key.append(lower).append(suffix);
        stamp = 0;
        return true;
    }
    // The first load of a name to keep in memory reads the file in any case.
    if (toCache) return false;
    const std::optional<fs::path> path = resolver_.Find(name);
    if (!path) return false;
    std::error_code ec;
    const auto size = fs::file_size(*path, ec);
    if (ec) return false;
    const auto time = fs::last_write_time(*path, ec);
    if (ec) return false;
    key = "file:";
    key.append(path->string()).append(suffix);
    if (file) *file = *path;
    stamp = static_cast<std::uint64_t>(size) * 1000003u ^
            static_cast<std::uint64_t>(time.time_since_epoch().count());
    return true;
}

void Tbuffik::LoadPicture(std::string_view name) {
    const unsigned decoders = DecodersOf(LowerCase(name));
    std::string key;
    std::uint64_t stamp = 0;
    bool cacheable = decoders != 0 && PictureKey(name, decoders, key, stamp);
    if (cacheable) {
        TakePrefetched(key, stamp);
        if (const PictureCache::Pictures* hit = decoded_.Find(key, stamp)) {
            Bitmap = hit->Bitmap;
            if (hit->HasGif) Gif = hit->Gif;
            if (hit->HasPng) Png = hit->Png;
            return;
        }
    }

    LoadContent(name);
    // A first load of a name to keep in memory has just kept its bytes.
    if (!cacheable && decoders != 0) cacheable = PictureKey(name, decoders, key, stamp);
    // The decoders start from the loader's pictures: what a decoder does not make stays as it was,
    // also when a later one throws.
    PictureCache::Pictures pictures;
    pictures.Gif = Gif;
    pictures.Png = Png;
    const auto take = [&] {
        Bitmap = pictures.Bitmap;
        Gif = pictures.Gif;
        Png = pictures.Png;
    };
    try {
        Decode(name, decoders, Content.View(), pictures);
    } catch (...) {
        take();
        throw;
    }
    take();
    if (!cacheable) return;
    // The cache holds only what this name made. Keyed by the stamp taken before reading: a file
    // changed meanwhile is decoded again.
    if (!pictures.HasGif) pictures.Gif.Clear();
    if (!pictures.HasPng) pictures.Png.Clear();
    decoded_.Insert(key, stamp, std::move(pictures));
}

// One picture decoded ahead on a worker thread. Whoever claims it first decodes it: a worker, or
// the load that needs it before any worker got to it.
struct Tbuffik::Prefetched {
    std::string name;
    std::string lower;
    unsigned decoders = 0;
    fs::path path;
    std::uint64_t stamp = 0;
    std::atomic<bool> claimed{false};
    std::promise<std::optional<PictureCache::Pictures>> promise;
    std::shared_future<std::optional<PictureCache::Pictures>> result = promise.get_future().share();

    void Run() {
        if (claimed.exchange(true)) return;
        // Any failure is left to the load, which reads the file again and says what is wrong;
        // so is a file large enough for reading it to warn, since only the load may say so.
        std::optional<PictureCache::Pictures> pictures;
        try {
            MemoryStream bytes;
            ReadWholeFile(name, path, bytes);
            if (bytes.Size() <= kLargeFileLimit) {
                UnscrambleStream(lower, bytes);
                pictures.emplace();
                Decode(name, decoders, bytes.View(), *pictures);
            }
        } catch (...) {
            pictures.reset();
        }
        promise.set_value(std::move(pictures));
    }
};

void Tbuffik::Prefetch(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const std::string lower = LowerCase(name);
        const unsigned decoders = DecodersOf(lower);
        std::string key;
        std::uint64_t stamp = 0;
        fs::path file;
        // Only files: bytes kept in memory are read from there by the load, and a name to keep
        // in memory is read by its first load, which keeps its bytes (neither has a file key).
        if (decoders == 0 || !PictureKey(name, decoders, key, stamp, &file) || file.empty() ||
            prefetched_.count(key))
            continue;
        auto job = std::make_shared<Prefetched>();
        job->name = name;
        job->lower = lower;
        job->decoders = decoders;
        job->path = std::move(file);
        job->stamp = stamp;
        prefetched_.emplace(key, job);
        if (!workers_) workers_ = std::make_unique<QThreadPool>();
        workers_->start([job] { job->Run(); });
    }
}

void Tbuffik::DropPrefetched() {
    prefetched_.clear();
}

void Tbuffik::TakePrefetched(const std::string& key, std::uint64_t stamp) {
    const auto it = prefetched_.find(key);
    if (it == prefetched_.end()) return;
    const std::shared_ptr<Prefetched> job = it->second;
    prefetched_.erase(it);
    job->Run();
    const std::optional<PictureCache::Pictures>& pictures = job->result.get();
    // A file changed since it was stamped for the worker is decoded again.
    if (pictures && job->stamp == stamp) decoded_.Insert(key, stamp, *pictures);
}
