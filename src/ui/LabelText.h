#pragma once
// Lays out and draws a label's text the classic way: lines one cell apart (CellMetrics), line
// breaks at CR LF, CR or LF, optional word wrap at the label's width, "&" marking the next
// character as an accelerator ("&&" is one "&").
#include "ui/TLabel.h"

#include <QFont>
#include <QSize>
#include <QString>

struct LabelTextOptions {
    TAlignment Alignment = TAlignment::taLeftJustify;
    TTextLayout Layout = TTextLayout::tlTop;
    bool WordWrap = false;
    bool ShowAccelChar = true;
};

// The size the text takes: the widest line and the lines' total height. With word wrap the
// lines are broken at the given width.
QSize MeasureLabelText(const QString& text, const QFont& font, int width,
                       const LabelTextOptions& options);
// Draws the text inside the rectangle (not clipped here; the caller clips).
void DrawLabelText(QPainter& painter, const QRect& rect, const QString& text, const QFont& font,
                   const QColor& color, const LabelTextOptions& options);
