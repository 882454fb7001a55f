#pragma once
// A growable in-memory byte stream with a read position: the loader's shared Content and its
// cached copies.
#include <cstddef>
#include <string>
#include <string_view>

class MemoryStream {
  public:
    MemoryStream() = default;
    explicit MemoryStream(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Size() const { return bytes_.size(); }
    // Shrinking cuts the tail; growing adds zero bytes. The position never passes the end.
    void SetSize(std::size_t size);
    std::size_t Position() const { return position_; }
    void SetPosition(std::size_t position) { position_ = position < Size() ? position : Size(); }

    void Clear();
    // Replaces the contents; the position goes to 0.
    void Assign(std::string_view bytes);
    // Copies up to count bytes from the position on and advances it; returns how many it copied.
    std::size_t Read(void* out, std::size_t count);

    std::string_view View() const { return bytes_; }
    char* Data() { return bytes_.data(); }
    const char* Data() const { return bytes_.data(); }

  private:
    std::string bytes_;
    std::size_t position_ = 0;
};
