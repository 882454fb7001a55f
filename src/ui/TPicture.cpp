/*
 * Holds a control's picture as one of three kinds and times GIF animation. Every setter clears
 * first, so only the member for the current kind holds data: image_ for a bitmap (RGB32) or PNG
 * (ARGB32), or a shared GifAnimation. GifAnimation maps a clock time to a frame by walking the
 * per-frame delays over one loop of TotalMs. NextFrameChangeMs uses the same walk to find the next
 * frame boundary. PaintFrameAt converts each frame on first use and keeps it.
 */
#include "ui/TPicture.h"

int GifAnimation::TotalMs() const {
    int total = 0;
    for (int d : DelaysMs)
        total += d;
    return total;
}

const QImage& GifAnimation::FrameAt(std::int64_t ms) const {
    static const QImage none;
    if (Frames.empty()) return none;
    return Frames[FrameIndexAt(ms)];
}

const QImage& GifAnimation::PaintFrameAt(std::int64_t ms) const {
    static const QImage none;
    if (Frames.empty()) return none;
    const int index = FrameIndexAt(ms);
    // The cache follows the frame count, and a slot is filled only when that frame is first
    // painted.
    if (paintFrames_.size() != Frames.size()) paintFrames_.assign(Frames.size(), QImage());
    QImage& frame = paintFrames_[index];
    if (frame.isNull()) frame = Frames[index].convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return frame;
}

int GifAnimation::FrameIndexAt(std::int64_t ms) const {
    const int total = TotalMs();
    if (Frames.size() <= 1 || total <= 0) return 0;
    // For example, with delays 100, 50 and 200 (total 350) and ms 1220: t is 170, then 70 and 20,
    // then goes negative at frame 2, which spans 150 to 350 of the loop.
    std::int64_t t = ms % total;
    for (size_t i = 0; i < Frames.size(); ++i) {
        t -= DelaysMs[i];
        if (t < 0) return static_cast<int>(i);
    }
    return static_cast<int>(Frames.size()) - 1;
}

std::int64_t GifAnimation::NextFrameChangeMs(std::int64_t ms) const {
    const int total = TotalMs();
    if (Frames.size() <= 1 || total <= 0 || ms < 0) return -1;
    // For example, with the same delays and ms 1220, the loop starts at 1050 and the ends are
    // 1150, 1200 and 1400. The first end past 1220, 1400, is returned.
    const std::int64_t cycleStart = ms - ms % total;
    std::int64_t end = cycleStart;
    for (int d : DelaysMs) {
        end += d;
        if (end > ms) return end;
    }
    return cycleStart + total;
}

int TPicture::Width() const {
    if (kind_ == TPictureKind::Gif) return gif_ ? gif_->Width : 0;
    return kind_ == TPictureKind::None ? 0 : image_.width();
}

int TPicture::Height() const {
    if (kind_ == TPictureKind::Gif) return gif_ ? gif_->Height : 0;
    return kind_ == TPictureKind::None ? 0 : image_.height();
}

void TPicture::Clear() {
    kind_ = TPictureKind::None;
    image_ = QImage();
    gif_.reset();
}

void TPicture::NewBitmap(int width, int height) {
    // Negative sizes clamp to zero and give an empty bitmap.
    QImage img(std::max(0, width), std::max(0, height), QImage::Format_RGB32);
    img.fill(Qt::white);
    SetBitmap(img);
}

void TPicture::SetBitmap(const QImage& image) {
    Clear();
    kind_ = TPictureKind::Bitmap;
    // An image already in RGB32 is assigned without conversion.
    image_ = image.format() == QImage::Format_RGB32 ? image
                                                    : image.convertToFormat(QImage::Format_RGB32);
}

void TPicture::SetPng(const QImage& image) {
    Clear();
    kind_ = TPictureKind::Png;
    image_ = image.format() == QImage::Format_ARGB32 ? image
                                                     : image.convertToFormat(QImage::Format_ARGB32);
}

void TPicture::SetGif(std::shared_ptr<const GifAnimation> gif) {
    Clear();
    kind_ = TPictureKind::Gif;
    gif_ = std::move(gif);
}

QImage TPicture::Rendered(std::int64_t nowMs) const {
    switch (kind_) {
    case TPictureKind::Bitmap:
    case TPictureKind::Png:
        return image_;
    case TPictureKind::Gif:
        // A GIF kind with no animation renders as a null image.
        return gif_ ? gif_->FrameAt(nowMs) : QImage();
    default:
        return QImage();
    }
}
