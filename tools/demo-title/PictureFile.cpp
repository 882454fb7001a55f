/*
 * Makes the parent folder, then picks the encoder from the lower-cased suffix: BMP and JPEG go
 * through Opaque, PNG is converted to ARGB32, and GIF goes to WriteGif as one frame. Any other
 * suffix leaves saved false, so it throws just as a failed write does.
 */
#include "PictureFile.h"

#include "GifWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <stdexcept>

namespace {

constexpr int kJpegQuality = 90;

// Alpha is laid over a white canvas rather than dropped, so transparent parts come out white.
QImage Opaque(const QImage& image) {
    if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

} // namespace

void SavePicture(const QImage& image, const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    const QString suffix = QFileInfo(path).suffix().toLower();
    bool saved = false;
    if (suffix == "gif") {
        WriteGif(path, {GifFrame{image, 0}});
        saved = true;
    } else if (suffix == "bmp") {
        saved = Opaque(image).save(path, "BMP");
    } else if (suffix == "jpg") {
        saved = Opaque(image).save(path, "JPEG", kJpegQuality);
    } else if (suffix == "png") {
        saved = image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG");
    }
    if (!saved) throw std::runtime_error("cannot write " + path.toStdString());
}
