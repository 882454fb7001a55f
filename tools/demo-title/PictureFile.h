#pragma once
// Saves a drawn picture in the format its file name asks for: .bmp and .jpg are opaque (alpha is
// laid over white first), .png keeps alpha, .gif goes through the GIF writer. Folders are made
// as needed. Throws std::runtime_error naming the file on failure.
#include <QImage>
#include <QString>

void SavePicture(const QImage& image, const QString& path);
