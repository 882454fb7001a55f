#include "ui/ScaledCopies.h"

#include <QCoreApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QTransform>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

ScaledCopies& ScaledCopies::Instance() {
    static ScaledCopies copies;
    return copies;
}

std::size_t ScaledCopies::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<qint64>()(k.image);
    for (double v : {k.scaleX, k.scaleY, k.phaseX, k.phaseY})
        h = h * 1000003u ^ std::hash<double>()(v);
    return h * 2u + (k.smooth ? 1u : 0u);
}

ScaledCopies::Copy ScaledCopies::Make(const QImage& image, const Key& key) {
    // The picture painted as the window's painter would, at the same fraction of a pixel: Qt
    // maps every pixel of the copy to the same place of the picture as the window's pixel.
    QImage painted(static_cast<int>(std::ceil(key.phaseX + image.width() * key.scaleX)) + 1,
                   static_cast<int>(std::ceil(key.phaseY + image.height() * key.scaleY)) + 1,
                   QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    {
        QPainter p(&painted);
        p.setRenderHint(QPainter::SmoothPixmapTransform, key.smooth);
        const QTransform t(key.scaleX, 0, 0, key.scaleY, key.phaseX, key.phaseY);
        p.setTransform(t);
        DrawInBands(p, image, t);
    }
    if (image.hasAlphaChannel()) return {painted, QPoint(0, 0)};
    // An opaque picture covers a rectangle of whole pixels: found along one row and one column,
    // its pixels are RGB32 already (alpha 255), and copying them is a plain copy.
    const auto covered = [&](int x, int y) { return qAlpha(painted.pixel(x, y)) != 0; };
    int left = 0, top = 0, right = painted.width() - 1, bottom = painted.height() - 1;
    const int row = painted.height() / 2;
    while (left <= right && !covered(left, row))
        ++left;
    while (right >= left && !covered(right, row))
        --right;
    if (left > right) return {painted, QPoint(0, 0)}; // too small to hold its middle row
    while (top <= bottom && !covered(left, top))
        ++top;
    while (bottom >= top && !covered(left, bottom))
        --bottom;
    QImage pixels = painted.copy(QRect(QPoint(left, top), QPoint(right, bottom)));
    pixels.reinterpretAsFormat(QImage::Format_RGB32);
    return {pixels, QPoint(left, top)};
}

ScaledCopies::Shown ScaledCopies::ClipShows(QPainter& painter, const QTransform& t, QSize size) {
    const QRect covered(QPoint(qRound(t.dx()), qRound(t.dy())),
                        QPoint(qRound(t.dx() + size.width() * t.m11()) - 1,
                               qRound(t.dy() + size.height() * t.m22()) - 1));
    QRegion clip(QRect(QPoint(0, 0), QSize(painter.device()->width(), painter.device()->height())));
    if (painter.hasClipping()) {
        painter.setWorldTransform(QTransform());
        clip = painter.clipRegion(); // in device pixels
        painter.setWorldTransform(t);
    }
    // Banded: a band of rows that holds one rectangle from the left edge holds its rows' starts
    // and nothing apart from them.
    long long shown = 0;
    for (const QRect& r : clip& covered) {
        if (r.left() != covered.left()) return Shown::Other;
        shown += 1LL * r.width() * r.height();
    }
    return shown == 1LL * covered.width() * covered.height() ? Shown::Whole : Shown::RowStarts;
}

void ScaledCopies::DrawInBands(QPainter& painter, const QImage& image, const QTransform& t) {
    // Qt hands a paint of more than 96 rows to its thread pool, and waking its threads costs
    // more than the rescaling (a dragged picture is painted at every move): a tall picture is
    // painted in bands of rows, each clipped to its rows, on this thread. Qt rescales each row
    // from its own place, so the pixels are those of one paint.
    constexpr int kBandRows = 64;
    const int top = qRound(t.dy());
    const int bottom = qRound(t.dy() + image.height() * t.m22());
    if (bottom - top <= kBandRows + kBandRows / 2) {
        painter.drawImage(0, 0, image);
        return;
    }
    const int width = painter.device()->width();
    for (int y = top; y < bottom; y += kBandRows) {
        painter.save();
        painter.setWorldTransform(QTransform());
        painter.setClipRect(QRect(0, y, width, std::min(kBandRows, bottom - y)), Qt::IntersectClip);
        painter.setWorldTransform(t);
        painter.drawImage(0, 0, image);
        painter.restore();
    }
}

void ScaledCopies::Draw(QPainter& painter, const QImage& image, bool keep) {
    const QTransform t = painter.worldTransform();
    if (image.isNull() || t.type() != QTransform::TxScale || t.m11() <= 0 || t.m22() <= 0 ||
        painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        painter.drawImage(0, 0, image);
        return;
    }
    const double left = std::floor(t.dx()), top = std::floor(t.dy());
    const Key key{image.cacheKey(), t.m11(),
                  t.m22(),          t.dx() - left,
                  t.dy() - top,     painter.testRenderHint(QPainter::SmoothPixmapTransform)};
    const Copy* copy = copies_.Find(key);
    // Painted from the start of each row, the picture comes out as its copy would. Making the
    // copy here would cost about two direct paints; it is made when the program is idle. A
    // picture shown at several places of the same fraction of a pixel (a window scaled by a
    // whole number) makes it when it is shown whole at its second place, and the other places
    // copy it; a picture painted in several parts (TWinControl::PaintChildren) is one place.
    if (!copy) {
        const Shown shown = ClipShows(painter, t, image.size());
        if (shown != Shown::Other &&
            !(keep && shown == Shown::Whole && queuedKeys_.contains(key))) {
            DrawInBands(painter, image, t);
            if (keep) Queue(image, key);
            return;
        }
    }
    Copy made;
    if (!copy) {
        made = Make(image, key);
        const auto bytes = static_cast<std::size_t>(made.pixels.sizeInBytes());
        if (keep) copy = copies_.Insert(key, made, bytes);
        if (!copy) copy = &made;
    }
    // Qt hands a blit of more than 96 rows to its thread pool, and waking its threads costs more
    // than copying a picture: a copy goes to the frame in bands of 64 rows, on this thread.
    constexpr int kBandRows = 64;
    painter.setWorldTransform(QTransform());
    const QPoint at = QPoint(static_cast<int>(left), static_cast<int>(top)) + copy->offset;
    const QImage& pixels = copy->pixels;
    for (int y = 0; y < pixels.height(); y += kBandRows)
        painter.drawImage(at + QPoint(0, y), pixels,
                          QRect(0, y, pixels.width(), std::min(kBandRows, pixels.height() - y)));
    painter.setWorldTransform(t);
}

void ScaledCopies::Queue(const QImage& image, const Key& key) {
    // Queued once: a picture painted in parts, or again before the program was idle, asks again.
    if (copies_.LimitBytes() == 0 || queuedKeys_.contains(key)) return;
    // A bound on the pixels held for copies not made yet; the oldest go first (they belong to a
    // page left before the program was idle).
    constexpr std::size_t kMaxQueued = 4096;
    if (queued_.size() >= kMaxQueued) {
        queuedKeys_.erase(queued_.front().key);
        queued_.pop_front();
    }
    queued_.push_back({key, image});
    queuedKeys_.insert(key);
    ArmIdleSlice();
}

void ScaledCopies::ArmIdleSlice() {
    if (sliceArmed_ || !QCoreApplication::instance()) return;
    sliceArmed_ = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [this] {
        sliceArmed_ = false;
        // A slice short enough not to hold up input that arrives meanwhile.
        constexpr double kSliceMs = 2.0;
        if (MakeQueued(kSliceMs)) ArmIdleSlice();
    });
}

bool ScaledCopies::MakeQueued(double budgetMs) {
    const auto start = std::chrono::steady_clock::now();
    const auto budget = std::chrono::duration<double, std::milli>(budgetMs);
    while (!queued_.empty()) {
        Queued next = std::move(queued_.front());
        queued_.pop_front();
        queuedKeys_.erase(next.key);
        // Its copy may have been made meanwhile, by a repaint that needed it.
        if (copies_.Find(next.key)) continue;
        Copy made = Make(next.image, next.key);
        const auto bytes = static_cast<std::size_t>(made.pixels.sizeInBytes());
        (void)copies_.Insert(next.key, std::move(made), bytes);
        if (std::chrono::steady_clock::now() - start >= budget) break;
    }
    return !queued_.empty();
}
