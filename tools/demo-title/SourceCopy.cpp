/*
 * Copies every file under a source folder into the title folder at the same relative path. Files
 * with an htm, txt or lst suffix are converted from UTF-8 to code page 1250, and all other files
 * are copied byte for byte. CopySources walks the tree, reads each file whole with ReadAll, passes
 * text files through ToCp1250, and writes the result with WriteAll. The first failure throws
 * std::runtime_error, and files already written stay in place.
 */
#include "SourceCopy.h"

#include "ui/Cp1250.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <string>

namespace {

// The suffix is lower-cased before the test, so "NOTES.TXT" counts as text; a file with no suffix
// is copied unchanged.
bool IsText(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == "htm" || suffix == "txt" || suffix == "lst";
}

std::string ToCp1250(const QString& path, const QByteArray& utf8) {
    const std::string text = utf8.toStdString();
    const std::string converted = Utf8ToCp1250(text);
    // The conversion is accepted only if converting it back gives the original bytes; the
    // line-by-line search below runs only when that check fails.
    if (Cp1250ToUtf8(converted) == text) return converted;
    // Name the first line that did not survive the round trip.
    int line = 1;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string piece = text.substr(start, end - start);
        if (Cp1250ToUtf8(Utf8ToCp1250(piece)) != piece) break;
        start = end + 1;
        ++line;
    }
    throw std::runtime_error(path.toStdString() + ":" + std::to_string(line) +
                             ": a character that code page 1250 cannot hold");
}

QByteArray ReadAll(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return in.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    // Creates the target's parent folders first, because a file in a subfolder of the source may
    // land in a folder the title does not have yet.
    QDir().mkpath(QFileInfo(path).path());
    QFile out(path);
    // A short write counts as a failure, the same as a failed open.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

} // namespace

int CopySources(const QString& sourceDir, const QString& titleDir) {
    const QDir source(sourceDir);
    if (!source.exists()) throw std::runtime_error("no folder " + sourceDir.toStdString());
    int copied = 0;
    // QDir::Files lists only files, so a folder appears in the title only if it holds a file.
    QDirIterator it(sourceDir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // relativeFilePath keeps the subfolder structure: with source "demo" and path
        // "demo/a/b.htm", the target is TITLE/a/b.htm.
        const QString target = titleDir + "/" + source.relativeFilePath(path);
        QByteArray bytes = ReadAll(path);
        if (IsText(path)) {
            const std::string converted = ToCp1250(path, bytes);
            bytes = QByteArray(converted.data(), qsizetype(converted.size()));
        }
        WriteAll(target, bytes);
        // The count includes both converted and copied files.
        ++copied;
    }
    return copied;
}
