// The strip across the top of the window by which the borderless window is dragged.
#include "commands/HandlerTable.h"
#include "page/PlayerContext.h"
#include "page/Tstrana.h"
#include "shell/TForm1.h"
#include "ui/Cp1250.h"

namespace {
constexpr int kStripHeight = 15;
constexpr int kCloseCornerWidth = 50; // left free for a close button in the corner
} // namespace

void TForm1::AddMoveStrip(PlayerContext& ctx) {
    Tstrana& page = ctx.Page();
    const int index = page.CreateLabel();
    TLabel& strip = *page.Labels[index];
    strip.Tag = -999;
    strip.BringToFront();
    strip.Hint = Utf8ToCp1250("Můžete přesouvat toto okno");
    strip.ShowHint = true;
    strip.SetAutoSize(false);
    strip.SetBounds(0, 0, Image1->Width - kCloseCornerWidth, kStripHeight);
    strip.Enabled = true;
    strip.Cursor = TCursor::crHandPoint;
    strip.Transparent = true;
    strip.SetCaption("");
    strip.OnMouseMove = MouseMoveHandler(ctx, "formPresun");
    strip.OnMouseDown = MouseHandler(ctx, "presunMouseDown");
    strip.Visible = true;
}
