#pragma once
// Replaces the page on screen.
#include <cstdint>
#include <string>
#include <string_view>

class Taplikace;
struct PlayerContext;

// Shows a page by number (when above 0) or by name (number 0): stops timers 2 to 5, disables the
// window during the build, frees the old page's objects, builds the new page's lines in order and
// adds the window-moving strip. An unknown page leaves the current one on screen. An error while
// a line is built stops the build there and propagates; the window is enabled again first.
void ShowPage(PlayerContext& ctx, std::string_view pageName, std::int32_t pageNumber);

// "media/defin1.htm:N: <text>" for error messages (UTF-8), N the line of the file as the
// authoring check gives it: a line an inclusion copied names its original.
std::string LineContext(const Taplikace& doc, std::int32_t n);
