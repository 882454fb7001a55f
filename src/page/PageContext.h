#pragma once
// What the element builders work with: the player's context (the main window, its loader and
// page), the document, and the line being built (a working copy of its attributes, so builders
// may change values without touching the document).
#include "document/NumberList.h"
#include "document/TagLine.h"

#include <cstdint>
#include <string>
#include <string_view>

class Taplikace;
class TWinControl;
class TControl;
class TForm1;
class Tbuffik;
class Tstrana;
class LineState;
struct PlayerContext;

struct BuildLine {
    PlayerContext& ctx;
    Taplikace& doc;
    TWinControl& parent; // the control new objects are put into
    std::int32_t n;      // the line number
    TagLine attrs;       // working copy of the line's attributes

    // An attribute of the working copy; empty when missing.
    std::string Attr(std::string_view name) const;
    bool Given(std::string_view name) const { return !Attr(name).empty(); }
    NumberList Numbers(std::string_view name) const;
    // Replaces (or adds) an attribute in the working copy.
    void SetAttr(std::string_view name, const std::string& value);

    LineState& State() const;
    TForm1& Form() const;
    Tbuffik& Loader() const;
    Tstrana& Page() const;
};

// Shared steps of several elements.
// "parent" attribute: when the named line of the current page is a panel, the control moves into
// it.
void MoveIntoNamedPanel(const BuildLine& line, TControl& control);
// "promena" attribute "k,v": LineState slot k of the line = v.
void ApplyPromena(const BuildLine& line);
// "visible": shown unless the value is exactly "no".
bool VisibleUnlessNo(const BuildLine& line);
