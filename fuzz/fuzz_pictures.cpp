// Arbitrary bytes as a picture of a title, through the loader's own decode path: the first byte
// picks the name (and so the decoders its extensions select), the rest is the file. GIFs are
// played through every frame, PNGs are cut into pieces as the photo games cut them. Refusals
// (SibrenaError) are expected; crashes, hangs, sanitizer reports and pictures that contradict
// their own size are findings.
#include "content/PngRect.h"
#include "content/Tbuffik.h"
#include "ui/Errors.h"
#include "ui/PictureLimit.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// One name per decoder, plus a name with two extensions, which runs both decoders on the bytes.
constexpr std::string_view kNames[] = {"buffer:obr/p.bmp",  "buffer:obr/p.jpg",
                                       "buffer:obr/p.jpeg", "buffer:obr/p.gif",
                                       "buffer:obr/p.png",  "buffer:obr/p.gif.png"};

void Check(bool invariant) {
    if (!invariant) std::abort();
}

void PlayGif(const GifAnimation& gif) {
    Check(!gif.Frames.empty() && gif.Frames.size() == gif.DelaysMs.size());
    Check(gif.Width > 0 && gif.Height > 0);
    const int total = gif.TotalMs();
    Check(total >= 10 * static_cast<int>(gif.Frames.size()));
    std::int64_t ms = 0;
    for (std::size_t i = 0; i < gif.Frames.size() + 1; ++i) {
        const int index = gif.FrameIndexAt(ms);
        Check(index >= 0 && index < static_cast<int>(gif.Frames.size()));
        Check(!gif.PaintFrameAt(ms).isNull());
        const std::int64_t next = gif.NextFrameChangeMs(ms);
        if (next < 0) break;
        Check(next > ms);
        ms = next;
    }
}

void CutPng(const TPicture& png) {
    const int w = png.Width(), h = png.Height();
    Check(w > 0 && h > 0);
    // A piece inside, and one that hangs over the top-left corner.
    TPicture piece;
    NewBlankPng(piece, w / 2 + 1, h / 2 + 1);
    CopyPngRect(png, piece, w / 3, h / 3, w / 2 + 1, h / 2 + 1);
    CopyPngRect(png, piece, -w / 2, -1, w, h + 2);
    Check(piece.Width() == w / 2 + 1 && piece.Height() == h / 2 + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static Tbuffik loader("/nonexistent-sibrena-fuzz-title");
    const std::size_t pick = data[0] % std::size(kNames);
    const std::string_view name = kNames[pick];
    // The bytes reach the loader as a file it keeps in memory, without touching the disk.
    loader.CacheNames = {std::string(name.substr(7))};
    loader.CacheStreams.clear();
    loader.CacheStreams.emplace_back(
        std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    loader.DecodedPictures().Clear();
    loader.Gif.Clear();
    loader.Png.Clear();
    try {
        loader.LoadPicture(name);
    } catch (const SibrenaError&) {
        return 0;
    }
    Check(!loader.Bitmap.Empty());
    if (const auto& gif = loader.Gif.Gif()) {
        PlayGif(*gif);
        // The bitmap is the first frame, unless a PNG decoder ran after the GIF one.
        if (kNames[pick].ends_with(".gif"))
            Check(loader.Bitmap.Width() == gif->Width && loader.Bitmap.Height() == gif->Height);
        Check(!loader.Gif.Rendered(gif->TotalMs() / 2).isNull());
    }
    // A piece may be refused as too large (a strip wider than a picture may be): that is the
    // photo games' own message, not a finding.
    try {
        if (loader.Png.Kind() == TPictureKind::Png) CutPng(loader.Png);
    } catch (const PictureTooLarge&) {
    }
    return 0;
}
