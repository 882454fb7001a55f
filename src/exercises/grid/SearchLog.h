#pragma once
// Writing the search log: a file in the title folder that the search extends line by line.
#include <QByteArray>
#include <QString>

// Makes the file hold `text`, which must begin with the file's present `kept` bytes, and never
// loses them. Where the folder allows it, the text goes to a temporary file that then replaces
// the file, so an interrupted write leaves the old file whole. Where the folder does not (a
// title on a read-only share with a writable log), the bytes after `kept` are written in place
// at the end of the file, and a failed write is cut back to the `kept` bytes. Returns the
// reason when neither works, else an empty text.
QString ReplaceKeepingPrefix(const QString& path, const QByteArray& text, qint64 kept);
