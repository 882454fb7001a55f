#include "page/TextLayout.h"

#include "content/Tbuffik.h"
#include "controls/TJstLabel.h"
#include "document/Taplikace.h"
#include "document/TextLines.h"
#include "document/TitleNumbers.h"
#include "document/ValueSyntax.h"
#include "page/PlayerContext.h"
#include "ui/Cp1250.h"

#include <string>

namespace {

enum class LabelKind { Plain, Justified };

// The style words and letters: a style is on when "-" + the lowered value contains its word or
// its "-letter".
TFontStyles StyleFrom(const std::string& value) {
    const std::string s = "-" + LowerCase(value);
    auto has = [&s](const char* word, const char* letter) {
        return s.find(word) != std::string::npos || s.find(letter) != std::string::npos;
    };
    TFontStyles style;
    style.Bold = has("bold", "-b");
    style.Italic = has("italic", "-i");
    style.Underline = has("underline", "-u");
    style.StrikeOut = has("strikeout", "-s");
    return style;
}

// The text of a text file: every line followed by CR LF.
std::string TextFileContent(Tbuffik& loader, const std::string& name) {
    loader.LoadContent(name);
    std::string text;
    for (const std::string& line : SplitLines(loader.Content.View()))
        text += line + "\r\n";
    return text;
}

void Layout(PlayerContext& ctx, TLabel& label, std::int32_t n, LabelKind kind) {
    Taplikace& doc = ctx.Doc();
    auto attr = [&](const char* name) { return doc.GetAttr(n, name); };
    auto given = [&](const char* name) { return !attr(name).empty(); };
    const bool plain = kind == LabelKind::Plain;
    // One measurement for all the settings below.
    const LabelUpdate update(label);

    NumberList p = doc.ParseNumbers(attr("pozice"));
    if (plain && given("posun")) {
        const NumberList s = doc.ParseNumbers(attr("posun"));
        p.values[0] = Wrap32(Wide{p.values[0]} + s.values[0]);
        p.values[1] = Wrap32(Wide{p.values[1]} + s.values[1]);
    }
    label.Left = p.values[0];
    label.Top = p.values[1];

    if (plain) label.SetWordWrap(false);
    label.Transparent = true;
    // The pitch is a font change, so an auto-sized label measures its (still empty) text here:
    // a line without content ends as wide and high as one blank, not at the design size.
    label.Font.SetPitch(TFontPitch::fpVariable);
    label.SetAutoSize(true);
    if (given("velikost")) {
        const NumberList v = doc.ParseNumbers(attr("velikost"));
        label.SetAutoSizeOffForBounds();
        label.Width = v.values[0];
        label.Height = v.values[1];
        if (plain) label.SetWordWrap(true);
    }
    if (given("namefont")) label.Font.SetName(attr("namefont"));
    if (plain && given("align")) {
        const char c = attr("align")[0];
        label.SetAlignment(c == 'r'   ? TAlignment::taRightJustify
                           : c == 'c' ? TAlignment::taCenter
                                      : TAlignment::taLeftJustify);
    }
    if (given("valign")) {
        const char c = attr("valign")[0];
        label.SetLayout(c == 'b'   ? TTextLayout::tlBottom
                        : c == 'm' ? TTextLayout::tlCenter
                                   : TTextLayout::tlTop);
    }
    if (given("height")) label.Font.SetHeight(IntegerOr(attr("height"), 0));
    if (given("size")) label.Font.SetHeight(IntegerOr(attr("size"), 0));
    if (given("color")) label.Font.SetColor(ColorOr(attr("color"), clBlack));
    if (given("style")) label.Font.SetStyle(StyleFrom(attr("style")));
    if (given("obsah")) label.SetCaption(attr("obsah"));
    if (given("src")) label.SetCaption(TextFileContent(ctx.Content(), attr("src")));
}

} // namespace

void LayoutText(PlayerContext& ctx, TLabel& label, std::int32_t n) {
    Layout(ctx, label, n, LabelKind::Plain);
}

void LayoutJustifiedText(PlayerContext& ctx, TJstLabel& label, std::int32_t n) {
    Layout(ctx, label, n, LabelKind::Justified);
}
