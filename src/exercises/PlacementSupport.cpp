/*
 * Helpers shared by the placement exercises. They read attributes and integers from document
 * lines, with author-facing errors, and walk the current page's lines for tagged pictures or free
 * answer slots. Hit tests and rectangles are computed in widened arithmetic. The rest look up
 * pixel colours and draw onto or copy from pictures.
 */
#include "exercises/PlacementSupport.h"

#include "commands/HandlerTable.h"
#include "commands/PageObjects.h"
#include "document/AuthorWarnings.h"
#include "document/Taplikace.h"
#include "document/TitleNumbers.h"
#include "document/ValueSyntax.h"
#include "page/PlayerContext.h"
#include "page/ShowPage.h"
#include "shell/TForm1.h"
#include "ui/Cp1250.h"
#include "ui/Errors.h"

std::string Attr(PlayerContext& ctx, std::int32_t line, std::string_view name) {
    return ctx.Doc().GetAttr(line, name);
}

NumberList Numbers(PlayerContext& ctx, std::int32_t line, std::string_view name) {
    return NumbersWarned(ctx.Doc(), line, name, Attr(ctx, line, name));
}

// Returns the parsed integer, or throws SibrenaError quoting the text converted from CP1250; the
// line's context is added only when line is non-negative.
std::int32_t IntegerOf(PlayerContext& ctx, std::string_view text, std::int32_t line,
                       std::string_view what) {
    if (const auto value = ParseInteger(text)) return *value;
    std::string message =
        std::string(what) + " „" + Cp1250ToUtf8(text) + "“ není celé číslo (not an integer).";
    if (line >= 0) message += "\n" + LineContext(ctx.Doc(), line);
    throw SibrenaError(message);
}

std::int32_t IntegerAttr(PlayerContext& ctx, std::int32_t line, std::string_view name) {
    return IntegerOf(ctx, Attr(ctx, line, name), line, name);
}

// A line outside TagLines, or one with no tag words, is false; otherwise only the first word is
// compared.
bool HasTag(PlayerContext& ctx, std::int32_t line, std::string_view tag) {
    const Taplikace& doc = ctx.Doc();
    if (line < 0 || line >= static_cast<std::int32_t>(doc.TagLines.size())) return false;
    const TagLine& t = doc.TagLines[line];
    return !t.empty() && t[0] == tag;
}

bool ListHolds(const NumberList& list, std::int32_t value) {
    // Bounded by both count and kMaxValues, so a count larger than the storage is never read past.
    for (int k = 0; k < list.count && k < NumberList::kMaxValues; ++k) {
        if (list.values[k] == value) return true;
    }
    return false;
}

void ForEachPictureWithTag(PlayerContext& ctx, std::string_view tag,
                           const std::function<void(std::int32_t, TImage&)>& action) {
    const LineSpan page = CurrentPageLines(ctx);
    // Both ends of the page span are inclusive.
    for (std::int32_t n = page.First; n <= page.Last; ++n) {
        if (!HasTag(ctx, n, tag)) continue;
        if (TImage* picture = PictureOfLine(ctx, n)) action(n, *picture);
    }
}

std::optional<SlotHit> FreeSlotAt(PlayerContext& ctx, QPoint p) {
    const LineSpan page = CurrentPageLines(ctx);
    for (std::int32_t n = page.First; n <= page.Last; ++n) {
        const std::string name = Attr(ctx, n, "name");
        // A free slot is a line whose name starts with "odp" and whose state is 0; the first hit
        // in line order wins.
        if (!name.starts_with("odp") || StateOf(ctx, n)->Get(LineState::State) != 0) continue;
        const NumberList at = Numbers(ctx, n, "pozice");
        const NumberList size = Numbers(ctx, n, "velikost");
        // pozice gives the slot's top-left corner and velikost its width and height.
        if (!InsideArea(p, at.values[0], at.values[1], size.values[0], size.values[1])) continue;
        return SlotHit{n, QPoint(at.values[0], at.values[1])};
    }
    return std::nullopt;
}

std::int32_t SlotHit::Number(PlayerContext& ctx) const {
    // The digits after "odp": "odp12" gives 12, and a non-integer rest throws with the line's
    // context.
    return IntegerOf(ctx, Attr(ctx, Line, "name").substr(3), Line, "name");
}

QPoint CentreOf(const TControl& control) {
    // The sum is taken in Wide and then wrapped to 32 bits; Left 10 and Width 31 give 10 + 15 =
    // 25.
    return {Wrap32(Wide{control.Left} + control.Width / 2),
            Wrap32(Wide{control.Top} + control.Height / 2)};
}

// Right and bottom are x+w and y+h, each wrapped after adding in Wide.
TRect RectAt(Wide x, Wide y, Wide w, Wide h) {
    return Rect(Wrap32(x), Wrap32(y), Wrap32(x + w), Wrap32(y + h));
}

bool InsideArea(QPoint p, int x, int y, int w, int h) {
    // Both edges count: x 10 and w 5 cover 10 to 15, six pixels. Adding in Wide keeps x+w from
    // overflowing.
    return x <= p.x() && p.x() <= Wide{x} + w && y <= p.y() && p.y() <= Wide{y} + h;
}

// A null picture or a point outside the pixels gives kInvalidColor.
TColor ColourAt(const TImage* picture, int x, int y) {
    if (!picture) return kInvalidColor;
    const TPicture& pic = picture->Picture;
    // A GIF key is read on its first frame, without turning it into a bitmap.
    const QImage& pixels =
        pic.Kind() == TPictureKind::Gif && pic.Gif() && !pic.Gif()->Frames.empty()
            ? pic.Gif()->Frames.front()
            : pic.Image();
    if (!pixels.rect().contains(x, y)) return kInvalidColor;
    return FromQRgb(pixels.pixel(x, y));
}

// Two invalid colours never count as the same.
bool SameColour(TColor a, TColor b) {
    return a != kInvalidColor && a == b;
}

namespace {

// The picture as colour plus alpha: a transparent bitmap loses the pixels of its transparent
// colour, a GIF gives its first frame.
QImage WithAlpha(const TImage& picture) {
    const TPicture& pic = picture.Picture;
    QImage image = pic.Rendered(0).convertToFormat(QImage::Format_ARGB32);
    if (pic.Kind() == TPictureKind::Bitmap && picture.Transparent) {
        const QRgb key = ToQColor(picture.TransparentColor).rgb() & 0xFFFFFF;
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Compares RGB only; writing the bare key makes alpha 0 while keeping the colour.
                if ((row[x] & 0xFFFFFF) == key) row[x] = key; // alpha 0
            }
        }
    }
    return image;
}

} // namespace

// Draws a 4-pixel horizontal line across the full width at y and stores the result as a PNG in
// place of the picture. Transparent key pixels stay transparent, and an empty image leaves the
// picture unchanged.
void DrawMarkLine(TImage& picture, int y, TColor colour) {
    QImage copy = WithAlpha(picture);
    if (copy.isNull()) return;
    TCanvas canvas(&copy);
    canvas.Pen = {colour, 4, TPenMode::pmCopy};
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.MoveTo(0, y);
    canvas.LineTo(copy.width(), y);
    picture.Picture.SetPng(copy);
}

// The picture stops reacting to moves and clicks; a press is sent to the vyhodnotOnDown handler
// instead.
void LockAsAnswered(PlayerContext& ctx, TImage& picture) {
    picture.OnMouseMove.Clear();
    picture.OnClick.Clear();
    picture.OnMouseDown = MouseHandler(ctx, "vyhodnotOnDown");
}

void CopyToBackground(PlayerContext& ctx, const TImage& source, const TRect& from,
                      const TRect& to) {
    // Copies from the source's first rendered frame onto Image1's canvas, scaled from the from
    // area to the to area by CopyRect.
    const QImage pixels = source.Picture.Rendered(0);
    ctx.Form().Image1->Canvas().CopyRect(to, pixels, from);
}
