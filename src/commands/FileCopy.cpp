#include "commands/FileCopy.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

namespace {
QString ToQString(const std::filesystem::path& p) {
    return QFile::decodeName(QByteArray::fromStdString(p.native()));
}

// A name whose bytes are no text in the system's encoding, or that holds a NUL byte, would be
// opened under another name (bad bytes replaced, the rest cut off): refuse it rather than write
// somewhere the user did not say.
bool NamesTheSameFile(const std::filesystem::path& p) {
    return p.native().find('\0') == std::string::npos &&
           QFile::encodeName(ToQString(p)).toStdString() == p.native();
}
} // namespace

bool CopyFileReplacing(const std::filesystem::path& source,
                       const std::filesystem::path& destination) {
    if (!NamesTheSameFile(source) || !NamesTheSameFile(destination)) return false;
    QFile in(ToQString(source));
    if (!in.open(QIODevice::ReadOnly)) return false;
    // QSaveFile writes to a temporary file in the destination's folder and renames it over the
    // destination on commit; anything short of a complete commit removes the temporary file.
    QSaveFile out(ToQString(destination));
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly)) return false;
    constexpr qint64 kChunk = 1 << 16;
    QByteArray buffer;
    for (;;) {
        buffer = in.read(kChunk);
        if (buffer.isEmpty()) break;
        if (out.write(buffer) != buffer.size()) {
            out.cancelWriting();
            break;
        }
    }
    if (in.error() != QFileDevice::NoError) out.cancelWriting();
    return out.commit();
}
