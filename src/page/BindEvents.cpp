#include "page/BindEvents.h"

#include "document/Taplikace.h"
#include "shell/TForm1.h"
#include "ui/Cp1250.h"
#include "ui/TLabel.h"

std::string StayOnTopHint(bool onTop) {
    return Utf8ToCp1250(onTop ? "Okno vždy navrchu [ano]" : "Okno vždy navrchu [ne]");
}

void BindEvents(Taplikace& doc, TControl& object, std::int32_t n) {
    TForm1& form = *Form1;
    auto given = [&](const char* name) { return !doc.GetAttr(n, name).empty(); };
    // Only text labels (and justified labels, which are labels) have enter and leave events.
    const bool hasEnterLeave = dynamic_cast<TLabel*>(&object) != nullptr;

    if (given("onup")) object.OnMouseUp = form.Mouse("vyhodnotOnUp", &TForm1::vyhodnotOnUp);
    if (given("onmove"))
        object.OnMouseMove = form.MouseMoveHandler("VyhodnotOnMove", &TForm1::VyhodnotOnMove);
    if (given("ondown")) object.OnMouseDown = form.Mouse("vyhodnotOnDown", &TForm1::vyhodnotOnDown);
    if (given("onclick")) object.OnClick = form.Notify("vyhodnotOnClick", &TForm1::vyhodnotOnClick);
    if (hasEnterLeave && given("onover"))
        object.OnMouseEnter = form.Notify("vyhodnotOnOver", &TForm1::vyhodnotOnOver);
    if (hasEnterLeave && given("onout"))
        object.OnMouseLeave = form.Notify("vyhodnotOnOut", &TForm1::vyhodnotOnOut);

    const std::string hint = doc.GetAttr(n, "hint");
    if (!hint.empty()) {
        object.Hint = hint == "staytop" ? StayOnTopHint(form.StayOnTop) : hint;
        object.ShowHint = true;
    }
    if (LowerCase(doc.GetAttr(n, "cursor")) == "hand") object.Cursor = TCursor::crHandPoint;

    const std::string drag = LowerCase(doc.GetAttr(n, "presouvani"));
    if (drag == "on" || form.AllDraggable) {
        object.OnMouseDown = form.Mouse("presunMouseDown", &TForm1::presunMouseDown);
        object.OnMouseMove = form.MouseMoveHandler("presunMouseMove", &TForm1::presunMouseMove);
        object.OnMouseUp = form.Mouse("presunMouseUp", &TForm1::presunMouseUp);
    }
    if (drag == "onspecialni1") {
        object.OnMouseDown = form.Mouse("presunMouseDown1", &TForm1::presunMouseDown1);
        object.OnMouseMove = form.MouseMoveHandler("presunMouseMove1", &TForm1::presunMouseMove1);
        object.OnMouseUp = form.Mouse("presunMouseUp1", &TForm1::presunMouseUp1);
    }
}
