#pragma once
// Builds a control's paint digest (TControl::PaintKey) from the values its pixels depend on.
#include <cstdint>
#include <string_view>
#include <type_traits>

class PaintKeyBuilder {
  public:
    template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T> PaintKeyBuilder& Add(T value) {
        Mix(static_cast<std::uint64_t>(value));
        return *this;
    }
    PaintKeyBuilder& Add(std::string_view text) {
        // FNV-1a over the bytes, then the length, so "ab" + "c" differs from "a" + "bc".
        std::uint64_t h = 0xcbf29ce484222325ull;
        for (unsigned char c : text)
            h = (h ^ c) * 0x100000001b3ull;
        Mix(h);
        Mix(text.size());
        return *this;
    }
    PaintKeyBuilder& Add(const void* pointer) {
        Mix(reinterpret_cast<std::uintptr_t>(pointer));
        return *this;
    }
    std::uint64_t Key() const { return h_; }

  private:
    void Mix(std::uint64_t v) {
        // splitmix64 step over the running digest.
        h_ += v + 0x9e3779b97f4a7c15ull;
        std::uint64_t z = h_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        h_ = z ^ (z >> 31);
    }
    std::uint64_t h_ = 0;
};
