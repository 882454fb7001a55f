/*
 * Wires a control's mouse handlers, hint, cursor and dragging from the attributes of document node
 * n, taking each handler by name from the player context.
 */
#include "page/BindEvents.h"

#include "commands/HandlerTable.h"
#include "document/Taplikace.h"
#include "page/PlayerContext.h"
#include "shell/TForm1.h"
#include "ui/Cp1250.h"
#include "ui/TLabel.h"

std::string StayOnTopHint(bool onTop) {
    return Utf8ToCp1250(onTop ? "Okno vždy navrchu [ano]" : "Okno vždy navrchu [ne]");
}

void BindEvents(PlayerContext& ctx, TControl& object, std::int32_t n) {
    const Taplikace& doc = ctx.Doc();
    const TForm1& form = ctx.Form();
    // An attribute counts as given only when its value is not empty.
    auto given = [&](const char* name) { return !doc.GetAttr(n, name).empty(); };
    // Only text labels (and justified labels, which are labels) have enter and leave events.
    const bool hasEnterLeave = dynamic_cast<TLabel*>(&object) != nullptr;

    if (given("onup")) object.OnMouseUp = MouseHandler(ctx, "vyhodnotOnUp");
    if (given("onmove")) object.OnMouseMove = MouseMoveHandler(ctx, "VyhodnotOnMove");
    if (given("ondown")) object.OnMouseDown = MouseHandler(ctx, "vyhodnotOnDown");
    if (given("onclick")) object.OnClick = NotifyHandler(ctx, "vyhodnotOnClick");
    if (hasEnterLeave && given("onover"))
        object.OnMouseEnter = NotifyHandler(ctx, "vyhodnotOnOver");
    if (hasEnterLeave && given("onout")) object.OnMouseLeave = NotifyHandler(ctx, "vyhodnotOnOut");

    const std::string hint = doc.GetAttr(n, "hint");
    if (!hint.empty()) {
        // The hint "staytop" is replaced by text showing the form's current StayOnTop state, in
        // code page 1250.
        object.Hint = hint == "staytop" ? StayOnTopHint(form.StayOnTop) : hint;
        object.ShowHint = true;
    }
    // The cursor value is compared in lower case, so any casing of "hand" works.
    if (LowerCase(doc.GetAttr(n, "cursor")) == "hand") object.Cursor = TCursor::crHandPoint;

    const std::string drag = LowerCase(doc.GetAttr(n, "presouvani"));
    // Dragging is assigned after the onup, onmove and ondown handlers and replaces them. It also
    // applies to every control when the form has AllDraggable set, whatever the attribute says.
    if (drag == "on" || form.AllDraggable) {
        object.OnMouseDown = MouseHandler(ctx, "presunMouseDown");
        object.OnMouseMove = MouseMoveHandler(ctx, "presunMouseMove");
        object.OnMouseUp = MouseHandler(ctx, "presunMouseUp");
    }
    // Coming last, "onspecialni1" replaces the handlers set above, including those from
    // AllDraggable.
    if (drag == "onspecialni1") {
        object.OnMouseDown = MouseHandler(ctx, "presunMouseDown1");
        object.OnMouseMove = MouseMoveHandler(ctx, "presunMouseMove1");
        object.OnMouseUp = MouseHandler(ctx, "presunMouseUp1");
    }
}
