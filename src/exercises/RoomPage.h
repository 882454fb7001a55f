#pragma once
// The current page as the exercise rooms see it: its definition lines, lookups by name, and the
// objects those lines built. Every accessor checks that the object in the array is the one the
// line built (its Tag is the line), so a stale index or a missing line gives nullptr.
#include <cstdint>
#include <string>
#include <string_view>

class TForm1;
class Taplikace;
class Tstrana;
class TImage;
class TLabel;
class LineState;

class RoomPage {
  public:
    explicit RoomPage(TForm1& form);

    TForm1& Form() const { return form_; }
    Taplikace& Doc() const { return doc_; }

    // The first and last line of the current page; First > Last when no page is shown.
    std::int32_t FirstLine() const { return first_; }
    std::int32_t LastLine() const { return last_; }

    // The tag of a line ("<img"), or the empty text.
    std::string_view Tag(std::int32_t line) const;
    std::string Attr(std::int32_t line, std::string_view name) const;
    // The LineState of a line of the document, or nullptr.
    LineState* State(std::int32_t line) const;

    // The first line of the current page with name="x" (any letter case), or -1.
    std::int32_t Named(std::string_view name) const;
    // The same for the second name, name1="x".
    std::int32_t WithSecondName(std::string_view name) const;

    // The picture or text label a line built, or nullptr.
    TImage* PictureOfLine(std::int32_t line) const;
    TLabel* TextOfLine(std::int32_t line) const;
    // The picture or text label of the first line named so (second name), or nullptr.
    TImage* PictureNamed(std::string_view name) const { return PictureOfLine(Named(name)); }
    TImage* PictureWithSecondName(std::string_view name) const {
        return PictureOfLine(WithSecondName(name));
    }
    TLabel* TextWithSecondName(std::string_view name) const {
        return TextOfLine(WithSecondName(name));
    }

  private:
    TForm1& form_;
    Taplikace& doc_;
    Tstrana& page_;
    std::int32_t first_ = 0;
    std::int32_t last_ = -1;
};
