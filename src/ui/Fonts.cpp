/*
 * Registers font files from a fixed directory when they exist, and sets substitution lists so that
 * a missing family falls back to the listed families in order.
 */
#include "ui/Fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

void RegisterFonts() {
    // A static flag makes every call after the first do nothing.
    static bool done = false;
    if (done) return;
    done = true;
    const QStringList wineFonts = {"tahoma.ttf", "tahomabd.ttf"};
    for (const QString& file : wineFonts) {
        const QString path = "/usr/share/wine/fonts/" + file;
        if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
    }
    QFont::insertSubstitutions("Tahoma", {"DejaVu Sans"});
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"});
    QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
    QFont::insertSubstitutions("Verdana", {"DejaVu Sans"});
}
