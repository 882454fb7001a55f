#pragma once
// A picture of a control: an opaque bitmap, a PNG (colour plus straight alpha) or a GIF (all
// frames; it animates on the program's clock while shown). Assigning copies; the copies share
// pixel data until one of them is drawn on.
#include "ui/TColor.h"

#include <QImage>
#include <memory>
#include <vector>

enum class TPictureKind { None, Bitmap, Png, Gif };

// The decoded frames of a GIF, each composited to the full logical screen.
struct GifAnimation {
    int Width = 0;
    int Height = 0;
    std::vector<QImage> Frames; // ARGB32, straight alpha
    std::vector<int> DelaysMs;  // per frame, at least 10 ms
    int TotalMs() const;
    // The frame shown at a time on the program's clock.
    const QImage& FrameAt(std::int64_t ms) const;
    // The same frame with premultiplied alpha, made once: what painting draws, because Qt blends
    // that format straight onto the window's pixels.
    const QImage& PaintFrameAt(std::int64_t ms) const;
    int FrameIndexAt(std::int64_t ms) const;
    // When the frame shown after ms next changes; -1 for a still picture.
    std::int64_t NextFrameChangeMs(std::int64_t ms) const;

  private:
    mutable std::vector<QImage> paintFrames_;
};

class TPicture {
  public:
    TPictureKind Kind() const { return kind_; }
    int Width() const;
    int Height() const;
    bool Empty() const { return kind_ == TPictureKind::None; }

    void Clear();
    // A new white opaque bitmap of the given size.
    void NewBitmap(int width, int height);
    void SetBitmap(const QImage& image); // converted to opaque RGB32
    void SetPng(const QImage& image);    // converted to ARGB32 (straight alpha)
    void SetGif(std::shared_ptr<const GifAnimation> gif);

    // Pixel data of a bitmap or PNG; drawing on it detaches this picture from its copies.
    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }
    const std::shared_ptr<const GifAnimation>& Gif() const { return gif_; }

    // The picture as it is painted at a time on the program's clock.
    QImage Rendered(std::int64_t nowMs) const;

  private:
    TPictureKind kind_ = TPictureKind::None;
    QImage image_;
    std::shared_ptr<const GifAnimation> gif_;
};
