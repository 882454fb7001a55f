/*
 * Draws the F1 help as a rounded, translucent panel of key and meaning rows, sized from the text
 * it shows. Centre measures the widest key and the widest meaning in the overlay's 15-pixel fonts,
 * then sizes the overlay and centres it in its parent. showEvent calls Centre and raises the
 * overlay, paintEvent lays out the same rows again, and any press on the overlay hides it.
 */
#include "KeysOverlay.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <iterator>

namespace {
constexpr const char* kHeading = "Ovládání přehrávače";
// An empty key starts a new group under its meaning as a heading.
constexpr KeyHelpRow kRows[] = {
    {"F1", "zobrazí a skryje tuto nápovědu"},
    {"F11", "celá obrazovka, nebo zpět do okna"},
    {"Esc", "zavře nápovědu, opustí celou obrazovku"},
    {"Ctrl+Q", "ukončí přehrávač"},
    {"", "Volby příkazové řádky"},
    {"sibrena SLOŽKA", "přehraje titul ve složce"},
    {"--fit", "stránka tak velká, jak obrazovka dovolí"},
    {"--scale 1,5", "stránka zvětšená 1,5krát"},
    {"--fullscreen", "spustí na celé obrazovce"},
    {"--mute", "přehrává bez zvuku"},
    {"--warnings", "vypíše chyby titulu (pro autory)"},
    {"--check SLOŽKA", "zkontroluje titul (pro autory)"},
    {"--help", "všechny volby"},
};
constexpr int kMargin = 18;
constexpr int kGap = 16;

// Starts from the widget's own font, so only the pixel size and weight change; bold is used for
// keys and headings, plain for meanings.
QFont OverlayFont(const QWidget* w, bool bold) {
    QFont font = w->font();
    font.setPixelSize(15);
    font.setBold(bold);
    return font;
}
} // namespace

KeysOverlay::KeysOverlay(QWidget* window) : QWidget(window) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QString::fromUtf8("Kliknutím zavřete"));
    hide();
}

void KeysOverlay::Centre() {
    const QFontMetrics bold(OverlayFont(this, true)), plain(OverlayFont(this, false));
    // The meaning column starts at the heading's bold width, so a heading wider than every meaning
    // still fits.
    int keysWidth = 0, meaningWidth = bold.horizontalAdvance(QString::fromUtf8(kHeading));
    for (const KeyHelpRow& row : kRows) {
        keysWidth = std::max(keysWidth, bold.horizontalAdvance(QString::fromUtf8(row.Keys)));
        meaningWidth =
            std::max(meaningWidth, plain.horizontalAdvance(QString::fromUtf8(row.Meaning)));
    }
    const int lineHeight = bold.height() + 4;
    // With 13 rows this gives 15 lines. If the bold height were 18, each line would be 22 pixels
    // and the overlay 2*18 + 15*22 = 366 pixels high.
    const int lines = static_cast<int>(std::size(kRows)) + 2; // the heading and a space under it
    const QSize size(2 * kMargin + keysWidth + kGap + meaningWidth,
                     2 * kMargin + lines * lineHeight);
    if (const QWidget* window = parentWidget())
        setGeometry(QRect(
            QPoint((window->width() - size.width()) / 2, (window->height() - size.height()) / 2),
            size));
}

void KeysOverlay::showEvent(QShowEvent*) {
    Centre();
    raise();
}

void KeysOverlay::mousePressEvent(QMouseEvent* event) {
    // Accepted, so the press ends here and does not reach the window beneath.
    event->accept();
    hide();
}

void KeysOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 180), 1));
    p.setBrush(QColor(20, 28, 40, 230));
    // Inset by half a pixel so that the 1-pixel antialiased outline falls on whole pixels inside
    // the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

    const QFont bold = OverlayFont(this, true), plain = OverlayFont(this, false);
    const QFontMetrics metrics(bold);
    const int lineHeight = metrics.height() + 4;
    int keysWidth = 0;
    for (const KeyHelpRow& row : kRows)
        keysWidth = std::max(keysWidth, metrics.horizontalAdvance(QString::fromUtf8(row.Keys)));
    // The first baseline sits one margin plus the ascent down, and the heading is followed by one
    // and a half lines.
    int y = kMargin + metrics.ascent();
    p.setPen(Qt::white);
    p.setFont(bold);
    p.drawText(kMargin, y, QString::fromUtf8(kHeading));
    y += lineHeight + lineHeight / 2;
    for (const KeyHelpRow& row : kRows) {
        if (!*row.Keys) {
            // A group heading, after a little space.
            y += lineHeight / 2;
            p.setFont(bold);
            p.setPen(QColor(255, 214, 120));
            p.drawText(kMargin, y, QString::fromUtf8(row.Meaning));
            y += lineHeight;
            continue;
        }
        p.setFont(bold);
        p.setPen(QColor(255, 214, 120));
        p.drawText(kMargin, y, QString::fromUtf8(row.Keys));
        p.setFont(plain);
        p.setPen(Qt::white);
        // Meanings share one column that starts after the widest key plus the gap, the same width
        // Centre measured.
        p.drawText(kMargin + keysWidth + kGap, y, QString::fromUtf8(row.Meaning));
        y += lineHeight;
    }
}
