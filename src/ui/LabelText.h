#pragma once
// Lays out and draws a label's text the classic way: lines one cell apart (CellMetrics), line
// breaks at CR LF, CR or LF, optional word wrap at the label's width, "&" marking the next
// character as an accelerator ("&&" is one "&").
#include "ui/CellMetrics.h"
#include "ui/TLabel.h"

#include <QFont>
#include <QRawFont>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

struct LabelTextOptions {
    TAlignment Alignment = TAlignment::taLeftJustify;
    TTextLayout Layout = TTextLayout::tlTop;
    bool WordWrap = false;
    bool ShowAccelChar = true;
};

// The text laid out once, for measuring and for every paint until the text, font or wrap width
// change.
class LabelTextLayout {
  public:
    LabelTextLayout(const QString& text, const QFont& font, int width,
                    const LabelTextOptions& options);
    ~LabelTextLayout();
    // The layout of a text, shared by every label that shows it, so that a page built again
    // lays out nothing it laid out before. Keeps the last few thousand layouts.
    static std::shared_ptr<const LabelTextLayout>
    Shared(const QString& text, const QFont& font, int width, const LabelTextOptions& options);
    // Whether this layout serves the text, font, width and options.
    bool Matches(const QString& text, const QFont& font, int width,
                 const LabelTextOptions& options) const;
    // The widest line and the lines' total height.
    QSize Size() const;
    // Draws the text inside the rectangle (not clipped here; the caller clips).
    void Draw(QPainter& painter, const QRect& rect, const QColor& color,
              const LabelTextOptions& options) const;

  private:
    QString text_;
    QFont font_;
    int width_;
    LabelTextOptions options_;
    CellMetrics cell_;
    std::unique_ptr<QTextLayout> layout_;
    int lines_ = 0;
    int widest_ = 0;
    bool underlined_ = false;
    // For leaving out lines the clip hides, made at the first paint: the font's glyphs and per
    // line whether the font has all its characters (else Qt draws some from another font).
    mutable QRawFont rawFont_;
    mutable std::vector<bool> lineInFont_;
};
