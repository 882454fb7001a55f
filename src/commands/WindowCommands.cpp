// The program as a whole: minimise, close, stay on top (with its hints), the two authoring
// switches, and the enlarged-picture viewer "zf"; with the handlers of the window itself (moving
// it by its strip, closing the viewer).
#include "commands/CommandFamilies.h"
#include "commands/Deferral.h"
#include "commands/HandlerTable.h"
#include "commands/PageObjects.h"
#include "commands/RunCommand.h"
#include "content/Tbuffik.h"
#include "document/Taplikace.h"
#include "page/BindEvents.h"
#include "page/FindObject.h"
#include "page/PlayerContext.h"
#include "shell/TForm1.h"
#include "ui/Cp1250.h"
#include "ui/Dialogs.h"

namespace {

void Minim(CommandRun& run) {
    run.Ctx.Form().Minimize();
}

void Kk(CommandRun& run) {
    run.Ctx.Form().Close();
}

// Toggles the window between normal and always on top; the triggering object's hint says which.
void Staytop(CommandRun& run) {
    TForm1& form = run.Ctx.Form();
    const bool onTop = !form.StayOnTop;
    form.SetStayOnTop(onTop);
    if (TControl* object = AnyObjectOfLine(run.Ctx, run.Line)) object->Hint = StayOnTopHint(onTop);
}

void Stayontop(CommandRun& run) {
    if (!IsDeferredRun()) {
        Defer(run);
        return;
    }
    run.Ctx.Form().SetStayOnTop(true);
}

// Once per run: clicks the page's stay-on-top switch, after the page is built.
void Stayontoponstart(CommandRun& run) {
    TForm1& form = run.Ctx.Form();
    if (form.StayOnTopDone == 1) return;
    if (!IsDeferredRun()) {
        Defer(run);
        return;
    }
    form.StayOnTopDone = 1;
    const std::int32_t line =
        FindObject(run.Ctx.Doc(), "onclick=\"staytop\"", "", run.Ctx.Doc().CurrentPage);
    if (line >= 0) RunCommand(run.Ctx, "onclick", line);
}

void Zobrazujsouradnice(CommandRun& run) {
    run.Ctx.Form().ShowCoordinates = 1;
}

void Presunujobjekty(CommandRun& run) {
    run.Ctx.Form().AllDraggable = 1;
}

// Shows a picture centred over the whole window; a click on it or around it closes the view.
void Zf(CommandRun& run) {
    const std::string& name = run.Field(1);
    if (name.empty()) return;
    TForm1& form = run.Ctx.Form();
    Tbuffik& loader = run.Ctx.Content();
    loader.LoadPicture(name);

    form.Image2.reset();
    form.Image2 = std::make_unique<TImage>();
    TImage& picture = *form.Image2;
    picture.Name = "Image2";
    // No hint of its own: hints follow the panel's switch, and the panel's hint ("click to
    // close") is the one shown over the picture.
    picture.ShowHint = form.Panel1->ShowHint;
    picture.SetParent(form.Panel1.get());
    picture.OnClick = NotifyHandler(run.Ctx, "Image2Click");
    form.Panel1->OnClick = NotifyHandler(run.Ctx, "Image2Click");

    form.Panel1->SetBounds(0, 0, form.Width, form.Height);
    const TPicture& bitmap = loader.Bitmap;
    picture.Width = bitmap.Width();
    picture.Height = bitmap.Height();
    picture.Picture.NewBitmap(bitmap.Width(), bitmap.Height());
    picture.Canvas().Draw(0, 0, bitmap);
    // The loader's bitmap of a PNG is blank; the picture itself goes over it.
    if (LowerCase(name).find(".png") != std::string::npos) picture.Canvas().Draw(0, 0, loader.Png);
    picture.Left = (form.Width - picture.Width) / 2;
    picture.Top = (form.Height - picture.Height) / 2;
    picture.Cursor = TCursor::crHandPoint;
    form.Panel1->BringToFront();
    form.Panel1->Visible = true;
}

constexpr CommandRow kRows[] = {
    {26, "minim", Minim},
    {27, "kk", Kk},
    {28, "staytop", Staytop},
    {32, "stayontop", Stayontop},
    {33, "stayontoponstart", Stayontoponstart},
    {34, "zobrazujsouradnice", Zobrazujsouradnice},
    {35, "presunujobjekty", Presunujobjekty},
    {36, "zf", Zf, ArgumentKind::Picture},
};

// Set while the window system moves the window for the press that started it (one window).
bool systemMoveStarted = false;

// The strip at the top of the page moves the window while the left button is held.
void formPresun(PlayerContext& ctx, TObject*, TShiftState shift, int x, int y) {
    TForm1& form = ctx.Form();
    if (!shift.Left) {
        systemMoveStarted = false;
        return;
    }
    WindowHost* host = CurrentWindowHost();
    if (host && !host->CanMoveWindow()) {
        // The window system moves the window itself, once per press.
        if (!systemMoveStarted) host->StartSystemMove();
        systemMoveStarted = true;
        return;
    }
    form.Left += x - form.DownX;
    form.Top += y - form.DownY;
    form.ApplyWindowPosition();
}

// A click on the enlarged picture or around it closes the view.
void Image2Click(PlayerContext& ctx, TObject*) {
    ctx.Form().Panel1->Visible = false;
}

// The coordinates readout does nothing when clicked.
void Label1Click(PlayerContext&, TObject*) {}

constexpr HandlerRow kHandlerRows[] = {
    {.Name = "formPresun", .MouseMove = formPresun},
    {.Name = "Image2Click", .Notify = Image2Click},
    {.Name = "Label1Click", .Notify = Label1Click},
};

} // namespace

std::span<const CommandRow> WindowCommandRows() {
    return kRows;
}

std::span<const HandlerRow> WindowHandlerRows() {
    return kHandlerRows;
}
