#pragma once
// Pictures as a scaled window shows them, made once and then copied to the window.
//
// A scaled painter smoothly rescales a picture at every paint, and a partial repaint rounds it a
// little differently from a whole one. A scaled copy is the picture painted once, whole, into a
// picture of its own at the window's scale and at its place's fraction of a window pixel; a paint
// copies its pixels to the window. The copy is the very pixels a direct paint of the whole
// picture gives, so a picture looks the same however its area is repainted.
//
// A picture that a paint shows whole is painted directly, which gives the pixels of its copy, and
// its copy is made afterwards, in idle time (MakeQueued): a page's first paint at a scale costs a
// direct paint, and the paints after it copy.
//
// Copies are found by the picture's pixels (QImage::cacheKey, which changes whenever they are
// written), the scale and the fraction of a window pixel the picture starts at. They are bounded
// in bytes, least recently used first; the decoded-picture cache gives them what its own pictures
// leave of its bound (PictureCache::Trim).
#include "ui/BoundedLru.h"

#include <QImage>
#include <QPoint>
#include <cstddef>
#include <deque>
#include <unordered_set>

class QPainter;
class QTransform;

class ScaledCopies {
  public:
    static constexpr std::size_t kDefaultLimitBytes = std::size_t{256} << 20;

    static ScaledCopies& Instance();

    // Paints the image at the painter's origin as painter.drawImage(0, 0, image) does. Under a
    // scaling transform the pixels come from a copy; a copy made for a picture that is moving or
    // being drawn on (keep false) serves this paint only. Any other painter draws directly. A
    // picture without a copy that the painter's clip holds whole is painted directly; when it is
    // to be kept, its copy is queued for idle time.
    void Draw(QPainter& painter, const QImage& image, bool keep);

    // Makes queued copies, oldest first, until about budgetMs of wall time is spent (at least
    // one); whether some are left. A paint that leaves copies for later arms a zero timer that
    // runs it in the event loop, one slice at a time, so input is handled between slices; the
    // driver and the benchmarks, which run no event loop, call it where a window would be idle.
    bool MakeQueued(double budgetMs);
    // Makes every queued copy.
    void MakeAllQueued() {
        while (MakeQueued(1e9)) {
        }
    }
    std::size_t QueuedCount() const { return queued_.size(); }

    std::size_t LimitBytes() const { return copies_.LimitBytes(); }
    // A limit of 0 keeps nothing.
    void SetLimitBytes(std::size_t bytes) { copies_.SetLimitBytes(bytes); }
    std::size_t Bytes() const { return copies_.Bytes(); }
    std::size_t Count() const { return copies_.Count(); }
    void Clear() {
        copies_.Clear();
        queued_.clear();
        queuedKeys_.clear();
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
    // How much of the image painted through t the painter's clip shows. RowStarts: of every row
    // of device pixels either nothing or its first pixel and all it shows of the row after it;
    // then a direct paint starts every row it paints where its copy does and gives the same
    // pixels. Whole: every pixel.
    enum class Shown { Other, RowStarts, Whole };
    static Shown ClipShows(QPainter& painter, const QTransform& t, QSize size);

    // Paints the image directly through t, in bands of rows when it is tall.
    static void DrawInBands(QPainter& painter, const QImage& image, const QTransform& t);
    void Queue(const QImage& image, const Key& key);
    void ArmIdleSlice();

    BoundedLru<Key, Copy, KeyHash> copies_{kDefaultLimitBytes};
    // Copies still to be made, with the pictures they are made from (shared pixels).
    struct Queued {
        Key key;
        QImage image;
    };
    std::deque<Queued> queued_;
    std::unordered_set<Key, KeyHash> queuedKeys_;
    bool sliceArmed_ = false;
};
