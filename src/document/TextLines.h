#pragma once
// Splitting a text file into lines, as every title file is read: lines end at CR LF, CR or LF; a
// break at the very end adds no empty line; a zero byte ends the text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The lines of a text one by one, as views into it.
class LineReader {
  public:
    explicit LineReader(std::string_view text);
    // The next line, or false at the end.
    bool Next(std::string_view& line);

  private:
    void FindNextLf();

    std::string_view text_;
    std::size_t position_ = 0;
    std::size_t nextLf_ = 0; // the next LF at or after position_, or the text's size
};

std::vector<std::string> SplitLines(std::string_view text);
