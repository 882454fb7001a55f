#include "driver/KeptFrame.h"

#include "ui/HeadlessHost.h"
#include "ui/ScaledCopies.h"
#include "ui/TForm.h"

#include <QDir>
#include <QFileInfo>
#include <cstdlib>

KeptFrame::KeptFrame(TForm& form, HeadlessHost& host, double scale)
    : form_(form), host_(host), scale_(scale) {}

void KeptFrame::UpdateIfAsked() {
    if (host_.RepaintAsked || frame_.isNull()) Update();
}

void KeptFrame::Update() {
    host_.RepaintAsked = false;
    (void)form_.RenderChanges(frame_, scale_);
    // A live window makes the scaled copies of what it painted directly when it is idle next.
    ScaledCopies::Instance().MakeAllQueued();
}

std::optional<FrameDifference> KeptFrame::CompareWithWholePaint() {
    Update();
    return CompareFrames(frame_, form_.RenderImage(scale_), scale_);
}

namespace {
// Pictures come from scaled copies, the same pixels in any repaint: the demo at 1.5 and at the fit
// of a 1920 x 1080 screen, dragged and under random input, shows no difference at all. A canvas
// being drawn on paints straight from its pixels and may round by up to 2 levels; a stale frame
// differs by far more.
constexpr int kScaledTolerance = 2;
} // namespace

std::optional<FrameDifference> CompareFrames(const QImage& keptImage, const QImage& whole,
                                             double scale) {
    if (keptImage.size() != whole.size()) {
        FrameDifference d;
        d.Bounds = QRect(QPoint(0, 0), keptImage.size().expandedTo(whole.size()));
        d.Pixels = d.Bounds.width() * static_cast<long>(d.Bounds.height());
        d.Whole = whole;
        d.Marked = QImage(keptImage.size(), QImage::Format_RGB32);
        d.Marked.fill(Qt::red);
        return d;
    }
    const int tolerance = scale == 1.0 ? 0 : kScaledTolerance;
    auto same = [tolerance](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= tolerance &&
               std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
               std::abs(qBlue(a) - qBlue(b)) <= tolerance;
    };
    const QImage kept = keptImage.convertToFormat(QImage::Format_RGB32);
    const QImage wholeRgb = whole.convertToFormat(QImage::Format_RGB32);
    FrameDifference d;
    d.Marked = QImage(kept.size(), QImage::Format_RGB32);
    for (int y = 0; y < kept.height(); ++y) {
        const auto* k = reinterpret_cast<const QRgb*>(kept.constScanLine(y));
        const auto* w = reinterpret_cast<const QRgb*>(wholeRgb.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(d.Marked.scanLine(y));
        for (int x = 0; x < kept.width(); ++x) {
            if (same(k[x], w[x])) {
                // Dimmed, so that the difference stands out where it is.
                out[x] = qRgb(qRed(k[x]) / 3 + 160, qGreen(k[x]) / 3 + 160, qBlue(k[x]) / 3 + 160);
                continue;
            }
            out[x] = qRgb(255, 0, 0);
            d.Bounds |= QRect(x, y, 1, 1);
            ++d.Pixels;
        }
    }
    if (d.Pixels == 0) return std::nullopt;
    d.Whole = whole;
    return d;
}

bool WriteFrameDifference(const std::string& scriptPath, const QImage& kept,
                          const FrameDifference& difference) {
    const QFileInfo script(QString::fromStdString(scriptPath));
    const QString stem = script.dir().filePath(script.completeBaseName());
    return kept.save(stem + "-kept.png", "PNG") &&
           difference.Whole.save(stem + "-whole.png", "PNG") &&
           difference.Marked.save(stem + "-diff.png", "PNG");
}
