#include "document/TextLines.h"

#include <cstring>

// memchr must not see a null pointer, which an empty view may hold.
LineReader::LineReader(std::string_view text) : text_(text.empty() ? std::string_view("") : text) {
    if (const void* zero = std::memchr(text_.data(), '\0', text_.size()))
        text_ = text_.substr(0, static_cast<const char*>(zero) - text_.data());
    FindNextLf();
}

void LineReader::FindNextLf() {
    const void* lf = std::memchr(text_.data() + position_, '\n', text_.size() - position_);
    nextLf_ =
        lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text_.data()) : text_.size();
}

bool LineReader::Next(std::string_view& line) {
    const std::size_t size = text_.size();
    if (position_ >= size) return false;
    // The next LF is remembered, so that a text without LFs (CR breaks only) is searched once.
    if (nextLf_ < position_) FindNextLf();
    const void* cr = std::memchr(text_.data() + position_, '\r', nextLf_ - position_);
    const std::size_t end = cr ? static_cast<const char*>(cr) - text_.data() : nextLf_;
    line = text_.substr(position_, end - position_);
    position_ = end;
    if (end < size)
        position_ += text_[end] == '\r' && end + 1 < size && text_[end + 1] == '\n' ? 2 : 1;
    return true;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    LineReader reader(text);
    for (std::string_view line; reader.Next(line);)
        lines.emplace_back(line);
    return lines;
}
