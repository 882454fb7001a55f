#include "content/QtImageDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>

namespace {

// Frames shorter than this are shown this long, as the picture class expects.
constexpr int kMinFrameDelayMs = 10;
// All frames together are held to the ceiling Qt's readers put on one picture (256 MB).
constexpr qint64 kMaxAnimationPixels = 64ll * 1024 * 1024;

// The reader reads straight from the loader's bytes, without a copy.
struct ByteReader {
    ByteReader(std::string_view bytes, const char* format)
        : data(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))),
          buffer(&data) {
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setFormat(format);
        reader.setDecideFormatFromContent(false);
    }
    QByteArray data;
    QBuffer buffer;
    QImageReader reader;
};

} // namespace

QImage ReadImage(std::string_view bytes, const char* format, std::string& error) {
    ByteReader in(bytes, format);
    QImage image = in.reader.read();
    if (image.isNull()) error = in.reader.errorString().toStdString();
    return image;
}

std::shared_ptr<GifAnimation> ReadGif(std::string_view bytes, std::string& error) {
    ByteReader in(bytes, "gif");
    auto gif = std::make_shared<GifAnimation>();
    QImage frame;
    qint64 pixels = 0;
    while (in.reader.read(&frame)) {
        pixels += qint64(frame.width()) * frame.height();
        if (pixels > kMaxAnimationPixels) {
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
