#pragma once
// The worksheet that the title opens and lets the user save: a one-page PDF with questions about
// the river, written with Qt's PDF writer so that the Czech text is real, searchable text.
#include <QString>

// Throws std::runtime_error naming the file when it cannot be written.
void WriteWorksheet(const QString& path);
