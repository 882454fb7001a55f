#pragma once
// Copying a rectangle out of a picture. QImage::copy of an empty rectangle returns the whole
// image; a rectangle computed from a title's sizes may be empty, and then it means no pixels.
#include "ui/PictureLimit.h"

#include <QImage>
#include <QRect>

// The pixels of the rectangle (outside the image they are zero), or a null image when the
// rectangle is empty. A rectangle beyond the picture limit throws PictureTooLarge.
inline QImage CopyImageRect(const QImage& image, const QRect& rect) {
    if (rect.isEmpty()) return QImage();
    RequirePictureSize(rect.width(), rect.height());
    return image.copy(rect);
}
