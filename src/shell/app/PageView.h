#pragma once
// Where the page sits in the window and how large: the page keeps its own pixels (every control,
// hit test, driver step and dump speaks them); the window shows it scaled and maps input back.
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <optional>

class PageView {
  public:
    PageView() = default;
    // The page centred in a window of the given size at the given scale.
    PageView(QSize page, QSize window, double scale);

    double Scale() const { return scale_; }
    // The page's area in window pixels.
    QRectF Area() const { return QRectF(offset_, QSizeF(page_) * scale_); }
    // The page pixel under a window point: the one whose scaled square holds the point, so every
    // window pixel maps to exactly one page pixel and a page pixel's own area maps back to it.
    QPoint ToPage(QPointF windowPoint) const;
    // Whether a window point falls on the page (not on the border around it).
    bool Holds(QPointF windowPoint) const {
        return QRect(QPoint(), page_).contains(ToPage(windowPoint));
    }
    // The window pixels that show any part of a page rectangle.
    QRect ToWindow(const QRect& pageRect) const;

  private:
    QSize page_{1024, 768};
    QPointF offset_;
    double scale_ = 1.0;
};

// The largest scale at which the page fits into the space.
double FitScale(QSize page, QSize space);

// The scale of the window: the asked factor, reduced to the largest that fits the screen's free
// area when it would not fit; with `fit` that largest; else 1:1 unless the page would not fit,
// then scaled down to fit.
double WindowScale(QSize page, QSize available, std::optional<double> asked, bool fit);
