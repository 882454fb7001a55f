#pragma once
// How commands reach page objects: by the triggering line, by name (name="x") or by second name
// (name1="x") among the lines of the current page, then through the found line's LineState.
//
// Every accessor checks that the object in the array is the one the line built (its Tag is the
// line), so a stale ObjectIndex, an index of another kind or a freed entry gives nullptr and the
// command skips that line.
//
// The lookups work on the context's document and page (page/PlayerContext.h).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct PlayerContext;
class LineState;
class TControl;
class TImage;
class TLabel;
class TPanel;
class TFlashPlayer;

// The LineState of a line, or nullptr for a line outside the document.
LineState* StateOf(const PlayerContext& ctx, std::int32_t line);

// The line's object of the array named, whatever the line's Kind.
TImage* PictureOfLine(const PlayerContext& ctx, std::int32_t line);
TLabel* TextOfLine(const PlayerContext& ctx, std::int32_t line);
TPanel* PanelOfLine(const PlayerContext& ctx, std::int32_t line);
TFlashPlayer* FlashOfLine(const PlayerContext& ctx, std::int32_t line);
// The line's picture, text or justified text as its Kind says; nullptr for other kinds.
TControl* VisualObjectOfLine(const PlayerContext& ctx, std::int32_t line);
// The line's object of any kind (Flash players included).
TControl* AnyObjectOfLine(const PlayerContext& ctx, std::int32_t line);

// The first and last line of the current page; First > Last when no page is shown.
struct LineSpan {
    std::int32_t First = 0;
    std::int32_t Last = -1;
};
LineSpan CurrentPageLines(const PlayerContext& ctx);

// The first line of the current page that contains name="x" (any letter case), or -1.
std::int32_t FirstNamed(const PlayerContext& ctx, std::string_view name);
// The same for the second name, name1="x".
std::int32_t FirstWithSecondName(const PlayerContext& ctx, std::string_view name);
// Applies the action to every line of the current page that contains the fragment, in order.
void ForEachMatch(const PlayerContext& ctx, std::string_view fragment,
                  const std::function<void(std::int32_t)>& action);
// The same for the lines named x (name="x").
void ForEachNamedObject(const PlayerContext& ctx, std::string_view name,
                        const std::function<void(std::int32_t)>& action);
// FirstNamed and ForEachNamedObject for a name that a command on the line `commandLine` gives:
// when the current page has no object of that name, the author hears of it (--warnings).
std::int32_t FirstNamedArgument(const PlayerContext& ctx, std::int32_t commandLine,
                                std::string_view name);
void ForEachNamedArgument(const PlayerContext& ctx, std::int32_t commandLine, std::string_view name,
                          const std::function<void(std::int32_t)>& action);

enum class Visibility { Show, Hide, Toggle };
// Shows, hides or toggles the line's picture, text or justified text; other kinds are left
// alone. Returns the object acted on, or nullptr.
TControl* SetVisibleByKind(const PlayerContext& ctx, std::int32_t line, Visibility mode);
// Sets Visible of a control when there is one.
void SetVisible(TControl* control, bool visible);
