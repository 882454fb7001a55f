#include "ui/CellMetrics.h"

#include <QByteArray>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <cmath>
#include <optional>

namespace {

struct Ratios {
    double ascent; // per pixel of size
    double descent;
};

unsigned U16(const QByteArray& t, int offset) {
    if (t.size() < offset + 2) return 0;
    return (static_cast<unsigned char>(t[offset]) << 8) | static_cast<unsigned char>(t[offset + 1]);
}

// From the font's OS/2 table (Windows ascent and descent) and its units per em; Qt's metrics at a
// size of 100 pixels when the tables are missing.
Ratios RatiosOf(const QFont& font) {
    static QHash<QString, Ratios> cache;
    const QString key = font.family() + (font.bold() ? "/b" : "/r") + (font.italic() ? "i" : "");
    if (auto it = cache.find(key); it != cache.end()) return *it;
    QFont probe(font);
    probe.setPixelSize(100);
    // The tables are the same at every size: a font with its pixel size is read as it will be
    // drawn, so no second font engine is loaded only for them.
    const QRawFont raw = QRawFont::fromFont(font.pixelSize() > 0 ? font : probe);
    std::optional<Ratios> fromTables;
    if (raw.isValid()) {
        const QByteArray os2 = raw.fontTable("OS/2");
        const QByteArray head = raw.fontTable("head");
        const unsigned unitsPerEm = U16(head, 18);
        const unsigned winAscent = U16(os2, 74);
        const unsigned winDescent = U16(os2, 76);
        if (unitsPerEm > 0 && winAscent > 0)
            fromTables = Ratios{static_cast<double>(winAscent) / unitsPerEm,
                                static_cast<double>(winDescent) / unitsPerEm};
    }
    Ratios r;
    if (fromTables) {
        r = *fromTables;
    } else {
        const QFontMetricsF qt(probe);
        r = {qt.ascent() / 100.0, qt.descent() / 100.0};
    }
    cache.insert(key, r);
    return r;
}

} // namespace

CellMetrics CellMetricsOf(const QFont& font) {
    const Ratios r = RatiosOf(font);
    const int px = font.pixelSize() > 0 ? font.pixelSize() : 13;
    return {static_cast<int>(std::lround(r.ascent * px)),
            static_cast<int>(std::lround(r.descent * px))};
}

double CellToPixelRatio(const QFont& font) {
    const Ratios r = RatiosOf(font);
    const double cell = r.ascent + r.descent;
    return cell > 0.1 ? cell : 1.0;
}
