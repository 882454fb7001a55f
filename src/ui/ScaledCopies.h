#pragma once
// Pictures as a scaled window shows them, made once and then copied to the window.
//
// A scaled painter smoothly rescales a picture at every paint, and a partial repaint rounds it a
// little differently from a whole one. A scaled copy is the picture painted once, whole, into a
// picture of its own at the window's scale and at its place's fraction of a window pixel; a paint
// copies its pixels to the window. The copy is the very pixels a direct paint of the whole
// picture gives, so a picture looks the same however its area is repainted.
//
// Making a copy costs about two direct paints, so the first paint of a picture at a scale and
// fraction that shows all of it paints directly (the same pixels) and only notes that it was
// painted; the copy is made when the picture is painted there again, or at once by a paint that
// shows only part of it. A page shown for the first time thus costs what a direct paint does.
//
// Copies are found by the picture's pixels (QImage::cacheKey, which changes whenever they are
// written), the scale and the fraction of a window pixel the picture starts at. They are bounded
// in bytes, least recently used first; the decoded-picture cache gives them what its own pictures
// leave of its bound (PictureCache::Trim).
#include "ui/BoundedLru.h"

#include <QImage>
#include <QPoint>
#include <cstddef>

class QPainter;
class QTransform;

class ScaledCopies {
  public:
    static constexpr std::size_t kDefaultLimitBytes = std::size_t{256} << 20;

    static ScaledCopies& Instance();

    // Paints the image at the painter's origin as painter.drawImage(0, 0, image) does. Under a
    // scaling transform the pixels come from a copy; a copy made for a picture that is moving or
    // being drawn on (keep false) serves this paint only. Any other painter draws directly.
    void Draw(QPainter& painter, const QImage& image, bool keep);

    std::size_t LimitBytes() const { return copies_.LimitBytes(); }
    // A limit of 0 keeps nothing.
    void SetLimitBytes(std::size_t bytes) { copies_.SetLimitBytes(bytes); }
    std::size_t Bytes() const { return copies_.Bytes(); }
    std::size_t Count() const { return copies_.Count(); }
    void Clear() {
        copies_.Clear();
        painted_.Clear();
    }

  private:
    struct Key {
        qint64 image;
        double scaleX, scaleY;
        double phaseX, phaseY; // the picture's start within its first window pixel, in [0, 1)
        bool smooth;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Copy {
        QImage pixels; // opaque pictures: RGB32 of the covered pixels; else premultiplied
        QPoint offset; // of its top-left pixel from the picture's first window pixel
    };
    static Copy Make(const QImage& image, const Key& key);
    // Whether the painter's clip holds every device pixel of the image painted through t: then
    // a direct paint starts every row where its copy does and gives the same pixels.
    static bool ClipHoldsWhole(QPainter& painter, const QTransform& t, QSize size);

    BoundedLru<Key, Copy, KeyHash> copies_{kDefaultLimitBytes};
    // Pictures painted directly once and not yet copied; a few thousand keys.
    static constexpr std::size_t kPaintedKeys = 4096;
    BoundedLru<Key, char, KeyHash> painted_{kPaintedKeys * sizeof(Key)};
};
