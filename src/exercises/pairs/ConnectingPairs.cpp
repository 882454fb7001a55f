#include "exercises/pairs/ConnectingPairs.h"

#include "content/QuotedName.h"
#include "content/Tbuffik.h"
#include "document/Taplikace.h"
#include "exercises/pairs/ConnectionVerdict.h"
#include "page/FindObject.h"
#include "page/PlayerContext.h"
#include "page/Tstrana.h"
#include "shell/TForm1.h"
#include "ui/Errors.h"

#include <QJsonArray>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kArrowPenWidth = 3;
// Lines are cut to this margin around the surface picture, so an anchor far outside it costs no
// more than one that is near; inside the margin the line is drawn exactly as given.
constexpr int kDrawMargin = 4096;

// The picture a definition line built on the current page, or nullptr.
TImage* BuiltPicture(const PlayerContext& ctx, std::int32_t line) {
    const Taplikace& doc = ctx.Doc();
    if (line < 0 || line >= static_cast<std::int32_t>(doc.LineStates.size())) return nullptr;
    TImage* image = ctx.Page().Image(doc.LineStates[line].Get(LineState::ObjectIndex));
    return image && image->Tag == line ? image : nullptr;
}

std::int32_t LineNamed(const Taplikace& doc, std::string_view name) {
    return FindObject(doc, NameFragment("name", name), "", doc.CurrentPage);
}

const char* KindWord(TPictureKind kind) {
    switch (kind) {
    case TPictureKind::Png:
        return "PNG";
    case TPictureKind::Gif:
        return "GIF";
    default:
        return "prázdný";
    }
}

// Surface, canvas and overlays are drawn into and copied pixel for pixel: they must be bitmaps.
void RequireBitmap(const TImage& picture, const Taplikace& doc, std::int32_t line,
                   std::string_view name, std::string_view role) {
    if (picture.Picture.Kind() == TPictureKind::Bitmap) return;
    throw SibrenaError("Hra na spojování: " + std::string(role) + " " + QuotedName(name) + " (" +
                       doc.FilePlace(line) + ", soubor " + QuotedName(doc.GetAttr(line, "src")) +
                       ") musí být bitmapa (BMP nebo JPEG), ne " +
                       KindWord(picture.Picture.Kind()) + ".");
}

// The line of the bitmap picture named by an attribute of the <spojovani line.
std::int32_t NamedBitmapLine(const BuildLine& line, std::string_view attribute,
                             std::string_view role) {
    const std::string name = line.Attr(attribute);
    if (name.empty())
        throw SibrenaError("Hra na spojování: chybí atribut " + std::string(attribute) + " (" +
                           std::string(role) + ").");
    const std::int32_t found = LineNamed(line.doc, name);
    const TImage* picture = BuiltPicture(line.ctx, found);
    if (!picture)
        throw SibrenaError("Hra na spojování: " + std::string(role) + " " + QuotedName(name) +
                           " (" + std::string(attribute) +
                           ") musí být obrázek stránky definovaný před řádkem <spojovani.");
    RequireBitmap(*picture, line.doc, found, name, role);
    return found;
}

// Draws the overlay of the connection from item `from` to item `to` onto the canvas, as the
// overlay shows itself (a transparent one leaves its key colour out). A missing overlay is
// skipped.
void DrawOverlay(const PlayerContext& ctx, TImage& canvas, std::int32_t from, std::int32_t to) {
    const Taplikace& doc = ctx.Doc();
    const std::string name = "prop" + std::to_string(from) + std::to_string(to);
    const std::int32_t line = LineNamed(doc, name);
    TImage* overlay = BuiltPicture(ctx, line);
    if (!overlay) return;
    RequireBitmap(*overlay, doc, line, name, "překryv");
    QPainter painter(canvas.Canvas().Target());
    overlay->Paint(painter);
}

// Clips the segment a-b to the box (Liang-Barsky); false when nothing of it lies inside. An end
// inside the box is kept exactly.
bool ClipSegment(ArrowPoint& a, ArrowPoint& b, const QRect& box) {
    const double x0 = static_cast<double>(a.X), y0 = static_cast<double>(a.Y);
    const double dx = static_cast<double>(b.X - a.X), dy = static_cast<double>(b.Y - a.Y);
    double t0 = 0, t1 = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {x0 - box.left(), box.right() - x0, y0 - box.top(), box.bottom() - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const ArrowPoint start = a;
    if (t0 > 0)
        a = {static_cast<std::int64_t>(std::lround(x0 + t0 * dx)),
             static_cast<std::int64_t>(std::lround(y0 + t0 * dy))};
    if (t1 < 1)
        b = {static_cast<std::int64_t>(std::lround(start.X + t1 * dx)),
             static_cast<std::int64_t>(std::lround(start.Y + t1 * dy))};
    return true;
}

// A line from a to b with the canvas's pen (its end point not painted).
void DrawSegment(TCanvas& canvas, ArrowPoint a, ArrowPoint b, const QRect& box) {
    if (!ClipSegment(a, b, box)) return;
    canvas.MoveTo(static_cast<int>(a.X), static_cast<int>(a.Y));
    canvas.LineTo(static_cast<int>(b.X), static_cast<int>(b.Y));
}

// Copies a rectangle of the canvas onto the same place of the surface.
void CopyCanvasArea(TImage& surface, const TImage& canvas, const QRect& area) {
    if (&surface == &canvas || area.isEmpty()) return;
    const TRect r = Rect(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    surface.Canvas().CopyRect(r, canvas.Picture.Image(), r);
}

// The surface's cursor (the hand over an item) and its hint.
void SetPointerState(TImage& surface, bool overItem, const std::string& hint, bool showHint) {
    surface.Cursor = overItem ? TCursor::crHandPoint : TCursor::crDefault;
    surface.Hint = hint;
    surface.ShowHint = showHint;
}

void BuildConnectingPairs(BuildLine& line) {
    line.ctx.Room<ConnectingPairs>().Build(line);
}

void Spravnepropojeni(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    ctx.Room<ConnectingPairs>().ShowAllConnections(ctx);
}

constexpr CommandRow kCommandRows[] = {
    {19, "spravnepropojeni", Spravnepropojeni},
};

constexpr DataFileReader kConnectionReader = {ReadWithoutPhotos<ParseConnectionFile>};
// The two pictures the connections are drawn between are looked up while the line is built.
constexpr AttributeRule kConnectingOwn[] = {{"src", ValueKind::DataFile, {}, &kConnectionReader},
                                            {"namearea1", ValueKind::PictureName},
                                            {"namearea0", ValueKind::PictureName}};

constexpr ElementRow kElementRows[] = {
    {"<spojovani", BuildConnectingPairs, {}, kConnectingOwn},
};

} // namespace

std::span<const CommandRow> ConnectingPairs::CommandRows() {
    return kCommandRows;
}

std::span<const ElementRow> ConnectingPairs::ElementRows() {
    return kElementRows;
}

void ConnectingPairs::Reset(ResetPoint point) {
    // The items stay until the next <spojovani is built; a drag never outlives its page.
    ConnectSelected = 0;
    surfaceShowsCanvas_ = false;
    arrowArea_ = QRect();
    repainted_ = QRect();
    if (point == ResetPoint::PageSwitch) return;
    ConnectItems.clear();
    surfaceLine_ = canvasLine_ = -1;
    fileName_.clear();
}

void ConnectingPairs::Describe(PlayerContext&, QJsonObject& out) const {
    out["file"] = QString::fromStdString(Cp1250ToUtf8(fileName_));
    QJsonArray items;
    for (const ConnectItem& item : ConnectItems) {
        QJsonArray links;
        for (std::int32_t link : item.Links)
            links.append(link);
        items.append(QJsonObject{{"name", QString::fromStdString(Cp1250ToUtf8(item.Name))},
                                 {"x", item.X},
                                 {"y", item.Y},
                                 {"links", links}});
    }
    out["items"] = items;
    out["selected"] = ConnectSelected;
    out["surfaceLine"] = surfaceLine_;
    out["canvasLine"] = canvasLine_;
    out["repainted"] = QJsonObject{{"left", repainted_.left()},
                                   {"top", repainted_.top()},
                                   {"width", repainted_.width()},
                                   {"height", repainted_.height()}};
}

void ConnectingPairs::Build(BuildLine& line) {
    Reset(ResetPoint::StartUp);
    const std::string file = line.Attr("src");
    Tbuffik& loader = line.Loader();
    loader.LoadContent(file);
    std::vector<ConnectItem> items = ParseConnectionFile(loader.Content.View(), file);
    const std::int32_t surfaceLine = NamedBitmapLine(line, "namearea1", "plocha");
    const std::int32_t canvasLine = NamedBitmapLine(line, "namearea0", "plátno");

    ConnectItems = std::move(items);
    fileName_ = file;
    surfaceLine_ = surfaceLine;
    canvasLine_ = canvasLine;
    PlayerContext& ctx = line.ctx;
    TImage& surface = *BuiltPicture(ctx, surfaceLine);
    // The surface's handlers, under the names the dump shows.
    surface.OnMouseDown = {"spojovanidown",
                           [&ctx](TObject*, TMouseButton, TShiftState, int x, int y) {
                               ctx.Room<ConnectingPairs>().Press(ctx, x, y);
                           }};
    surface.OnMouseMove = {"spojovanimove", [&ctx](TObject*, TShiftState shift, int x, int y) {
                               ctx.Room<ConnectingPairs>().Move(ctx, shift, x, y);
                           }};
    surface.OnMouseUp = {"spojovaniup", [&ctx](TObject*, TMouseButton, TShiftState, int x, int y) {
                             ctx.Room<ConnectingPairs>().Release(ctx, x, y);
                         }};
}

TImage* ConnectingPairs::Surface(const PlayerContext& ctx) const {
    return BuiltPicture(ctx, surfaceLine_);
}

TImage* ConnectingPairs::Canvas(const PlayerContext& ctx) const {
    return BuiltPicture(ctx, canvasLine_);
}

void ConnectingPairs::Press(PlayerContext& ctx, int x, int y) {
    const std::int32_t hit = HitConnectItem(ConnectItems, x, y);
    if (TImage* surface = Surface(ctx)) SetPointerState(*surface, hit > 0, "", false);
    ConnectSelected = hit;
    TForm1& form = ctx.Form();
    form.DownX = x;
    form.DownY = y;
}

void ConnectingPairs::Move(PlayerContext& ctx, TShiftState shift, int x, int y) {
    TImage* surface = Surface(ctx);
    if (shift.Left) {
        const TImage* canvas = Canvas(ctx);
        if (ConnectSelected > 0 && surface && canvas) DrawArrow(*surface, *canvas, x, y);
        return;
    }
    if (!surface) return;
    const std::int32_t hit = HitConnectItem(ConnectItems, x, y);
    if (hit > 0)
        SetPointerState(*surface, true, ConnectItems[hit - 1].Name, true);
    else
        SetPointerState(*surface, false, "", false);
}

void ConnectingPairs::Release(PlayerContext& ctx, int x, int y) {
    const std::int32_t from = ConnectSelected;
    if (from == 0) return;
    ConnectSelected = 0;
    const std::int32_t to = HitConnectItem(ConnectItems, x, y);
    TImage* surface = Surface(ctx);
    if (surface) SetPointerState(*surface, to > 0, "", false);
    TImage* canvas = Canvas(ctx);
    if (!canvas) return;
    if (IsRightConnection(ConnectItems, from, to)) DrawOverlay(ctx, *canvas, from, to);
    if (surface) ShowCanvas(*surface, *canvas);
}

void ConnectingPairs::ShowAllConnections(PlayerContext& ctx) {
    TImage* canvas = Canvas(ctx);
    if (!canvas) return;
    for (const auto& [from, to] : RightConnections(ConnectItems))
        DrawOverlay(ctx, *canvas, from, to);
    surfaceShowsCanvas_ = false;
    // Shown at once, unless a drag is under way (its next move shows it): a solution that waits
    // for the learner to press the picture looks like a command that did nothing.
    TImage* surface = Surface(ctx);
    if (surface && ConnectSelected == 0) ShowCanvas(*surface, *canvas);
}

void ConnectingPairs::DrawArrow(TImage& surface, const TImage& canvas, int x, int y) {
    if (ConnectSelected > static_cast<std::int32_t>(ConnectItems.size())) return;
    const ConnectItem& from = ConnectItems[ConnectSelected - 1];
    const QRect pixels = surface.Picture.Image().rect();
    // Erase the previous arrow: only its area differs from the canvas.
    const QRect restored = surfaceShowsCanvas_ ? arrowArea_ : pixels;
    CopyCanvasArea(surface, canvas, restored);
    surfaceShowsCanvas_ = true;

    TCanvas& pen = surface.Canvas();
    pen.Pen.Color = clBlack;
    pen.Pen.Mode = TPenMode::pmCopy;
    pen.Pen.Width = kArrowPenWidth;
    const Arrow arrow = ComputeArrow(from.X, from.Y, x, y);
    const QRect box = pixels.adjusted(-kDrawMargin, -kDrawMargin, kDrawMargin, kDrawMargin);
    DrawSegment(pen, arrow.Start, arrow.Tip, box);
    DrawSegment(pen, arrow.Tip, arrow.BarbPlus, box);
    DrawSegment(pen, arrow.Tip, arrow.BarbMinus, box);
    arrowArea_ = ArrowBounds(arrow, kArrowPenWidth, pixels);
    Invalidate(surface, restored.united(arrowArea_));
}

void ConnectingPairs::ShowCanvas(TImage& surface, const TImage& canvas) {
    const QRect pixels = surface.Picture.Image().rect();
    CopyCanvasArea(surface, canvas, canvas.Picture.Image().rect().intersected(pixels));
    surfaceShowsCanvas_ = true;
    arrowArea_ = QRect();
    Invalidate(surface, pixels);
}

void ConnectingPairs::Invalidate(TImage& surface, const QRect& area) {
    // The one place that asks for a repaint while the learner draws: only the arrow's old and
    // new area of the surface changed.
    surface.InvalidatePart(area);
    repainted_ = area.intersected(surface.ClientRect()).translated(surface.ClientOrigin());
}
