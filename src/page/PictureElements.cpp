// The page background and the picture elements: plain pictures (with their twins, background
// cut-outs, shifts, centring, frames and transparency), and the picture helpers the exercises'
// picture elements share.
#include "page/PictureElements.h"

#include "content/PngRect.h"
#include "content/Tbuffik.h"
#include "document/Taplikace.h"
#include "document/TitleNumbers.h"
#include "document/ValueSyntax.h"
#include "page/BindEvents.h"
#include "page/DrawFrame.h"
#include "page/ElementBuilders.h"
#include "page/FindObject.h"
#include "page/PlayerContext.h"
#include "page/Tstrana.h"
#include "shell/TForm1.h"
#include "ui/ImageRect.h"
#include "ui/PictureLimit.h"

#include <optional>

namespace {

// Where the twin of a picture stands relative to its original, and how much wider it is.
constexpr int kTwinOffsetX = 810;
constexpr int kTwinOffsetY = 43;
constexpr int kTwinWidthIncrease = 3;
// The background area that covers the place a "stredni" element was cut out of.
constexpr int kPatchSourceX = 294;
constexpr int kPatchSourceY = 99;

// Draws a bitmap on the element's new white bitmap. An unshifted bitmap of the element's size
// covers it exactly, so the element shares the decoded pixels instead of copying them.
void DrawOnNewBitmap(TImage& image, int dx, int dy, const TPicture& bitmap) {
    if (dx == 0 && dy == 0 && image.Picture.Empty() && bitmap.Kind() == TPictureKind::Bitmap &&
        image.Width == bitmap.Width() && image.Height == bitmap.Height()) {
        image.Picture = bitmap;
        return;
    }
    image.Canvas().Draw(dx, dy, bitmap);
}

void Centre(TImage& image, const NumberList& box) {
    image.Left = Wrap32((Wide{box.values[0]} - image.Width) / 2 + image.Left);
    image.Top = Wrap32((Wide{box.values[1]} - image.Height) / 2 + image.Top);
}

} // namespace

bool IsPng(const BuildLine& line) {
    return line.Given("png") || line.Attr("src").find(".png") != std::string::npos;
}

void AssignPng(TImage& image, const Tbuffik& loader, const std::optional<QPoint>& shift) {
    if (!shift) {
        image.Picture = loader.Png;
        return;
    }
    TPicture cut;
    NewBlankPng(cut, image.Width, image.Height);
    CopyPngRect(loader.Png, cut, shift->x(), shift->y(), image.Width, image.Height);
    image.Picture = cut;
}

void MakeTransparent(TImage& image) {
    if (image.Picture.Kind() != TPictureKind::Bitmap) return;
    image.Transparent = true;
    image.TransparentColor = image.Canvas().Pixel(0, 0);
}

TImage& NewPictureOfLine(BuildLine& line) {
    const int index = line.Page().CreateImage();
    TImage& image = *line.Page().Images[index];
    line.State().Set(LineState::ObjectIndex, index);
    line.State().Set(LineState::Kind, LineState::KindPicture);
    image.Tag = line.n;
    return image;
}

QPoint ShiftOf(const NumberList& s) {
    return QPoint(s.values[0], s.values[1]);
}

void BuildBackground(BuildLine& line) {
    if (!line.Given("src")) return;
    Tbuffik& loader = line.Loader();
    loader.LoadPicture(line.Attr("src"));
    TImage& background = *line.Form().Image1;
    // An opaque picture that covers the whole background replaces it: the same pixels as drawing
    // it over the old one, without painting 1024 x 768 pixels. The decoded picture is shared
    // until something draws on the background.
    const QImage image = loader.Bitmap.Rendered(0);
    const QSize size(background.Width, background.Height);
    if (!image.hasAlphaChannel() && image.width() >= size.width() &&
        image.height() >= size.height() && !size.isEmpty()) {
        background.Picture.SetBitmap(image.size() == size ? image
                                                          : CopyImageRect(image, QRect({}, size)));
        return;
    }
    background.Canvas().Draw(0, 0, loader.Bitmap);
}

void BuildPicture(BuildLine& line) {
    Taplikace& doc = line.doc;
    Tbuffik& loader = line.Loader();
    TForm1& form = line.Form();

    std::int32_t twin = -1;
    if (line.Attr("name2") == "autovelikost") {
        twin =
            FindObject(doc, NameFragment("name1", "z" + line.Attr("name1")), "", doc.CurrentPage);
    }
    auto twinAttr = [&](std::string_view name) { return doc.GetAttr(twin, name); };

    loader.LoadPicture(line.Attr("src"));

    if (line.Attr("upravspravne") == "1") {
        const NumberList s = line.Numbers("spravne");
        const NumberList v = line.Numbers("velikost");
        line.SetAttr("pozice", std::to_string(Wrap32(Wide{s.values[0]} - v.values[0] / 2)) + "," +
                                   std::to_string(Wrap32(Wide{s.values[1]} - v.values[1] / 2)));
    }

    if (line.Given("stredni")) {
        const NumberList p = line.Numbers("pozice");
        const NumberList v = line.Numbers("velikost");
        const int w = v.values[0], h = v.values[1];
        TCanvas& background = form.Image1->Canvas();
        const QImage& pixels = *background.Target();
        RequirePictureSize(w, h);
        loader.Bitmap.NewBitmap(w, h);
        TCanvas piece(&loader.Bitmap.Image());
        piece.CopyRect(Rect(0, 0, w, h), pixels,
                       Rect(p.values[0], p.values[1], p.values[0] + w, p.values[1] + h));
        // Only the patch is copied aside: source and destination are the same picture.
        const QRect source = QRect(kPatchSourceX, kPatchSourceY, w, h).intersected(pixels.rect());
        const QImage patch = CopyImageRect(pixels, source);
        const int x = p.values[0] + source.x() - kPatchSourceX;
        const int y = p.values[1] + source.y() - kPatchSourceY;
        background.CopyRect(Rect(x, y, x + source.width(), y + source.height()), patch,
                            Rect(0, 0, source.width(), source.height()));
    }

    TImage& image = NewPictureOfLine(line);

    NumberList p = line.Numbers("pozice");
    if (twin >= 0) {
        p = doc.ParseNumbers(twinAttr("pozice"));
        p.values[0] = Wrap32(Wide{p.values[0]} + kTwinOffsetX);
        p.values[1] = Wrap32(Wide{p.values[1]} + kTwinOffsetY);
    }
    image.Left = p.values[0];
    image.Top = p.values[1];

    image.Width = loader.Bitmap.Width();
    image.Height = loader.Bitmap.Height();
    const bool twinSize = twin >= 0 && !twinAttr("velikost").empty();
    if (twinSize || line.Given("velikost")) {
        NumberList v = line.Numbers("velikost");
        if (twinSize) {
            v = doc.ParseNumbers(twinAttr("velikost"));
            v.values[0] = Wrap32(Wide{v.values[0]} + kTwinWidthIncrease);
        }
        image.Width = v.values[0];
        image.Height = v.values[1];
    }

    if (line.Given("centrovat")) Centre(image, line.Numbers("centrovat"));

    const bool twinShift = twin >= 0 && !twinAttr("posun").empty();
    std::optional<QPoint> shift;
    if (twinShift || line.Given("posun"))
        shift = ShiftOf(twinShift ? doc.ParseNumbers(twinAttr("posun")) : line.Numbers("posun"));

    if (line.Given("gif")) {
        image.Picture = loader.Gif;
        image.Transparent = true;
    } else if (IsPng(line)) {
        AssignPng(image, loader, shift);
    } else {
        // The bitmap is drawn moved back by the shift.
        DrawOnNewBitmap(image, shift ? Wrap32(-Wide{shift->x()}) : 0,
                        shift ? Wrap32(-Wide{shift->y()}) : 0, loader.Bitmap);
    }

    image.BringToFront();
    BindEvents(line.ctx, image, line.n);
    image.SetParent(&line.parent);

    if (line.Given("center")) Centre(image, line.Numbers("center"));
    if (line.Given("ramecek")) DrawFrame(image, line.Attr("ramecek"));
    if (line.Given("transparent")) MakeTransparent(image);
    MoveIntoNamedPanel(line, image);
    if (line.attrs[0] == "<zastupcepresun") line.State().Set(LineState::State, 0);
    if (VisibleUnlessNo(line)) image.Visible = true;
    ApplyPromena(line);
    image.BringToFront();
}
