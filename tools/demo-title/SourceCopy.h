#pragma once
// Copies the hand-written sources of the demo into the title folder.
//
// The sources in demo/ are UTF-8 so that they read well in the repository and in diffs; the
// player reads code page 1250. Text files (.htm, .txt, .lst) are therefore converted on the way,
// every other file is copied as it is. A character that code page 1250 cannot hold stops the
// generation with the file and line named, so nothing is silently lost.
#include <QString>

// Returns the number of files copied. Throws std::runtime_error on failure.
int CopySources(const QString& sourceDir, const QString& titleDir);
