/*
 * Byte storage in a string, with a read position that each mutator clamps to the size.
 */
#include "content/MemoryStream.h"

#include <algorithm>
#include <cstring>

void MemoryStream::SetSize(std::size_t size) {
    bytes_.resize(size, '\0');
    position_ = std::min(position_, size);
}

void MemoryStream::Clear() {
    bytes_.clear();
    position_ = 0;
}

void MemoryStream::Assign(std::string_view bytes) {
    bytes_.assign(bytes);
    position_ = 0;
}

std::size_t MemoryStream::Read(void* out, std::size_t count) {
    // Position never passes the size, so at the end this copies nothing and returns 0.
    const std::size_t n = std::min(count, Size() - position_);
    if (n > 0) std::memcpy(out, bytes_.data() + position_, n);
    position_ += n;
    return n;
}
