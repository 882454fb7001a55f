// The forest storeys' page elements: the colour key of a one-view page and the specimens dragged
// onto the forest.
#include "exercises/forest/StoreyElements.h"

#include "content/Tbuffik.h"
#include "document/Taplikace.h"
#include "document/TitleNumbers.h"
#include "document/ValueSyntax.h"
#include "page/BindEvents.h"
#include "page/ElementAttributes.h"
#include "page/FindObject.h"
#include "page/PictureElements.h"
#include "ui/TImage.h"

#include <optional>

namespace {

// Specimen margins: 3 pixels left, 15 right (where the magnifier icon goes later).
constexpr int kSpecimenLeftMargin = 3;
// The two margins together, 3 + 15, added to the specimen's width.
constexpr int kSpecimenWidthIncrease = 18;

} // namespace

void BuildStoreyKey(BuildLine& line) {
    Tbuffik& loader = line.Loader();
    // The picture is loaded first so that its bitmap size gives the key's bounds.
    loader.LoadPicture(line.Attr("src"));
    TImage& image = NewPictureOfLine(line);
    const NumberList p = line.Numbers("pozice");
    line.State().Set(2, p.values[0]);
    line.State().Set(3, p.values[1]);
    image.SetBounds(p.values[0], p.values[1], loader.Bitmap.Width(), loader.Bitmap.Height());
    image.Canvas().Draw(0, 0, loader.Bitmap);
    image.SetParent(&line.parent);
}

void BuildStoreySpecimen(BuildLine& line) {
    Taplikace& doc = line.doc;
    Tbuffik& loader = line.Loader();

    // The loader is reused for the arrow below, so the specimen's bitmap must be drawn before that
    // reload.
    loader.LoadPicture(line.Attr("src"));
    TImage& image = NewPictureOfLine(line);
    line.State().Set(LineState::State, RequiredInteger(line.Attr("druh")));
    line.State().Set(LineState::Layer, RequiredInteger(line.Attr("vrstva")));

    // Positions count from the page's first colour key; a page without one counts from 0,0.
    const NumberList p = line.Numbers("pozice");
    // A negative result means the current page has no key.
    const std::int32_t key = FindObject(doc, "<lesnipatra", "", doc.CurrentPage);
    const int keyX = key >= 0 ? doc.LineStates[key].Get(2) : 0;
    const int keyY = key >= 0 ? doc.LineStates[key].Get(3) : 0;
    // The bitmap is drawn 3 pixels in from the picture's left edge, so subtracting the margin puts
    // the drawing at `pozice`: key at (100, 50) and pozice (20, 30) give Left 117, Top 80.
    image.Left = Wrap32(Wide{keyX} + p.values[0] - kSpecimenLeftMargin);
    image.Top = Wrap32(Wide{keyY} + p.values[1]);

    const bool sized = line.Given("velikost");
    const NumberList v = line.Numbers("velikost");
    // Only the width gets the margins: a 60-pixel bitmap gives a width of 78, and velikost
    // replaces the bitmap's size.
    image.Width =
        Wrap32(Wide{sized ? v.values[0] : loader.Bitmap.Width()} + kSpecimenWidthIncrease);
    image.Height = sized ? v.values[1] : loader.Bitmap.Height();

    std::optional<QPoint> shift;
    if (line.Given("posun")) shift = ShiftOf(line.Numbers("posun"));

    if (IsPng(line)) {
        // A sized PNG specimen takes velikost exactly, without the margins; an unsized one keeps
        // the widened width.
        if (sized) {
            image.Width = v.values[0];
            image.Height = v.values[1];
        }
        AssignPng(image, loader, shift);
    } else {
        // Without posun the bitmap lands at (3, 0); with it, the bitmap is drawn shifted back by
        // posun.
        const Wide dx = shift ? -Wide{shift->x()} : 0, dy = shift ? -Wide{shift->y()} : 0;
        image.Canvas().Draw(Wrap32(dx + kSpecimenLeftMargin), Wrap32(dy), loader.Bitmap);
    }

    if (line.Given("sipka")) {
        // The arrow is drawn over the specimen at its top-left corner.
        loader.LoadPicture(PictureOfNumber(kArrowPicture, line.Attr("sipka")));
        image.Canvas().Draw(0, 0, loader.Bitmap);
    }
    if (line.Given("transparent")) MakeTransparent(image);

    image.BringToFront();
    image.Cursor = TCursor::crHandPoint;
    BindEvents(line.ctx, image, line.n);
    image.SetParent(&line.parent);
    if (VisibleUnlessNo(line)) image.Visible = true;
}
