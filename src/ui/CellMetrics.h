#pragma once
// Font metrics as the classic desktop measures them: a text cell is the font's Windows ascent
// plus descent (room for accents over capitals included), and text is drawn with its baseline
// that far below the top of the cell. Qt's own ascent for some fonts (the Wine Tahoma among
// them) stops below the carons of Ž, Ř, Č, which would then be cut off at a label's top.
#include <QFont>

struct CellMetrics {
    int Ascent = 0;
    int Descent = 0;
    int CellHeight() const { return Ascent + Descent; }
};

// The cell metrics of a font at its pixel size (cached).
CellMetrics CellMetricsOf(const QFont& font);
// The cell height of a font as a fraction of its pixel size.
double CellToPixelRatio(const QFont& font);
