#pragma once
// The reference picture of a game photograph: a photograph named like pr12.jpg (a section code,
// an id and a four-character extension) is described by the line whose name1 is d12 on the
// section's page, and that picture is shown in the frame "ramecek3" of the current page.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct PlayerContext;
class TImage;
class Tbuffik;
class Taplikace;

// The page of a river section by its two-letter code ("pr" is pramenna2, ...); empty for an
// unknown code.
std::string_view SectionPage(std::string_view code);
// Every section page, which the views read without showing it.
std::vector<std::string_view> SectionPages();

// Puts the reference picture of a description line (of any page) into the target: its PNG (or,
// for another kind of file, its picture), sized by `velikost` and cut at `posun`.
void PutReferencePicture(TImage& target, Tbuffik& loader, const Taplikace& doc, std::int32_t line);

// Shows the reference picture of the item (an entry of the photo list). An item of exactly six
// characters has an empty id (dt.jpg is described by name1 "d"). An item with an unknown section
// code or shorter than six characters, a page without the description line and a current page
// without "ramecek3" show nothing.
void ShowReferencePicture(PlayerContext& ctx, const std::string& item);
