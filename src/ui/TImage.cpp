#include "ui/TImage.h"

#include "ui/Clock.h"
#include "ui/PaintKey.h"
#include "ui/PictureLimit.h"
#include "ui/ScaledCopies.h"

#include <QPainter>

TCanvas& TImage::Canvas() {
    // The size of a control comes from the title: it is checked before the bitmap is made.
    if (Picture.Empty()) {
        RequirePictureSize(Width, Height);
        Picture.NewBitmap(Width, Height);
    }
    if (Picture.Kind() == TPictureKind::Gif) {
        // Drawing on a GIF turns it into the bitmap of its first frame.
        QImage first = Picture.Rendered(0);
        Picture.SetBitmap(first);
    }
    if (!canvas_ || canvas_->Target() != &Picture.Image()) {
        canvas_ = std::make_unique<TCanvas>(&Picture.Image());
    }
    return *canvas_;
}

void TImage::Paint(QPainter& painter) {
    switch (Picture.Kind()) {
    case TPictureKind::None:
        return;
    case TPictureKind::Bitmap: {
        const QImage& img = Picture.Image();
        if (!Transparent) {
            PaintPixels(painter, img, false);
            return;
        }
        if (masked_.isNull() || maskedKey_ != img.cacheKey() || maskedColor_ != TransparentColor) {
            masked_ = img.convertToFormat(QImage::Format_ARGB32);
            const QRgb key = ToQColor(TransparentColor).rgb();
            for (int y = 0; y < masked_.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(masked_.scanLine(y));
                for (int x = 0; x < masked_.width(); ++x) {
                    if ((row[x] | 0xFF000000u) == (key | 0xFF000000u)) row[x] = 0;
                }
            }
            maskedKey_ = img.cacheKey();
            maskedColor_ = TransparentColor;
        }
        PaintPixels(painter, masked_, false);
        return;
    }
    case TPictureKind::Png:
        PaintPixels(painter, Picture.Image(), false);
        return;
    case TPictureKind::Gif:
        if (Picture.Gif())
            PaintPixels(painter, Picture.Gif()->PaintFrameAt(Clock::Instance().NowMs()), true);
        return;
    }
}

bool TImage::PaintsOpaque() const {
    const TPictureKind kind = Picture.Kind();
    if (!(kind == TPictureKind::Bitmap && !Transparent) && kind != TPictureKind::Png) return false;
    const QImage& img = Picture.Image();
    return !img.hasAlphaChannel() && img.width() >= Width && img.height() >= Height;
}

void TImage::PaintPixels(QPainter& painter, const QImage& pixels, bool animated) {
    const QTransform& t = painter.worldTransform();
    const QPointF place(t.dx(), t.dy());
    const bool first = paintedPixels_ == 0;
    const bool moved = !first && place != paintedPlace_;
    // Frames of an animation change by themselves; other pixels change when drawn on.
    const bool drawnOn = !first && !animated && pixels.cacheKey() != paintedPixels_;
    paintedPlace_ = place;
    paintedPixels_ = pixels.cacheKey();
    // A canvas being drawn on repaints only the part that changed, straight from its pixels:
    // a copy would scale the whole of it for every stroke.
    if (drawnOn) {
        painter.drawImage(0, 0, pixels);
        return;
    }
    // A moving picture's place is new at every paint: its copy serves that paint only.
    ScaledCopies::Instance().Draw(painter, pixels, !moved);
}

std::int64_t TImage::NextPaintChangeMs(std::int64_t nowMs) const {
    if (Picture.Kind() != TPictureKind::Gif || !Picture.Gif()) return -1;
    return Picture.Gif()->NextFrameChangeMs(nowMs);
}

std::optional<std::uint64_t> TImage::PaintKey() const {
    PaintKeyBuilder key;
    key.Add(Picture.Kind()).Add(Transparent).Add(TransparentColor);
    if (Picture.Kind() == TPictureKind::Gif) {
        const GifAnimation* gif = Picture.Gif().get();
        key.Add(static_cast<const void*>(gif));
        if (gif) key.Add(gif->FrameIndexAt(Clock::Instance().NowMs()));
    } else {
        // The cache key changes whenever the pixels are written (a canvas draws, a copy detaches).
        key.Add(Picture.Image().cacheKey());
    }
    return key.Key();
}

void TImage::Describe(QJsonObject& out) const {
    static const char* kinds[] = {"none", "bitmap", "png", "gif"};
    QJsonObject pic;
    pic["kind"] = kinds[static_cast<int>(Picture.Kind())];
    pic["width"] = Picture.Width();
    pic["height"] = Picture.Height();
    out["picture"] = pic;
    out["transparent"] = Transparent;
}
