#pragma once
// A picture control (graphic, not windowed). Drawing on its Canvas gives it a bitmap of its own
// size first when it has no picture. A transparent image skips the pixels of TransparentColor
// (bitmaps); PNG and GIF pictures always paint with their alpha.
#include "ui/TCanvas.h"
#include "ui/TControl.h"
#include "ui/TPicture.h"

#include <QPointF>
#include <memory>

class TImage : public TControl {
  public:
    TPicture Picture;
    bool Transparent = false;
    TColor TransparentColor = clWhite;

    // A canvas on the picture's pixels (bitmap or PNG); valid until the picture changes.
    TCanvas& Canvas();

    void Paint(QPainter& painter) override;
    // An opaque bitmap or PNG at least as large as the control.
    bool PaintsOpaque() const override;
    bool PaintsScaledPicture() const override { return Picture.Kind() != TPictureKind::None; }
    bool IsAnimating() const override { return Picture.Kind() == TPictureKind::Gif; }
    // A GIF changes when its frame does, not on a fixed beat.
    std::int64_t NextPaintChangeMs(std::int64_t nowMs) const override;
    std::optional<std::uint64_t> PaintKey() const override;
    void Describe(QJsonObject& out) const override;
    const char* KindName() const override { return "image"; }

  private:
    // Paints pixels at the control's origin; scaled, through a scaled copy (ScaledCopies).
    void PaintPixels(QPainter& painter, const QImage& pixels, bool animated);

    std::unique_ptr<TCanvas> canvas_;
    // Masked copy of a transparent bitmap, rebuilt when the pixels or the colour change.
    QImage masked_;
    qint64 maskedKey_ = 0;
    TColor maskedColor_ = 0;
    // What the last paint drew and where on the frame, to tell a picture that moves or is drawn
    // on from one that stays.
    qint64 paintedPixels_ = 0;
    QPointF paintedPlace_;
};
