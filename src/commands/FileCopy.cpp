#include "commands/FileCopy.h"

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <optional>

namespace {
// The name Qt opens for a path. A name whose bytes are no text in the system's encoding, or that
// holds a NUL byte, would be opened under another name (bad bytes replaced, the rest cut off):
// nothing then, rather than write somewhere the user did not say.
std::optional<QString> ExactName(const std::filesystem::path& p) {
    const std::string& bytes = p.native();
    if (bytes.find('\0') != std::string::npos) return std::nullopt;
    QString name = QFile::decodeName(QByteArray::fromStdString(bytes));
    if (QFile::encodeName(name).toStdString() != bytes) return std::nullopt;
    return name;
}
} // namespace

bool CopyFileReplacing(const std::filesystem::path& source,
                       const std::filesystem::path& destination) {
    const std::optional<QString> from = ExactName(source);
    const std::optional<QString> to = ExactName(destination);
    if (!from || !to) return false;
    QFile in(*from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    // QSaveFile writes to a temporary file in the destination's folder and renames it over the
    // destination on commit; anything short of a complete commit removes the temporary file.
    QSaveFile out(*to);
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
