#include "ui/CellMetrics.h"

#include <QByteArray>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <cmath>

namespace {

struct Ratios {
    double ascent; // per pixel of size
    double descent;
};

unsigned U16(const QByteArray& t, int offset) {
    if (t.size() < offset + 2) return 0;
    return (static_cast<unsigned char>(t[offset]) << 8) | static_cast<unsigned char>(t[offset + 1]);
}

// From the font's OS/2 table (Windows ascent and descent) and its units per em; Qt's metrics when
// the tables are missing.
Ratios RatiosOf(const QFont& font) {
    static QHash<QString, Ratios> cache;
    const QString key = font.family() + (font.bold() ? "/b" : "/r") + (font.italic() ? "i" : "");
    if (auto it = cache.find(key); it != cache.end()) return *it;
    QFont probe(font);
    probe.setPixelSize(100);
    const QFontMetricsF qt(probe);
    Ratios r{qt.ascent() / 100.0, qt.descent() / 100.0};
    const QRawFont raw = QRawFont::fromFont(probe);
    if (raw.isValid()) {
        const QByteArray os2 = raw.fontTable("OS/2");
        const QByteArray head = raw.fontTable("head");
        const unsigned unitsPerEm = U16(head, 18);
        const unsigned winAscent = U16(os2, 74);
        const unsigned winDescent = U16(os2, 76);
        if (unitsPerEm > 0 && winAscent > 0) {
            r.ascent = static_cast<double>(winAscent) / unitsPerEm;
            r.descent = static_cast<double>(winDescent) / unitsPerEm;
        }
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
