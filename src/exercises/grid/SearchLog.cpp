/*
 * Makes a file hold new text whose first `kept` bytes match the file. The whole text is first
 * written through a temporary file that replaces it. If that fails, only the tail is written in
 * place. Both steps return an error text, or an empty one on success.
 */
#include "exercises/grid/SearchLog.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace {

QString WriteInPlace(const QString& path, const QByteArray& text, qint64 kept) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return file.errorString();
    // Only the tail is written: the earlier lines are never touched.
    const QByteArray tail = text.mid(kept);
    // A file shorter than `kept` cannot hold the expected prefix, so it fails too. The resize
    // drops stale bytes past the new end.
    if (file.size() < kept || !file.seek(kept) || file.write(tail) != tail.size() ||
        !file.flush() || !file.resize(kept + tail.size())) {
        const QString reason = file.errorString();
        file.resize(std::min(file.size(), kept));
        return reason;
    }
    return {};
}

} // namespace

QString ReplaceKeepingPrefix(const QString& path, const QByteArray& text, qint64 kept) {
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly) && out.write(text) == text.size() && out.commit()) return {};
    const QString replaceReason = out.errorString();
    const QString inPlaceReason = WriteInPlace(path, text, kept);
    // If both fail, both reasons are returned, joined.
    return inPlaceReason.isEmpty() ? QString() : replaceReason + "; " + inPlaceReason;
}
