#include "content/QtImageDecoder.h"

#include "ui/PictureLimit.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>

namespace {

// Frames shorter than this are shown this long, as the picture class expects.
constexpr int kMinFrameDelayMs = 10;
// One picture, and all frames of an animation together, are held to the player's ceiling.
const qint64 kMaxPixels = kMaxPictureBytes / 4;

// The reader reads straight from the loader's bytes, without a copy.
struct ByteReader {
    ByteReader(std::string_view bytes, const char* format)
        : data(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))),
          buffer(&data) {
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setFormat(format);
        reader.setDecideFormatFromContent(false);
        // A header may claim any size: the reader refuses to allocate past the player's ceiling.
        reader.setAllocationLimit(static_cast<int>(kMaxPictureBytes >> 20));
    }
    // The size the header claims, checked before any pixels are made. Only the bytes count:
    // long strips are pictures titles use.
    bool SizeAllowed(std::string& error) { return Allowed(reader.size(), error); }
    static bool Allowed(QSize size, std::string& error) {
        if (qint64(size.width()) * size.height() <= kMaxPixels) return true;
        error = "picture too large";
        return false;
    }
    QByteArray data;
    QBuffer buffer;
    QImageReader reader;
};

} // namespace

QImage ReadImage(std::string_view bytes, const char* format, std::string& error) {
    ByteReader in(bytes, format);
    if (!in.SizeAllowed(error)) return {};
    QImage image = in.reader.read();
    if (image.isNull()) error = in.reader.errorString().toStdString();
    return image;
}

std::shared_ptr<GifAnimation> ReadGif(std::string_view bytes, std::string& error) {
    // Qt's GIF reader makes every frame at the logical screen's size, without asking the
    // allocation limit, and reports the first frame's size instead: the screen is read here.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 10 &&
        !ByteReader::Allowed(QSize(byte(6) | byte(7) << 8, byte(8) | byte(9) << 8), error))
        return nullptr;
    ByteReader in(bytes, "gif");
    auto gif = std::make_shared<GifAnimation>();
    QImage frame;
    qint64 pixels = 0;
    while (in.reader.read(&frame)) {
        pixels += qint64(frame.width()) * frame.height();
        if (pixels > kMaxPixels) {
            error = "animation too large";
            return nullptr;
        }
        gif->Frames.push_back(frame.convertToFormat(QImage::Format_ARGB32));
        gif->DelaysMs.push_back(std::max(kMinFrameDelayMs, in.reader.nextImageDelay()));
    }
    if (gif->Frames.empty()) {
        error = in.reader.errorString().toStdString();
        return nullptr;
    }
    gif->Width = gif->Frames.front().width();
    gif->Height = gif->Frames.front().height();
    return gif;
}
