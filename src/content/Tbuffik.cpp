#include "content/Tbuffik.h"

#include "content/JpegDecoder.h"
#include "content/QtImageDecoder.h"
#include "content/QuotedName.h"
#include "content/Scrambling.h"
#include "ui/Cp1250.h"
#include "ui/Errors.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBufferPrefix = "buffer:";
constexpr QRgb kGifBackground = qRgb(16, 16, 16);

struct Decoder {
    std::array<std::string_view, 2> extensions; // an empty one is unused
    void (Tbuffik::*decode)(std::string_view name);
};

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

} // namespace

Tbuffik::Tbuffik(fs::path appDir) : resolver_(std::move(appDir)) {}

void Tbuffik::LoadContent(std::string_view name) {
    const bool toCache = LowerCase(name.substr(0, kBufferPrefix.size())) == kBufferPrefix;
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
                         std::uint64_t& stamp) {
    const bool toCache = LowerCase(name.substr(0, kBufferPrefix.size())) == kBufferPrefix;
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
    stamp = static_cast<std::uint64_t>(size) * 1000003u ^
            static_cast<std::uint64_t>(time.time_since_epoch().count());
    return true;
}

void Tbuffik::LoadPicture(std::string_view name) {
    // The tests are independent: a name may carry more than one extension.
    static const std::array<Decoder, 4> kDecoders = {{
        {{".bmp"}, &Tbuffik::DecodeBmp},
        {{".jpg", ".jpeg"}, &Tbuffik::DecodeJpeg},
        {{".gif"}, &Tbuffik::DecodeGif},
        {{".png"}, &Tbuffik::DecodePng},
    }};
    const std::string lower = LowerCase(name);
    unsigned decoders = 0;
    for (std::size_t i = 0; i < kDecoders.size(); ++i) {
        const auto& extensions = kDecoders[i].extensions;
        const bool matches = std::any_of(extensions.begin(), extensions.end(), [&](auto ext) {
            return !ext.empty() && lower.find(ext) != std::string::npos;
        });
        if (matches) decoders |= 1u << i;
    }

    std::string key;
    std::uint64_t stamp = 0;
    bool cacheable = decoders != 0 && PictureKey(name, decoders, key, stamp);
    if (cacheable) {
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
    Bitmap.SetBitmap(QImage());
    for (std::size_t i = 0; i < kDecoders.size(); ++i) {
        if (decoders & (1u << i)) (this->*kDecoders[i].decode)(name);
    }
    if (!cacheable) return;
    // Keyed by the stamp taken before reading: a file changed meanwhile is decoded again.
    constexpr unsigned kGif = 1u << 2, kPng = 1u << 3;
    PictureCache::Pictures pictures;
    pictures.Bitmap = Bitmap;
    pictures.HasGif = decoders & kGif;
    pictures.HasPng = decoders & kPng;
    if (pictures.HasGif) pictures.Gif = Gif;
    if (pictures.HasPng) pictures.Png = Png;
    decoded_.Insert(key, stamp, std::move(pictures));
}

void Tbuffik::DecodeBmp(std::string_view name) {
    std::string error;
    const QImage image = ReadImage(Content.View(), "bmp", error);
    if (image.isNull()) ThrowUndecodable(name, "BMP", error);
    Bitmap.SetBitmap(image);
}

void Tbuffik::DecodeJpeg(std::string_view name) {
    std::string error;
    const QImage image = ::DecodeJpeg(Content.View(), error);
    if (image.isNull()) ThrowUndecodable(name, "JPEG", error);
    Bitmap.SetBitmap(image);
}

void Tbuffik::DecodeGif(std::string_view name) {
    Bitmap.SetBitmap(QImage());
    Gif.Clear();
    std::string error;
    std::shared_ptr<GifAnimation> gif = ReadGif(Content.View(), error);
    if (!gif) ThrowUndecodable(name, "GIF", error);
    // Transparent pixels of the first frame show the dark background in the bitmap.
    QImage first(gif->Width, gif->Height, QImage::Format_RGB32);
    first.fill(kGifBackground);
    QPainter(&first).drawImage(0, 0, gif->Frames.front());
    Bitmap.SetBitmap(first);
    Gif.SetGif(std::move(gif));
}

void Tbuffik::DecodePng(std::string_view name) {
    Bitmap.SetBitmap(QImage());
    Png.Clear();
    std::string error;
    const QImage image = ReadImage(Content.View(), "png", error);
    if (image.isNull()) ThrowUndecodable(name, "PNG", error);
    Png.SetPng(image);
    Bitmap.NewBitmap(image.width(), image.height());
}
