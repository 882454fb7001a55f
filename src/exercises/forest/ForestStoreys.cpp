#include "exercises/forest/ForestStoreys.h"

#include "commands/HandlerTable.h"
#include "commands/PageObjects.h"
#include "content/Tbuffik.h"
#include "document/Taplikace.h"
#include "document/TitleNumbers.h"
#include "exercises/animation/ReturnAnimation.h"
#include "exercises/forest/StoreyElements.h"
#include "exercises/forest/StoreyVerdict.h"
#include "exercises/views/CloseUpViews.h"
#include "page/PlayerContext.h"
#include "shell/TForm1.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"

#include <optional>

namespace {

// The green of a right answer, red 0, green 255, blue 30.
constexpr TColor kRightGreen = RGBColor(0, 255, 30);
constexpr TColor kWrongRed = clRed;
constexpr int kMarkPenWidth = 4;
constexpr int kFramePenWidth = 2;
// The frame of the two-view marks leaves the left 10 pixels of the specimen out.
constexpr int kFrameLeft = 10;
// The magnifier icon goes into the right margin the page builder left on every specimen.
constexpr const char* kMagnifierIcon = "buffer:bitm/ikonkaurc.gif";
constexpr int kIconFromRight = 17;
constexpr int kIconTop = 2;

// A specimen line of the page with what is in force above it.
struct Specimen {
    std::int32_t line = -1;
    TImage* picture = nullptr;
    std::int32_t imageIndex = 0;
    std::optional<QPoint> origin; // the forest picture's corner, when there is one above
    const TImage* key = nullptr;  // the one-view key above, when there is one
    QPoint reference;             // `spravne`, in key coordinates
};

// Calls act for every specimen of the current page that has a picture, in line order.
template <class Act> void ForEachSpecimen(PlayerContext& ctx, Act act) {
    std::optional<QPoint> origin;
    const TImage* key = nullptr;
    const LineSpan lines = CurrentPageLines(ctx);
    for (std::int32_t line = lines.First; line <= lines.Last; ++line) {
        const TagLine& tagLine = ctx.Doc().TagLines[line];
        const std::string_view tag = tagLine.empty() ? std::string_view() : tagLine[0];
        if (tag == "<patropicture") {
            const TImage* forest = PictureOfLine(ctx, line);
            origin =
                forest ? std::optional<QPoint>(QPoint(forest->Left, forest->Top)) : std::nullopt;
        } else if (tag == "<lesnipatra") {
            key = PictureOfLine(ctx, line);
        } else if (tag == "<zastupcepatra") {
            Specimen s;
            s.line = line;
            s.picture = PictureOfLine(ctx, line);
            if (!s.picture) continue;
            s.imageIndex = StateOf(ctx, line)->Get(LineState::ObjectIndex);
            s.origin = origin;
            s.key = key;
            const NumberList r = ctx.Doc().ParseNumbers(ctx.Doc().GetAttr(line, "spravne"));
            s.reference = QPoint(r.values[0], r.values[1]);
            act(s);
        }
    }
}

// The key's colour at a point of its picture; outside the picture (or without a key) a value
// that equals no colour.
TColor KeyColour(const TImage* key, QPoint at) {
    if (!key) return kInvalidColor;
    const TPicture& picture = key->Picture;
    const QImage pixels =
        picture.Kind() == TPictureKind::Gif ? picture.Rendered(0) : picture.Image();
    if (!pixels.rect().contains(at)) return kInvalidColor;
    return FromQRgb(pixels.pixel(at));
}

forest::KeyColours ColoursOn(const TImage* key, QPoint probe, QPoint reference) {
    return {KeyColour(key, probe), KeyColour(key, reference)};
}

QPoint OneViewProbe(const Specimen& s) {
    const TImage& p = *s.picture;
    return forest::OneViewProbe({p.Left, p.Top}, p.Height, *s.origin);
}

QPoint TwoViewProbe(const Specimen& s) {
    const TImage& p = *s.picture;
    return forest::TwoViewProbe({p.Left, p.Top}, *s.origin);
}

bool OneViewRight(const Specimen& s) {
    return forest::SameStorey(ColoursOn(s.key, OneViewProbe(s), s.reference));
}

// The keys of the two views, by their second names.
struct ViewKeys {
    const TImage* view1 = nullptr;
    const TImage* view2 = nullptr;
};

ViewKeys FindViewKeys(PlayerContext& ctx) {
    return {PictureOfLine(ctx, FirstWithSecondName(ctx, "spravnevrstva1")),
            PictureOfLine(ctx, FirstWithSecondName(ctx, "spravnevrstva2"))};
}

// The two-view verdict, probed on the key of the view the specimen was dropped in.
std::optional<bool> TwoViewRight(PlayerContext& ctx, const Specimen& s, const ViewKeys& keys) {
    const LineState& state = *StateOf(ctx, s.line);
    const std::int32_t layer = state.Get(LineState::Layer);
    const std::int32_t kind = state.Get(LineState::State);
    const TImage* key = forest::JudgingView(layer) == 2 ? keys.view2 : keys.view1;
    std::optional<forest::KeyColours> colours;
    if (key) colours = ColoursOn(key, TwoViewProbe(s), s.reference);
    return forest::TwoViewVerdict(layer, kind, colours);
}

// The palette thumbnail of a specimen: the picture whose second name is the specimen's id
// without its one-character prefix.
TImage* Thumbnail(PlayerContext& ctx, const Specimen& s) {
    const std::string name1 = ctx.Doc().GetAttr(s.line, "name1");
    return name1.empty() ? nullptr : PictureOfLine(ctx, FirstWithSecondName(ctx, name1.substr(1)));
}

// The two-view verdict of a placed specimen, recorded, with its palette thumbnail hidden; no
// verdict for a specimen never placed or judged on a missing key.
std::optional<bool> JudgeTwoView(PlayerContext& ctx, const Specimen& s, const ViewKeys& keys,
                                 std::map<std::int32_t, bool>& verdicts) {
    if (!s.origin) return std::nullopt;
    const std::optional<bool> right = TwoViewRight(ctx, s, keys);
    if (!right) return std::nullopt;
    verdicts[s.line] = *right;
    if (TImage* thumbnail = Thumbnail(ctx, s)) thumbnail->Visible = false;
    return right;
}

// Draws the specimen's own picture afresh, wiping earlier marks.
void Redraw(TImage& p, Tbuffik& loader, const std::string& src) {
    loader.LoadPicture(src);
    if (p.Picture.Kind() == TPictureKind::Png) {
        p.Picture.Image().fill(Qt::transparent);
        p.Canvas().Draw(0, 0, loader.Png);
    } else {
        TCanvas& c = p.Canvas();
        c.Brush = TBrush{clWhite, TBrushStyle::bsSolid};
        c.FillRect(Rect(0, 0, p.Picture.Width(), p.Picture.Height()));
        c.Draw(0, 0, loader.Bitmap);
    }
    p.TransparentColor = p.Canvas().Pixel(0, 0);
}

TCanvas& MarkPen(TImage& p, TColor colour, int width) {
    TCanvas& c = p.Canvas();
    c.Pen = TPen{colour, width, TPenMode::pmCopy};
    c.Brush.Style = TBrushStyle::bsClear;
    return c;
}

void DrawCross(TImage& p) {
    const int w = p.Width, h = p.Height;
    TCanvas& c = MarkPen(p, kWrongRed, kMarkPenWidth);
    c.MoveTo(0, 0);
    c.LineTo(w, h);
    c.MoveTo(0, h);
    c.LineTo(w, 0);
}

void DrawTick(TImage& p) {
    // A drawing's coordinates past the far coordinate are all outside the picture.
    const int w = TControl::PageCoordinate(p.Width), h = TControl::PageCoordinate(p.Height);
    TCanvas& c = MarkPen(p, kRightGreen, kMarkPenWidth);
    c.MoveTo(w, h - 40);
    c.LineTo(w - 33, h - 1);
    c.LineTo(w - 55, h - 26);
}

void DrawVerdictFrame(TImage& p, bool right) {
    const int w = p.Width, h = p.Height;
    TCanvas& c = MarkPen(p, right ? kRightGreen : kWrongRed, kFramePenWidth);
    c.MoveTo(kFrameLeft, 0);
    c.LineTo(w, 0);
    c.LineTo(w, h);
    c.LineTo(kFrameLeft, h);
    c.LineTo(kFrameLeft, 0);
}

void DrawMagnifierIcon(TImage& p, Tbuffik& loader) {
    loader.LoadPicture(kMagnifierIcon);
    p.Canvas().Draw(Wrap32(Wide{p.Width} - kIconFromRight), kIconTop, loader.Gif);
}

// A right one-view specimen can no longer be dragged; a press runs its own "ondown" commands.
void LockAnswered(PlayerContext& ctx, TImage& p) {
    p.OnMouseMove.Clear();
    p.OnClick.Clear();
    p.OnMouseDown = MouseHandler(ctx, "vyhodnotOnDown");
}

// A settled two-view specimen can no longer be dragged; a press opens the magnifier.
void LockWithMagnifier(PlayerContext& ctx, TImage& p) {
    p.OnMouseMove.Clear();
    p.OnMouseUp.Clear();
    p.OnClick.Clear();
    p.OnMouseDown = CloseUpViews::MagnifierPress(ctx);
}

// The move that slides a specimen from where it stands so that its point `from` (relative to its
// corner) lands on the reference point of the key.
MoveEntry MoveTo(const Specimen& s, QPoint from) {
    const TImage& p = *s.picture;
    const Wide left = Wide{s.origin->x()} + s.reference.x() - from.x();
    const Wide top = Wide{s.origin->y()} + s.reference.y() - from.y();
    return {Wrap32(left - p.Left), Wrap32(top - p.Top), p.Left, p.Top, s.imageIndex};
}

// A solution replaces the move table; only a table with moves starts the animation.
void StartReturn(PlayerContext& ctx, std::vector<MoveEntry> moves, ReturnTick tick) {
    ReturnAnimation& animation = ctx.Room<ReturnAnimation>();
    if (moves.empty()) {
        animation.MoveTable.clear();
        return;
    }
    animation.Start(ctx, std::move(moves), tick);
}

void Vyhodnotles(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    ctx.Room<ForestStoreys>().EvaluateStoreys(ctx);
}
void Vyhodnotles2(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    ctx.Room<ForestStoreys>().EvaluateStoreys2(ctx);
}
void Spravneles(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    ctx.Room<ForestStoreys>().ShowStoreysSolution(ctx);
}
void Spravneles2(CommandRun& run) {
    PlayerContext& ctx = run.Ctx;
    ctx.Room<ForestStoreys>().ShowStoreysSolution2(ctx);
}

constexpr CommandRow kRows[] = {
    {5, "vyhodnotles", Vyhodnotles},
    {6, "vyhodnotles2", Vyhodnotles2},
    {7, "spravneles", Spravneles},
    {10, "spravneles2", Spravneles2},
};

using K = ValueKind;
// The key is a bare picture; a specimen is a picture with its kind, its view, its reference
// point and the number of its arrow picture.
constexpr AttributeRule kKeyAttributes[] = {{"src", K::Picture}, {"pozice", K::Pair}};
constexpr AttributeRule kSpecimenAttributes[] = {
    {"src", K::Picture},      {"pozice", K::Pair},     {"velikost", K::Size},
    {"posun", K::Pair},       {"png", K::Text},        {"sipka", K::PictureNumber, kArrowPicture},
    {"transparent", K::Text}, {"visible", K::Text},    {"druh", K::Integer},
    {"vrstva", K::Integer},   {"spravne", K::Numbers}, {"luznak", K::Text},
};
constexpr AttributeGroup kSpecimenGroups[] = {kSpecimenAttributes, kEventAttributes};

constexpr ElementRow kElementRows[] = {
    {"<lesnipatra", BuildStoreyKey, {}, kKeyAttributes},
    {"<zastupcepatra", BuildStoreySpecimen, kSpecimenGroups},
};

} // namespace

std::span<const CommandRow> ForestStoreys::CommandRows() {
    return kRows;
}

std::span<const ElementRow> ForestStoreys::ElementRows() {
    return kElementRows;
}

void ForestStoreys::Reset(ResetPoint) {
    Verdicts.clear();
}

void ForestStoreys::Describe(PlayerContext&, QJsonObject& out) const {
    QJsonObject verdicts;
    for (const auto& [line, right] : Verdicts)
        verdicts[QString::number(line)] = right;
    out["verdicts"] = verdicts;
}

void ForestStoreys::EvaluateStoreys(PlayerContext& ctx) {
    Verdicts.clear();
    ForEachSpecimen(ctx, [&](const Specimen& s) {
        if (!s.origin || !s.key) return;
        TImage& p = *s.picture;
        const bool right = OneViewRight(s);
        Verdicts[s.line] = right;
        Redraw(p, ctx.Content(), ctx.Doc().GetAttr(s.line, "src"));
        if (!right) {
            DrawCross(p);
            return;
        }
        LockAnswered(ctx, p);
        DrawTick(p);
    });
}

void ForestStoreys::EvaluateStoreys2(PlayerContext& ctx) {
    const ViewKeys keys = FindViewKeys(ctx);
    Verdicts.clear();
    ForEachSpecimen(ctx, [&](const Specimen& s) {
        const std::optional<bool> right = JudgeTwoView(ctx, s, keys, Verdicts);
        if (!right) return;
        TImage& p = *s.picture;
        p.Visible = true;
        DrawVerdictFrame(p, *right);
        if (!*right) return;
        LockWithMagnifier(ctx, p);
        DrawMagnifierIcon(p, ctx.Content());
    });
}

void ForestStoreys::ShowStoreysSolution(PlayerContext& ctx) {
    std::vector<MoveEntry> moves;
    Verdicts.clear();
    ForEachSpecimen(ctx, [&](const Specimen& s) {
        if (!s.origin || !s.key) return;
        TImage& p = *s.picture;
        const bool right = OneViewRight(s);
        Verdicts[s.line] = right;
        p.Enabled = true;
        if (right) return;
        Redraw(p, ctx.Content(), ctx.Doc().GetAttr(s.line, "src"));
        // The bottom-left corner, the one-view probe, lands on the reference point.
        moves.push_back(MoveTo(s, QPoint(0, p.Height)));
        p.BringToFront();
        p.OnMouseMove.Clear();
        p.OnMouseDown.Clear();
        p.OnClick.Clear();
    });
    StartReturn(ctx, std::move(moves), ReturnTick::Timerles);
}

void ForestStoreys::ShowStoreysSolution2(PlayerContext& ctx) {
    // The views are stacked below the specimens; without them the page is not a two-view
    // forest and nothing is touched. The magnifier labels only go on top of their views: a page
    // without them is judged and solved all the same.
    TImage* view1 = PictureOfLine(ctx, FirstWithSecondName(ctx, "vrstva1"));
    TImage* view2 = PictureOfLine(ctx, FirstWithSecondName(ctx, "vrstva2"));
    if (!view1 || !view2) return;

    EvaluateStoreys2(ctx);
    const ViewKeys keys = FindViewKeys(ctx);
    std::vector<MoveEntry> moves;
    const auto toFront = [](TControl* c) {
        if (c) c->BringToFront();
    };
    toFront(view1);
    toFront(TextOfLine(ctx, FirstWithSecondName(ctx, "lupa1")));
    toFront(view2);
    toFront(TextOfLine(ctx, FirstWithSecondName(ctx, "lupa2")));
    const std::int32_t shownView = view1->Visible ? 1 : 2;

    ForEachSpecimen(ctx, [&](const Specimen& s) {
        const std::optional<bool> right = JudgeTwoView(ctx, s, keys, Verdicts);
        if (!right) return;
        TImage& p = *s.picture;
        p.Enabled = true;
        // The two-view probe lands on the reference point.
        if (!*right) moves.push_back(MoveTo(s, QPoint(0, forest::kTwoViewProbeDown)));
        LineState& state = *StateOf(ctx, s.line);
        state.Set(LineState::Layer, state.Get(LineState::State));
        p.Visible = true;
        if (state.Get(LineState::Layer) == shownView) p.BringToFront();
        LockWithMagnifier(ctx, p);
        DrawMagnifierIcon(p, ctx.Content());
    });
    StartReturn(ctx, std::move(moves), ReturnTick::Timerles2);
}
