// "texton" and "textoff": font styles and colour of the triggering text, the hover effect of
// links ("onover" with texton, "onout" with textoff).
#include "commands/CommandFamilies.h"
#include "commands/PageObjects.h"
#include "document/ValueSyntax.h"
#include "page/PlayerContext.h"
#include "ui/Cp1250.h"
#include "ui/TLabel.h"

#include <optional>

namespace {

// A style word names a style when it contains the word or is its letter ("bolditalic" names
// two, "bi" none).
TFontStyles StylesNamed(const std::string& argument) {
    auto names = [&](const char* word, const char* letter) {
        return argument.find(word) != std::string::npos || argument == letter;
    };
    return {.Bold = names("bold", "b"),
            .Italic = names("italic", "i"),
            .Underline = names("underline", "u"),
            .StrikeOut = names("strikeout", "s")};
}

void Apply(TFontStyles& style, const TFontStyles& named, bool add) {
    auto set = [add](bool& flag, bool isNamed) {
        if (isNamed) flag = add;
    };
    set(style.Bold, named.Bold);
    set(style.Italic, named.Italic);
    set(style.Underline, named.Underline);
    set(style.StrikeOut, named.StrikeOut);
}

// The colour of a colour word ("color" or "c" followed by the value); nothing when the argument
// is no colour word or gives no value. "#RRGGBB" is a colour, anything else an integer in the
// platform encoding, and 0 (black) when it is not a number.
std::optional<TColor> ColourOf(const std::string& argument) {
    const bool colourWord =
        argument.find("color") != std::string::npos || (!argument.empty() && argument[0] == 'c');
    if (!colourWord) return std::nullopt;
    const std::size_t prefix = argument.size() > 1 && argument[1] == 'o' ? 5 : 1;
    const std::string value = argument.size() > prefix ? argument.substr(prefix) : std::string();
    if (value.empty()) return std::nullopt;
    if (value[0] == '#') {
        // RRGGBB becomes the platform's BBGGRR; a shorter value names no colour.
        if (value.size() < 7) return std::nullopt;
        const std::string swapped =
            "$" + value.substr(5, 2) + value.substr(3, 2) + value.substr(1, 2);
        return IntegerOr(swapped, 0);
    }
    return IntegerOr(value, 0);
}

// The triggering text: a text label or a justified label, both of which carry a font.
TLabel* TriggeringText(const CommandRun& run) {
    TControl* object = VisualObjectOfLine(run.Ctx, run.Line);
    return dynamic_cast<TLabel*>(object);
}

void ChangeStyle(CommandRun& run, bool add) {
    TLabel* text = TriggeringText(run);
    if (!text) return;
    TFontStyles style = text->Font.Style();
    for (std::size_t k = 1; k < run.Fields.size(); ++k) {
        run.Fields[k] = LowerCase(run.Fields[k]);
        const std::string& argument = run.Fields[k];
        Apply(style, StylesNamed(argument), add);
        if (const auto colour = ColourOf(argument)) text->Font.SetColor(*colour);
    }
    text->Font.SetStyle(style);
}

void Texton(CommandRun& run) {
    ChangeStyle(run, true);
}
void Textoff(CommandRun& run) {
    ChangeStyle(run, false);
}

constexpr CommandRow kRows[] = {
    {3, "texton", Texton},
    {4, "textoff", Textoff},
};

} // namespace

std::span<const CommandRow> TextStyleCommandRows() {
    return kRows;
}
