#pragma once
// Copying a file so that the destination is never left half-written: the bytes go to a temporary
// file beside the destination, which replaces the destination only when complete.
#include <filesystem>

// Copies source to destination, replacing an existing destination. Returns false when the copy
// failed (source unreadable, destination folder not writable); an existing destination is then
// left as it was and no temporary file remains.
bool CopyFileReplacing(const std::filesystem::path& source,
                       const std::filesystem::path& destination);
