/*
 * Reads and writes the clip properties that scripts name by index or by name. A clip's position,
 * scale and rotation come from its placing matrix in the parent's display list until a script
 * first sets one of them. At that point Moved copies the decomposed matrix into clip.Moved. From
 * then on GetProperty reads that copy, and the Scene builds the clip's matrix from it. Properties
 * are in pixels and matrices in twips, hence the divisions by 20.
 */
#include "movie/actions/Properties.h"

#include "movie/actions/Scene.h"

#include <cctype>
#include <cmath>
#include <numbers>

namespace movie::actions {
namespace {

// Indexed by Property, so the order must match the enum; all names are lower case, as SameName
// needs.
constexpr std::string_view kNames[kPropertyCount] = {
    "_x",           "_y",           "_xscale",       "_yscale",       "_currentframe",
    "_totalframes", "_alpha",       "_visible",      "_width",        "_height",
    "_rotation",    "_target",      "_framesloaded", "_name",         "_droptarget",
    "_url",         "_highquality", "_focusrect",    "_soundbuftime", "_quality",
    "_xmouse",      "_ymouse"};

// Folds only a to lower case, so "_X" matches "_x", but b must already be lower case.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

// Inverse of Scene::MatrixOf: the identity gives 0, 0, 100, 100 and 0 degrees, and dx = 200 twips
// gives X = 10. A mirrored matrix, with a negative determinant, shows as a negative YScale.
Clip::Placement Decompose(const QTransform& m) {
    Clip::Placement p;
    p.X = m.dx() / 20;
    p.Y = m.dy() / 20;
    p.XScale = std::hypot(m.m11(), m.m12()) * 100;
    p.YScale = std::hypot(m.m21(), m.m22()) * 100;
    if (m.determinant() < 0) p.YScale = -p.YScale;
    p.Rotation = std::atan2(m.m12(), m.m11()) * 180 / std::numbers::pi;
    return p;
}

// The placement a script changes: what the clip shows now, from then on its own.
Clip::Placement& Moved(Scene& scene, Clip& clip) {
    // Only the first change copies the placement, so setting _x later keeps an earlier _rotation.
    if (!clip.Moved) {
        const MovieRenderer::Instance* placed = scene.PlacementOf(clip);
        clip.Moved = Decompose(placed ? placed->Matrix : QTransform());
    }
    return *clip.Moved;
}

// The bounds of what a clip shows, in its parent's pixels: its shapes one level down.
QRectF Bounds(Scene& scene, const Clip& clip) {
    QRectF box;
    // Only shapes count, so nested sprites and text add nothing, and an empty list gives a width
    // of 0.
    for (const auto& [depth, inst] : clip.List) {
        const Character* c = scene.Data().Find(inst.Character);
        const auto* shape = c ? std::get_if<Shape>(c) : nullptr;
        if (!shape) continue;
        const TwipRect& b = shape->Bounds;
        box |= inst.Matrix.mapRect(QRectF(b.XMin, b.YMin, b.Width(), b.Height()));
    }
    const MovieRenderer::Instance* placed = scene.PlacementOf(clip);
    // Each shape's bounds go through its own instance matrix and then the clip's, including any
    // script placement.
    const QTransform m = scene.MatrixOf(clip, placed ? placed->Matrix : QTransform());
    const QRectF r = m.mapRect(box);
    return QRectF(r.x() / 20, r.y() / 20, r.width() / 20, r.height() / 20);
}

} // namespace

int PropertyIndex(std::string_view name) {
    for (int i = 0; i < kPropertyCount; ++i)
        if (SameName(name, kNames[i])) return i;
    return -1;
}

Value GetProperty(Scene& scene, const Clip& clip, int index) {
    const MovieRenderer::Instance* placed = scene.PlacementOf(clip);
    // Evaluated only by the cases that need the placement.
    const auto placement = [&] {
        return clip.Moved ? *clip.Moved : Decompose(placed ? placed->Matrix : QTransform());
    };
    switch (index) {
    case kX:
        return placement().X;
    case kY:
        return placement().Y;
    case kXScale:
        return placement().XScale;
    case kYScale:
        return placement().YScale;
    case kRotation:
        return placement().Rotation;
    case kCurrentFrame:
        // Frames are 0-based inside and 1-based for scripts.
        return static_cast<double>(clip.State.Frame + 1);
    case kTotalFrames:
    case kFramesLoaded:
        // Every frame counts as loaded.
        return static_cast<double>(clip.FrameCount());
    case kAlpha:
        // The script's alpha, else the placing color transform's alpha multiplier as a percentage,
        // else 100 for the main timeline or a clip no longer placed.
        return clip.Alpha ? *clip.Alpha : (placed ? placed->CxForm.Mul[3] * 100.0 : 100.0);
    case kVisible:
        return clip.Visible;
    case kWidth:
        return Bounds(scene, clip).width();
    case kHeight:
        return Bounds(scene, clip).height();
    case kTarget:
    case kName: {
        if (index == kName) return clip.Name;
        // The slash form of the path: "/" for the main timeline.
        std::string path;
        // The main timeline adds nothing, so a clip b inside a gives "/a/b".
        for (const Clip* c = &clip; c->Parent; c = c->Parent)
            path = "/" + c->Name + path;
        return path.empty() ? "/" : path;
    }
    case kHighQuality:
        // These properties have fixed values here.
        return 1.0;
    case kQuality:
        return std::string("HIGH");
    case kFocusRect:
        return true;
    case kSoundBufTime:
        return 5.0;
    case kXMouse:
    case kYMouse:
        return 0.0;
    case kDropTarget:
    case kUrl:
        return std::string();
    default:
        return Undefined{};
    }
}

void SetProperty(Scene& scene, Clip& clip, int index, const Value& value) {
    if (!clip.Parent) return; // the main timeline stays where the player puts it
    // A non-finite number leaves the numeric properties as they were.
    const double n = scene.Convert().Number(value);
    const bool finite = std::isfinite(n);
    switch (index) {
    case kX:
        if (finite) Moved(scene, clip).X = n;
        break;
    case kY:
        if (finite) Moved(scene, clip).Y = n;
        break;
    case kXScale:
        if (finite) Moved(scene, clip).XScale = n;
        break;
    case kYScale:
        if (finite) Moved(scene, clip).YScale = n;
        break;
    case kRotation:
        // Reduced into (-360, 360): 370 gives 10 and -370 gives -10.
        if (finite) Moved(scene, clip).Rotation = std::fmod(n, 360.0);
        break;
    case kAlpha:
        if (finite) clip.Alpha = n;
        // Alpha and visibility also take the placement over, so from then on the clip's matrix
        // comes from clip.Moved, not from the timeline.
        Moved(scene, clip);
        break;
    case kVisible:
        clip.Visible = scene.Convert().Boolean(value);
        Moved(scene, clip);
        break;
    case kName:
        clip.Name = scene.Convert().String(value);
        break;
    // Read-only properties such as _width and _currentframe end up here and are ignored.
    default:
        break;
    }
}

} // namespace movie::actions
