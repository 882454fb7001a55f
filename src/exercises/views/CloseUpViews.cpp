/*
 * Serves three close-up commands and the magnifier's press handler for specimens. The magnifier
 * and the detail view both load a large photograph from velkeobr into the ramecek2 holder, centred
 * in a fixed photo box, and raise the mlici backdrop and then the frames above it. The magnifier
 * also shows one description picture; the detail view shows a reference picture read from a river
 * section page. The hand-over commands act only on a press: they hide the specimen, place its copy
 * and pass the press on through the form. LastPhotograph and HandOvers record the last photograph
 * loaded and the number of hand-overs for Describe.
 */
#include "exercises/views/CloseUpViews.h"

#include "commands/PageObjects.h"
#include "content/Tbuffik.h"
#include "document/Taplikace.h"
#include "document/TitleNumbers.h"
#include "exercises/views/ReferencePicture.h"
#include "page/FindObject.h"
#include "page/PlayerContext.h"
#include "shell/TForm1.h"
#include "ui/Cp1250.h"
#include "ui/TImage.h"

namespace {

// The box of the page that large photographs are centred in.
constexpr int kPhotoBoxLeft = 51;
constexpr int kPhotoBoxTop = 123;
constexpr int kPhotoBoxWidth = 732;
constexpr int kPhotoBoxHeight = 477;

// The palette copy of a specimen stands 2 pixels left of it.
constexpr int kCopyOffsetX = -2;

TImage* PictureNamedOnPage(PlayerContext& ctx, std::string_view name) {
    return PictureOfLine(ctx, FirstNamed(ctx, name));
}

// Loads a photograph into the holder, sized to it and centred in the photo box (a photograph
// larger than the box overhangs it evenly on both sides).
void ShowPhotograph(TImage& holder, Tbuffik& loader, const std::string& name) {
    loader.LoadPicture(name);
    const int w = loader.Bitmap.Width(), h = loader.Bitmap.Height();
    holder.Width = w;
    holder.Height = h;
    // A fresh picture of the photograph's size, so a larger photograph is not clipped to the
    // one shown before.
    holder.Picture.NewBitmap(w, h);
    holder.Canvas().Draw(0, 0, loader.Bitmap);
    // A photograph 800 pixels wide gets (732 - 800) / 2 + 51 = 17, overhanging the box by 34
    // pixels on each side.
    holder.Left = (kPhotoBoxWidth - w) / 2 + kPhotoBoxLeft;
    holder.Top = (kPhotoBoxHeight - h) / 2 + kPhotoBoxTop;
}

// Shows exactly one description picture: the one whose second name is "d" + id.
void ShowOnlyDescription(PlayerContext& ctx, const std::string& id) {
    const LineSpan lines = CurrentPageLines(ctx);
    for (std::int32_t line = lines.First; line <= lines.Last; ++line) {
        // Every description picture on the page is hidden first; if no line has the second name
        // "d" + id, they all stay hidden.
        if (ctx.Doc().GetAttr(line, "name1").starts_with('d'))
            SetVisible(PictureOfLine(ctx, line), false);
    }
    SetVisible(PictureOfLine(ctx, FirstWithSecondName(ctx, "d" + id)), true);
}

void Zapnipresun(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    // Any other source, such as a click, leaves the specimen as it is.
    if (run.Source != "ondown") return;
    ctx.Room<CloseUpViews>().HandOverToCopy(ctx, run.Line, CloseUpViews::CopyPlace::AtSpecimen);
}
void Zapnipresunluz(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    if (run.Source != "ondown") return;
    ctx.Room<CloseUpViews>().HandOverToCopy(ctx, run.Line,
                                            CloseUpViews::CopyPlace::CentredOnPointer);
}
void Maxd(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    ctx.Room<CloseUpViews>().ShowDetail(ctx, run.Field(1));
}

constexpr CommandRow kRows[] = {
    {53, "zapnipresun", Zapnipresun},
    {54, "zapnipresunluz", Zapnipresunluz},
    {56, "maxd", Maxd},
};

} // namespace

std::vector<std::string_view> CloseUpViews::PagesRead() {
    return SectionPages();
}

std::span<const CommandRow> CloseUpViews::CommandRows() {
    return kRows;
}

// The hand-over count survives page changes and is cleared only at start-up; the last photograph
// is cleared at every reset point.
void CloseUpViews::Reset(ResetPoint point) {
    if (point == ResetPoint::StartUp) HandOvers = 0;
    LastPhotograph.clear();
}

void CloseUpViews::Describe(PlayerContext&, QJsonObject& out) const {
    out["lastPhotograph"] = Cp1250ToQString(LastPhotograph);
    out["handOvers"] = HandOvers;
}

void CloseUpViews::ShowMagnifier(PlayerContext& ctx, std::int32_t line) {
    const std::string name1 = ctx.Doc().GetAttr(line, "name1");
    // A line without a first name has no id to look up. The id is name1 without its first
    // character, so "a12" gives "12".
    if (name1.empty()) return;
    const std::string id = name1.substr(1);
    TImage* frame = PictureNamedOnPage(ctx, "ramecek1");
    const std::int32_t holderLine = FirstNamed(ctx, "ramecek2");
    TImage* holder = PictureOfLine(ctx, holderLine);
    if (holder) {
        // The holder's second name prefixes the id: holder name2 "pr" with id "12" loads
        // buffer:velkeobr/pr12.jpg.
        LastPhotograph = "buffer:velkeobr/" + ctx.Doc().GetAttr(holderLine, "name2") + id + ".jpg";
        ShowPhotograph(*holder, ctx.Content(), LastPhotograph);
    }
    // The backdrop is raised first, so the frame and the holder raised after it lie above it.
    if (TImage* backdrop = PictureNamedOnPage(ctx, "mlici")) {
        backdrop->BringToFront();
        backdrop->Visible = true;
    }
    if (frame) frame->BringToFront();
    if (holder) holder->BringToFront();
    if (frame) frame->Visible = true;
    if (holder) holder->Visible = true;
    ShowOnlyDescription(ctx, id);
}

void CloseUpViews::HandOverToCopy(PlayerContext& ctx, std::int32_t line, CopyPlace place) {
    TImage* specimen = PictureOfLine(ctx, line);
    TImage* copy =
        PictureOfLine(ctx, FirstWithSecondName(ctx, "z" + ctx.Doc().GetAttr(line, "name1")));
    // Without a copy to take the press, the specimen stays as it is.
    if (!specimen || !copy || copy == specimen) return;
    specimen->Visible = false;
    TForm1& form = ctx.Form();
    // Shifts the press position by the specimen's left and top edges; the sums are made wide and
    // wrapped back to 32 bits.
    form.EventMouseX = Wrap32(Wide{form.EventMouseX} + specimen->Left);
    form.EventMouseY = Wrap32(Wide{form.EventMouseY} + specimen->Top);
    if (place == CopyPlace::AtSpecimen) {
        copy->Left = Wrap32(Wide{specimen->Left} + kCopyOffsetX);
        copy->Top = specimen->Top;
    } else {
        // Centres the copy on the shifted press position, using half of the copy's width and
        // height.
        copy->Left = Wrap32(Wide{form.EventMouseX} - copy->Width / 2);
        copy->Top = Wrap32(Wide{form.EventMouseY} - copy->Height / 2);
    }
    copy->Visible = true;
    // Counted only when a copy was actually shown.
    ++HandOvers;
    // Called last, once the copy is visible and placed, so that the copy can be what lies under
    // the pointer.
    form.HandOverPress();
}

void CloseUpViews::ShowDetail(PlayerContext& ctx, const std::string& item) {
    // The first two characters select the section page; an unknown code, or an item without an id
    // after the third character, shows nothing.
    const std::string_view sectionPage = SectionPage(std::string_view(item).substr(0, 2));
    if (sectionPage.empty() || item.size() < 3) return;
    Taplikace& doc = ctx.Doc();
    Tbuffik& loader = ctx.Content();

    const std::string id = item.substr(2);
    // The specimen is looked up on the section page, from its first line, by the id after the
    // two-character code.
    const std::int32_t described = FindObject(doc, NameFragment("name1", id), sectionPage, 0);
    if (described < 0) return;
    TImage* reference = PictureNamedOnPage(ctx, "ramecek3");
    // Without a ramecek3 frame the reference picture is skipped, while the photograph and the
    // other frame are still shown.
    if (reference) PutReferencePicture(*reference, loader, doc, described);

    TImage* frame = PictureNamedOnPage(ctx, "ramecek1");
    TImage* photo = PictureNamedOnPage(ctx, "ramecek2");
    if (photo) {
        // The photograph of prd12 is velkeobr/pr12.jpg: the item without its third character.
        LastPhotograph = "buffer:velkeobr/" + item.substr(0, 2) + item.substr(3) + ".jpg";
        ShowPhotograph(*photo, loader, LastPhotograph);
    }
    if (TImage* backdrop = PictureNamedOnPage(ctx, "mlici")) {
        backdrop->BringToFront();
        backdrop->Visible = true;
    }
    // All three are raised before any is shown, in this order, so the reference picture ends on
    // top.
    for (TImage* p : {frame, photo, reference})
        if (p) p->BringToFront();
    for (TImage* p : {frame, photo, reference})
        if (p) p->Visible = true;
}

TMouseEvent CloseUpViews::MagnifierPress(PlayerContext& ctx) {
    return {"OnMouseDownZastupceMaxi",
            [&ctx](TObject* sender, TMouseButton, TShiftState, int, int) {
                // The control's Tag holds the line number of the specimen, which ShowMagnifier
                // reads its names from.
                if (auto* control = dynamic_cast<TControl*>(sender))
                    ctx.Room<CloseUpViews>().ShowMagnifier(ctx, control->Tag);
            }};
}
