// The program as a whole: minimise, close, stay on top (with its hints), the two authoring
// switches, and the enlarged-picture viewer "zf".
#include "commands/CommandFamilies.h"
#include "commands/Deferral.h"
#include "commands/PageObjects.h"
#include "commands/RunCommand.h"
#include "content/Tbuffik.h"
#include "document/Taplikace.h"
#include "page/BindEvents.h"
#include "page/FindObject.h"
#include "shell/TForm1.h"
#include "ui/Cp1250.h"

namespace {

void Minim(CommandRun&) {
    Form().Minimize();
}

void Kk(CommandRun&) {
    Form().Close();
}

// Toggles the window between normal and always on top; the triggering object's hint says which.
void Staytop(CommandRun& run) {
    TForm1& form = Form();
    const bool onTop = !form.StayOnTop;
    form.SetStayOnTop(onTop);
    if (TControl* object = AnyObjectOfLine(run.Line)) object->Hint = StayOnTopHint(onTop);
}

void Stayontop(CommandRun& run) {
    if (!IsDeferredRun()) {
        Defer(run);
        return;
    }
    Form().SetStayOnTop(true);
}

// Once per run: clicks the page's stay-on-top switch, after the page is built.
void Stayontoponstart(CommandRun& run) {
    TForm1& form = Form();
    if (form.StayOnTopDone == 1) return;
    if (!IsDeferredRun()) {
        Defer(run);
        return;
    }
    form.StayOnTopDone = 1;
    const std::int32_t line = FindObject(Doc(), "onclick=\"staytop\"", "", Doc().CurrentPage);
    if (line >= 0) RunCommand("onclick", line);
}

void Zobrazujsouradnice(CommandRun&) {
    Form().ShowCoordinates = 1;
}

void Presunujobjekty(CommandRun&) {
    Form().AllDraggable = 1;
}

// Shows a picture centred over the whole window; a click on it or around it closes the view.
void Zf(CommandRun& run) {
    const std::string& name = run.Field(1);
    if (name.empty()) return;
    TForm1& form = Form();
    Tbuffik& loader = *form.Buffik;
    loader.LoadPicture(name);

    form.Image2.reset();
    form.Image2 = std::make_unique<TImage>();
    TImage& picture = *form.Image2;
    picture.Name = "Image2";
    // No hint of its own: hints follow the panel's switch, and the panel's hint ("click to
    // close") is the one shown over the picture.
    picture.ShowHint = form.Panel1->ShowHint;
    picture.SetParent(form.Panel1.get());
    picture.OnClick = form.Notify("Image2Click", &TForm1::Image2Click);
    form.Panel1->OnClick = form.Notify("Image2Click", &TForm1::Image2Click);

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
    {36, "zf", Zf},
};

} // namespace

std::span<const CommandRow> WindowCommandRows() {
    return kRows;
}
