/*
 * Draws a movie's display lists with QPainter. The main timeline's list for a frame is rebuilt by
 * replaying each frame's place and remove tags, starting from the nearest cached keyframe. Sprite
 * lists are replayed the same way into a bounded cache keyed by sprite and frame. When a scene is
 * attached, its root clip's list, frame and scripted matrices and colour transforms replace the
 * replayed ones. Each public draw is bracketed by StartFrame and EndFrame, which reset the
 * per-frame draw budget and drop kept shape pictures that the draw did not use. The morph, field
 * and picture caches are each bounded and emptied whole when full.
 */
#include "movie/MovieRenderer.h"

#include "movie/Playhead.h"
#include "movie/ShapeReader.h"
#include "movie/actions/Scene.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>

namespace movie {
namespace {

// The list after every 32nd frame is copied into keyframes_, as long as kMaxKeyframeEntries
// allows. Going back to frame 70 then restores frame 64's list and replays only frames 65 to 70.
constexpr int kKeyframeEvery = 32;
// Once this many instances are held across all keyframes, no more keyframes are stored; the ones
// already stored stay.
constexpr size_t kMaxKeyframeEntries = 200000; // instances kept in cached keyframes
// This cache and the next two are emptied entirely, not trimmed, when they reach their size.
constexpr size_t kMaxSpriteLists = 256;
constexpr size_t kMaxTweenShapes = 256;
constexpr size_t kMaxFieldDrawings = 256;
// Gradients span -16384 to 16384 on x; the fill's matrix maps that square onto the shape.
constexpr double kGradientHalf = 16384; // the gradient square, in its own units
// Shapes with fewer outline points than this are drawn afresh: copying costs them as much.
constexpr int kKeptMinPoints = 64;
// 2 << 20 is 2,097,152 pixels for a single picture, and 8 << 20 is 8,388,608 pixels for all kept
// pictures together.
constexpr int64_t kKeptMaxPixels = 2 << 20;    // one kept picture
constexpr size_t kKeptMaxAllPixels = 8u << 20; // all of them together

// Only the colours pass through the colour transform; the stop positions stay as written.
QGradientStops Transformed(const QGradientStops& stops, const ColorTransform& cx) {
    QGradientStops out;
    for (const auto& [at, colour] : stops)
        out.append({at, cx.Apply(colour)});
    return out;
}

// Spread 1 reflects and 2 repeats; any other value pads. Every gradient type other than Linear is
// drawn radial, with its focal point at Focal times the radius along x.
QBrush GradientBrush(const FillStyle& f, const ColorTransform& cx) {
    QGradient::Spread spread = f.Grad.Spread == 1   ? QGradient::ReflectSpread
                               : f.Grad.Spread == 2 ? QGradient::RepeatSpread
                                                    : QGradient::PadSpread;
    // Colours are interpolated channel by channel as written, not premultiplied: a fade to a
    // transparent colour of another hue keeps its tint on the way.
    auto finish = [&](QGradient& g) {
        g.setStops(Transformed(f.Grad.Stops, cx));
        g.setSpread(spread);
        g.setInterpolationMode(QGradient::ComponentInterpolation);
        return QBrush(g);
    };
    QBrush brush;
    if (f.Type == FillStyle::Linear) {
        QLinearGradient g(-kGradientHalf, 0, kGradientHalf, 0);
        brush = finish(g);
    } else {
        QRadialGradient g(QPointF(0, 0), kGradientHalf, QPointF(f.Grad.Focal * kGradientHalf, 0));
        brush = finish(g);
    }
    // Places the gradient square in shape space by the fill's own matrix.
    brush.setTransform(f.Matrix);
    return brush;
}

// How many outline points a shape has, and the box its fills and lines can touch (twips; lines
// widened by their width, and hairlines by a device pixel, given in twips).
std::pair<int, QRectF> Extent(const Shape& shape, double pixelTwips) {
    // A line path with no matching style counts as width 0, so only the pixel margin widens it.
    // For example, at 15 twips per pixel a 40-twip line grows the box by 40, and a 0-width line
    // grows it by 15.
    int points = 0;
    QRectF box;
    for (const ShapeLayer& layer : shape.Layers) {
        for (const QPainterPath& path : layer.FillPaths) {
            points += path.elementCount();
            if (!path.isEmpty()) box |= path.controlPointRect();
        }
        for (size_t i = 0; i < layer.LinePaths.size(); ++i) {
            const QPainterPath& path = layer.LinePaths[i];
            points += path.elementCount();
            if (path.isEmpty()) continue;
            const double width = i < layer.Lines.size() ? layer.Lines[i].Width : 0;
            const double grow = std::max(width, pixelTwips);
            box |= path.controlPointRect().adjusted(-grow, -grow, grow, grow);
        }
    }
    return {points, box};
}

// Every fill of a shape as one outline, as a mask uses it.
QPainterPath FilledArea(const Shape& shape) {
    // The paths are added one after another, not united, so overlapping fills keep their own fill
    // rules.
    QPainterPath out;
    for (const ShapeLayer& layer : shape.Layers)
        for (const QPainterPath& path : layer.FillPaths)
            out.addPath(path);
    return out;
}

} // namespace

MovieRenderer::MovieRenderer(std::shared_ptr<const Movie> movie, const Limits& limits)
    : movie_(std::move(movie)), limits_(limits) {
    // movingSprites_ is set if any sprite in the dictionary has more than one frame.
    for (const auto& [id, c] : movie_->Dictionary) {
        if (const auto* s = std::get_if<Sprite>(c.get()); s && s->Timeline.FrameCount() > 1)
            movingSprites_ = true;
    }
}

// A remove tag empties its depth. A move changes only an existing object, while a new placement
// needs a character and a free depth. Optional fields overwrite only when present: a move that
// carries just a matrix keeps the earlier colour transform. PlacedFrame records the frame where
// the object was placed or its character replaced, and a sprite's playback counts from that frame.
void MovieRenderer::Apply(DisplayList& list, const Frame& frame, int index) {
    for (const DisplayTag& tag : frame.Display) {
        if (const auto* r = std::get_if<RemoveTag>(&tag)) {
            list.erase(r->Depth);
            continue;
        }
        const auto& place = std::get<PlaceTag>(tag);
        auto it = list.find(place.Depth);
        if (place.Move) {
            if (it == list.end()) continue; // nothing to modify
        } else {
            // A new placement needs its character and a free depth: placing onto an occupied
            // depth leaves the object there as it was.
            if (!place.Character || it != list.end()) continue;
            it = list.emplace(place.Depth, Instance{}).first;
            it->second.PlacedFrame = index;
        }
        Instance& inst = it->second;
        if (place.Character && *place.Character != inst.Character) {
            if (place.Move) inst.PlacedFrame = index;
            inst.Character = *place.Character;
        }
        if (place.Matrix) inst.Matrix = *place.Matrix;
        if (place.CxForm) inst.CxForm = *place.CxForm;
        if (place.ClipDepth) inst.ClipDepth = *place.ClipDepth;
        if (place.Ratio) inst.Ratio = *place.Ratio;
        if (place.Name) inst.Name = *place.Name;
    }
}

// The frame is clamped, so frame 500 of a 100-frame movie gives frame 99. Moving forward replays
// only the frames after current_. The returned reference is current_ itself, which the next call
// changes.
const MovieRenderer::DisplayList& MovieRenderer::ListAt(int frame) {
    const auto& frames = movie_->Main.Frames;
    if (frames.empty()) {
        current_.clear();
        currentFrame_ = -1;
        return current_;
    }
    frame = std::clamp(frame, 0, static_cast<int>(frames.size()) - 1);
    // upper_bound finds the first keyframe after the target, and one step back gives the last one
    // at or before it. With no such keyframe, replay restarts from an empty list before frame 0.
    if (currentFrame_ > frame) {
        auto it = keyframes_.upper_bound(frame);
        if (it == keyframes_.begin()) {
            current_.clear();
            currentFrame_ = -1;
        } else {
            --it;
            current_ = it->second;
            currentFrame_ = it->first;
        }
    }
    while (currentFrame_ < frame) {
        ++currentFrame_;
        Apply(current_, frames[currentFrame_], currentFrame_);
        // Frame 0 qualifies as a keyframe too, since 0 % 32 is 0.
        if (currentFrame_ % kKeyframeEvery == 0 && !keyframes_.count(currentFrame_) &&
            keyframeEntries_ + current_.size() <= kMaxKeyframeEntries) {
            keyframes_.emplace(currentFrame_, current_);
            keyframeEntries_ += current_.size();
        }
    }
    return current_;
}

// Each miss replays the sprite from its frame 0. Frames past the sprite's end are not replayed, so
// a later frame gives its last frame's list. A full cache is cleared before inserting, which would
// invalidate references handed out earlier; callers here copy the list before drawing it.
const MovieRenderer::DisplayList& MovieRenderer::SpriteListAt(uint16_t id, const Timeline& timeline,
                                                              int frame) {
    const auto key = std::make_pair(id, frame);
    if (auto it = spriteLists_.find(key); it != spriteLists_.end()) return it->second;
    if (spriteLists_.size() >= kMaxSpriteLists) spriteLists_.clear();
    DisplayList list;
    for (int i = 0; i <= frame && i < timeline.FrameCount(); ++i)
        Apply(list, timeline.Frames[i], i);
    return spriteLists_.emplace(key, std::move(list)).first->second;
}

// The frame is clamped to 0 through FrameCount - 1, which is 0 for a movie with no frames. With a
// scene, the root clip's own list and frame are used and the leftover ticks are dropped.
MovieRenderer::ListToDraw MovieRenderer::ToDraw(int frame, int64_t restTicks) {
    if (movie_->NeedsScript) {
        // Without a script engine only the first frame is known to be right.
        frame = 0;
        restTicks = 0;
    }
    const actions::Clip* root = scene_ ? &scene_->Root() : nullptr;
    if (root) {
        frame = root->State.Frame;
        restTicks = 0;
    }
    // The list is copied: drawing sprites must not disturb the main timeline's cache.
    return {root ? root->List : ListAt(frame),
            std::clamp(frame, 0, std::max(0, movie_->FrameCount() - 1)), restTicks, root};
}

// Given a box, the stage is fitted and centred inside it and drawing is clipped to it. An empty
// stage or box yields a non-invertible transform, so nothing is drawn. The outer save scopes the
// clip and transform, and the inner save scopes the render hints.
void MovieRenderer::DrawList(QPainter& p, const ListToDraw& d, const QRectF* box) {
    QTransform toBox;
    if (box) {
        toBox = StageToBox(*box);
        if (!toBox.isInvertible()) return;
    }
    p.save();
    if (box) {
        p.setClipRect(*box, Qt::IntersectClip);
        p.setWorldTransform(toBox, true);
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    DrawList(p, d.List, ColorTransform{}, d.Frame, d.Rest, 0, d.Root);
    p.restore();
    p.restore();
}

// draws_ numbers each draw so EndFrame and DrawKept can tell which kept pictures this draw used.
void MovieRenderer::StartFrame() {
    drawBudget_ = limits_.MaxDrawsPerFrame;
    ++draws_;
}

void MovieRenderer::EndFrame() {
    // Pictures of shapes not drawn in this frame are let go.
    std::erase_if(kept_, [this](const auto& entry) {
        if (entry.second.LastDraw == draws_) return false;
        keptPixels_ -= static_cast<size_t>(entry.second.Picture.width()) *
                       static_cast<size_t>(entry.second.Picture.height());
        return true;
    });
}

// Kept pictures are dropped whenever the setting is changed, whether it is turned on or off.
void MovieRenderer::SetKeepPictures(bool keep) {
    keepPictures_ = keep;
    ForgetKept();
}

size_t MovieRenderer::KeptPictures() const {
    // Entries that were seen only once, or that are marked to be drawn afresh, hold no picture and
    // are not counted.
    return static_cast<size_t>(std::count_if(kept_.begin(), kept_.end(), [](const auto& entry) {
        return !entry.second.Picture.isNull();
    }));
}

void MovieRenderer::ForgetKept() {
    kept_.clear();
    keptPixels_ = 0;
}

void MovieRenderer::Draw(QPainter& p, int frame, int64_t restTicks) {
    // The painter's transform must already map stage twips to the device.
    StartFrame();
    DrawList(p, ToDraw(frame, restTicks), nullptr);
    EndFrame();
}

// The fit keeps the aspect ratio. For example, a stage of 11000 by 8000 twips in a box of 1100 by
// 600 gives a scale of min(0.1, 0.075) = 0.075, a drawn size of 825 by 600, and an x offset of
// (1100 - 825) / 2 = 137.5.
QTransform MovieRenderer::StageToBox(const QRectF& box) const {
    const TwipRect& stage = movie_->Stage;
    if (stage.Width() <= 0 || stage.Height() <= 0 || box.isEmpty())
        return QTransform(0, 0, 0, 0, 0, 0);
    const double scale = std::min(box.width() / stage.Width(), box.height() / stage.Height());
    const double w = stage.Width() * scale, h = stage.Height() * scale;
    QTransform t;
    t.translate(box.x() + (box.width() - w) / 2, box.y() + (box.height() - h) / 2);
    t.scale(scale, scale);
    t.translate(-stage.XMin, -stage.YMin);
    return t;
}

void MovieRenderer::DrawInto(QPainter& p, const QRectF& box, int frame, int64_t restTicks) {
    StartFrame();
    DrawList(p, ToDraw(frame, restTicks), &box);
    EndFrame();
}

// Colour transforms are compared channel by channel, and instance names are not compared.
bool MovieRenderer::Shown::operator==(const Shown& o) const {
    const auto cx = [](const ColorTransform& c) {
        return std::make_tuple(c.Mul[0], c.Mul[1], c.Mul[2], c.Mul[3], c.Add[0], c.Add[1], c.Add[2],
                               c.Add[3]);
    };
    return Depth == o.Depth && Placed.Character == o.Placed.Character &&
           Placed.Matrix == o.Placed.Matrix && cx(Placed.CxForm) == cx(o.Placed.CxForm) &&
           Placed.ClipDepth == o.Placed.ClipDepth && Placed.Ratio == o.Placed.Ratio &&
           Placed.PlacedFrame == o.Placed.PlacedFrame && Visible == o.Visible && Look == o.Look &&
           Still == o.Still;
}

// Tells whether a character can look different with an unchanged placement. Unknown characters
// count as still and sprites never do. A field is not still when a text source exists and the
// field names a variable. A button is not still if any part is a button or is itself not still;
// since nested buttons end the search at once, the recursion reaches only non-button parts.
bool MovieRenderer::IsStill(uint16_t character) const {
    const Character* c = movie_->Find(character);
    if (!c) return true;
    if (std::holds_alternative<Sprite>(*c)) return false;
    if (const auto* field = std::get_if<EditText>(c))
        return !textSource_ || field->Variable.empty();
    if (const auto* button = std::get_if<Button>(c)) {
        for (const ButtonRecord& r : button->Records) {
            const Character* part = movie_->Find(r.Character);
            if (part && (std::holds_alternative<Button>(*part) || !IsStill(r.Character)))
                return false;
        }
    }
    return true;
}

// Scripted sprites are never still, since their scripts can change them between frames.
std::vector<MovieRenderer::Shown> MovieRenderer::ShownList(const ListToDraw& d) const {
    std::vector<Shown> out;
    out.reserve(d.List.size());
    for (const auto& [depth, inst] : d.List) {
        Shown s;
        s.Depth = depth;
        const actions::Clip* scripted = ScriptedAt(d.Root, depth, inst, s.Placed);
        s.Visible = !scripted || scripted->Visible;
        if (const auto state = buttonStates_.find(depth); state != buttonStates_.end())
            s.Look = state->second;
        s.Still = !scripted && IsStill(inst.Character);
        out.push_back(std::move(s));
    }
    return out;
}

// The image is drawn as two layers. base_ holds the depths below baseTop_ and is reused while the
// image size and format match and those entries equal baseList_. Only the depths from baseTop_
// upward are then redrawn on a copy of it.
void MovieRenderer::DrawFrame(QImage& image, int frame, int64_t restTicks) {
    StartFrame();
    const QRectF box(QPointF(0, 0), QSizeF(image.size()));
    const ListToDraw d = ToDraw(frame, restTicks);
    std::vector<Shown> list = ShownList(d);
    // Counts the entries below depth top, which is the index of the first entry at or above it.
    // The list runs in rising depth order, as DrawList's mask handling also needs.
    const auto below = [&list](int top) {
        return static_cast<size_t>(std::find_if(list.begin(), list.end(),
                                                [top](const Shown& s) { return s.Depth >= top; }) -
                                   list.begin());
    };
    // The kept bottom serves while its placements are all as they were.
    const bool keep = !base_.isNull() && base_.size() == image.size() &&
                      base_.format() == image.format() && below(baseTop_) == baseList_.size() &&
                      std::equal(baseList_.begin(), baseList_.end(), list.begin());
    if (!keep) {
        base_ = QImage();
        baseList_.clear();
        // Below the lowest placement that changed, came or went since the frame drawn last
        // (the first frame keeps nothing) and the lowest that may change by itself...
        size_t same = 0;
        while (same < list.size() && same < lastList_.size() && list[same] == lastList_[same] &&
               list[same].Still)
            ++same;
        int top = same < list.size() ? list[same].Depth : 1 << 16;
        if (same < lastList_.size()) top = std::min<int>(top, lastList_[same].Depth);
        if (lastList_.empty()) top = 0;
        // ... and not inside a mask that reaches above it.
        for (bool lowered = true; lowered;) {
            lowered = false;
            for (size_t i = 0; i < below(top); ++i) {
                const int depth = list[i].Depth, reach = list[i].Placed.ClipDepth;
                if (reach > depth && reach >= top) {
                    top = depth;
                    lowered = true;
                    break;
                }
            }
        }
        if (below(top) > 0) {
            base_ = QImage(image.size(), image.format());
            base_.fill(Qt::transparent);
            QPainter p(&base_);
            // The budget left after drawing the base is saved in baseBudget_ so the upper part
            // continues from it. A frame then spends no more than one full drawing would.
            drawBudget_ = limits_.MaxDrawsPerFrame;
            depthTo_ = top;
            DrawList(p, d, &box);
            depthTo_ = 1 << 16;
            baseBudget_ = drawBudget_;
            baseTop_ = top;
            baseList_.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(below(top)));
        }
    }
    lastList_ = std::move(list);
    drawBudget_ = limits_.MaxDrawsPerFrame;
    if (base_.isNull()) {
        image.fill(Qt::transparent);
    } else {
        // The byte copy relies on base_ having the image's size and format. This holds either
        // through the keep check or because base_ was just created from the image.
        std::memcpy(image.bits(), base_.constBits(), static_cast<size_t>(base_.sizeInBytes()));
        drawBudget_ = baseBudget_;
        depthFrom_ = baseTop_;
    }
    QPainter p(&image);
    DrawList(p, d, &box);
    depthFrom_ = 0;
    EndFrame();
}

// Removing the Up state is what makes a depth with no entry show as Up.
void MovieRenderer::SetButtonState(uint16_t depth, uint8_t state) {
    if (state == ButtonRecord::Up)
        buttonStates_.erase(depth);
    else
        buttonStates_[depth] = state;
}

// Looks up the replayed main timeline, not a scene's list. A negative or empty depth gives null.
const Button* MovieRenderer::ButtonOf(int frame, int depth) {
    const DisplayList& list = ListAt(frame);
    const auto it = depth >= 0 ? list.find(static_cast<uint16_t>(depth)) : list.end();
    const Character* c = it != list.end() ? movie_->Find(it->second.Character) : nullptr;
    return c ? std::get_if<Button>(c) : nullptr;
}

// Searches from the topmost depth down and returns the first button whose hit parts contain the
// point, or -1. Masks and buttons with singular matrices are skipped. Each hit part is tested as
// if placed at this frame, and the draw budget is refilled before each test so hit testing is
// never cut short.
int MovieRenderer::ButtonAt(int frame, QPointF point) {
    const DisplayList list = ListAt(frame);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const Instance& inst = it->second;
        const Character* c = movie_->Find(inst.Character);
        const auto* button = c ? std::get_if<Button>(c) : nullptr;
        if (!button || inst.ClipDepth > 0 || !inst.Matrix.isInvertible()) continue;
        const QPointF local = inst.Matrix.inverted().map(point);
        for (const ButtonRecord& r : button->Records) {
            if (!(r.States & ButtonRecord::Hit)) continue;
            drawBudget_ = limits_.MaxDrawsPerFrame;
            const Instance part{r.Character, r.Matrix, r.CxForm, 0, 0, frame, {}};
            if (ClipPath(part, frame, 0, 1).contains(local)) return it->first;
        }
    }
    return -1;
}

// listClip_ is swapped in and restored afterwards, so field lookups always see the innermost clip.
// clips is a stack of mask reaches. For example, a mask at depth 2 reaching depth 5 clips depths 3
// to 5 and is popped at depth 6. Masks still open after the last entry are closed at the end.
void MovieRenderer::DrawList(QPainter& p, const DisplayList& list, const ColorTransform& cx,
                             int listFrame, int64_t rest, int nesting, const actions::Clip* clip) {
    // Text fields on this list read their variables from its clip.
    const actions::Clip* const outer = std::exchange(listClip_, clip);
    std::vector<int> clips; // the depths up to which each open mask applies
    for (const auto& [depth, inst] : list) {
        while (!clips.empty() && depth > clips.back()) {
            p.restore();
            clips.pop_back();
        }
        // DrawFrame draws a part of the main timeline's depths at a time.
        if (nesting == 0 && (depth < depthFrom_ || depth >= depthTo_)) continue;
        Instance shown;
        const actions::Clip* scripted = ScriptedAt(clip, depth, inst, shown);
        if (inst.ClipDepth > 0) {
            // A mask whose reach is not above its own depth covers nothing and is not drawn.
            if (inst.ClipDepth <= depth) continue; // masks nothing
            const QPainterPath clip = ClipPath(shown, listFrame, rest, nesting, scripted);
            p.save();
            p.setClipPath(clip, Qt::IntersectClip);
            clips.push_back(inst.ClipDepth);
            continue;
        }
        // Button states apply only to the main list; nested buttons always show their Up records.
        const auto state = nesting == 0 ? buttonStates_.find(depth) : buttonStates_.end();
        const uint8_t look =
            state != buttonStates_.end() ? state->second : uint8_t{ButtonRecord::Up};
        if (scripted && !scripted->Visible) continue;
        // clip only ever comes from scene_, so scene_ is set whenever clip is.
        const std::string* text = clip ? scene_->FieldText(*clip, depth) : nullptr;
        DrawInstance(p, shown, cx, listFrame, rest, nesting, look, scripted, text);
    }
    for (size_t i = 0; i < clips.size(); ++i)
        p.restore();
    listClip_ = outer;
}

// With no scripted child at this depth, shown is an unchanged copy of placed and the result is
// null.
const actions::Clip* MovieRenderer::ScriptedAt(const actions::Clip* clip, uint16_t depth,
                                               const Instance& placed, Instance& shown) const {
    shown = placed;
    if (!clip) return nullptr;
    const auto c = clip->Children.find(depth);
    if (c == clip->Children.end()) return nullptr;
    // A sprite of a scene: where and as its scripts put it.
    shown.Matrix = scene_->MatrixOf(*c->second, placed.Matrix);
    shown.CxForm = scene_->CxFormOf(*c->second, placed.CxForm);
    return c->second.get();
}

void MovieRenderer::DrawInstance(QPainter& p, const Instance& inst, const ColorTransform& cx,
                                 int listFrame, int64_t rest, int nesting, uint8_t buttonState,
                                 const actions::Clip* clip, const std::string* fieldText) {
    // Every instance spends one draw, nested parts included. Once the budget goes negative,
    // nothing more is drawn until it is reset.
    if (--drawBudget_ < 0) return;
    const Character* c = movie_->Find(inst.Character);
    if (!c) return;
    // The instance's own colour transform is combined with the one inherited from its parents.
    const ColorTransform effective = cx.After(inst.CxForm);
    p.save();
    p.setWorldTransform(inst.Matrix, true);
    if (const Shape* shape = ShapeOf(*c, inst)) {
        DrawShape(p, *shape, effective);
    } else if (std::holds_alternative<Bitmap>(*c)) {
        // A bitmap pixel becomes 20 twips, which is one pixel at the stage's natural size.
        p.scale(20, 20); // a placed bitmap is one twip-scaled pixel per pixel
        p.drawImage(0, 0, Transformed(inst.Character, effective));
    } else if (const auto* field = std::get_if<EditText>(c)) {
        DrawField(p, FieldOf(inst.Character, *field, fieldText), effective);
    } else if (const auto* sprite = std::get_if<Sprite>(c)) {
        if (clip) {
            DrawList(p, clip->List, effective, clip->State.Frame, 0, nesting + 1, clip);
        } else if (nesting < limits_.MaxSpriteNesting) {
            const Timeline& tl = sprite->Timeline;
            // An unscripted sprite plays from its placement. For example, one placed at frame 10
            // and drawn in frame 14 takes 4 steps plus the rest ticks. The steps Advance reports
            // unused (steps minus TicksUsed) are handed to the nested list as its rest.
            const int64_t steps = std::max(0, listFrame - inst.PlacedFrame) + rest;
            const Advanced a = Advance(tl, EnterFrame(tl, {0, true}), steps);
            const DisplayList list = SpriteListAt(inst.Character, tl, a.State.Frame);
            DrawList(p, list, effective, a.State.Frame, steps - a.TicksUsed, nesting + 1);
        }
    } else if (const auto* button = std::get_if<Button>(c);
               button && nesting < limits_.MaxSpriteNesting) {
        // The characters of the state shown, by their depth; sprites in them start as it shows.
        for (const ButtonRecord& r : button->Records) {
            if (!(r.States & buttonState)) continue;
            // A part's PlacedFrame is the list's frame, so a sprite in a button state advances
            // only by the rest ticks.
            const Instance part{r.Character, r.Matrix, r.CxForm, 0, 0, listFrame, {}};
            DrawInstance(p, part, effective, listFrame, rest, nesting + 1);
        }
    }
    p.restore();
}

void MovieRenderer::DrawShape(QPainter& p, const Shape& shape, const ColorTransform& cx) {
    // Draws the kept picture when DrawKept can use one, and paints the shape directly otherwise.
    if (!DrawKept(p, shape, cx)) PaintShape(p, shape, cx);
}

// The key is the shape's address, the painter's full world transform and the colour transform's
// eight values; non-finite values never match. A second draw with the same key makes the picture.
// Shapes that are degenerate, empty, under 64 points, over 2M device pixels or far off screen are
// marked Afresh for good. If the total pixel limit is full, drawing falls back for now and the
// shape may be kept on a later draw.
bool MovieRenderer::DrawKept(QPainter& p, const Shape& shape, const ColorTransform& cx) {
    // Pictures are copied pixel for pixel: the painter must draw straight onto its device.
    if (!keepPictures_ || p.viewTransformEnabled() || p.opacity() != 1 ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver || !p.device() ||
        p.device()->devicePixelRatio() != 1)
        return false;
    const QTransform t = p.worldTransform();
    KeptKey key{&shape, {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()}, {}};
    for (int i = 0; i < 4; ++i) {
        key.CxForm[static_cast<size_t>(i)] = cx.Mul[i];
        key.CxForm[static_cast<size_t>(i) + 4] = cx.Add[i];
    }
    for (const double v : key.Matrix)
        if (!std::isfinite(v)) return false;
    for (const float v : key.CxForm)
        if (!std::isfinite(v)) return false;
    auto it = kept_.find(key);
    if (it == kept_.end()) {
        // Seen for the first time: kept only if the next draw shows it the same way.
        kept_.emplace(key, Kept{{}, {}, draws_});
        return false;
    }
    Kept& kept = it->second;
    kept.LastDraw = draws_;
    if (kept.Afresh) return false;
    if (kept.Picture.isNull()) {
        // scale is pixels per twip, so 1 / scale is twips per pixel for the hairline margin; at
        // scale 0.05 that margin is 20 twips.
        const double scale = std::sqrt(std::abs(t.determinant()));
        const auto [points, box] = Extent(shape, scale > 0 ? 1 / scale : 0);
        // The 2-pixel margin leaves room for antialiasing at the edges.
        const QRectF device = t.mapRect(box).adjusted(-2, -2, 2, 2);
        if (scale <= 0 || points < kKeptMinPoints || box.isEmpty() ||
            device.width() * device.height() > double(kKeptMaxPixels) ||
            std::abs(device.left()) > 1e6 || std::abs(device.top()) > 1e6) {
            kept.Afresh = true;
            return false;
        }
        const QRect area = device.toAlignedRect();
        const size_t pixels =
            static_cast<size_t>(area.width()) * static_cast<size_t>(area.height());
        if (keptPixels_ + pixels > kKeptMaxAllPixels) return false;
        // Drawn at the same device transform, moved by whole pixels: the same coverage.
        QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter q(&picture);
        q.setRenderHints(p.renderHints());
        // Translating by whole pixels makes the picture's coverage match what direct drawing would
        // give.
        q.setWorldTransform(t * QTransform::fromTranslate(-area.left(), -area.top()));
        PaintShape(q, shape, cx);
        q.end();
        kept.Picture = std::move(picture);
        kept.At = area.topLeft();
        keptPixels_ += pixels;
    }
    p.save();
    // The picture is placed in device pixels, which the device checks in DrawKept make one-to-one.
    p.setWorldTransform(QTransform());
    p.drawImage(kept.At, kept.Picture);
    p.restore();
    return true;
}

// Each layer's fills are drawn before its lines, so a later layer's fills cover an earlier layer's
// lines. A style is used only where both the style and its path exist. Solid fills use their
// colour, Bitmap fills an image, and every other type a gradient.
void MovieRenderer::PaintShape(QPainter& p, const Shape& shape, const ColorTransform& cx) {
    const double pixelsPerTwip = std::sqrt(std::abs(p.worldTransform().determinant()));
    for (const ShapeLayer& layer : shape.Layers) {
        for (size_t i = 0; i < layer.Fills.size() && i < layer.FillPaths.size(); ++i) {
            const QPainterPath& path = layer.FillPaths[i];
            if (path.isEmpty()) continue;
            const FillStyle& f = layer.Fills[i];
            if (f.Type == FillStyle::Solid) {
                p.fillPath(path, cx.Apply(f.Color));
            } else if (f.Type != FillStyle::Bitmap) {
                p.fillPath(path, GradientBrush(f, cx));
            } else {
                const QImage image = Transformed(f.BitmapId, cx);
                if (image.isNull()) continue;
                p.setRenderHint(QPainter::SmoothPixmapTransform, f.Smooth);
                // A repeating bitmap becomes a tiled brush under the fill matrix. Otherwise the
                // image is drawn once, clipped to the path.
                if (f.Repeat) {
                    QBrush brush(image);
                    brush.setTransform(f.Matrix);
                    p.fillPath(path, brush);
                } else {
                    p.save();
                    p.setClipPath(path, Qt::IntersectClip);
                    p.setWorldTransform(f.Matrix, true);
                    p.drawImage(0, 0, image);
                    p.restore();
                }
                // Smoothing goes back on afterwards, as DrawList sets it.
                p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            }
        }
        for (size_t i = 0; i < layer.Lines.size() && i < layer.LinePaths.size(); ++i) {
            const QPainterPath& path = layer.LinePaths[i];
            if (path.isEmpty()) continue;
            const LineStyle& l = layer.Lines[i];
            QPen pen(cx.Apply(l.Color));
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            // Strokes thinner than a pixel are drawn one pixel wide, as hairlines.
            if (l.Width * pixelsPerTwip < 1) {
                pen.setCosmetic(true);
                pen.setWidthF(1);
            } else {
                pen.setWidthF(l.Width);
            }
            p.strokePath(path, pen);
        }
    }
}

// Morph shapes are cached by character and ratio. Ratio / 65535 maps to 0..1, so 32768 gives about
// 0.5.
const Shape* MovieRenderer::ShapeOf(const Character& c, const Instance& inst) {
    if (const auto* shape = std::get_if<Shape>(&c)) return shape;
    const auto* morph = std::get_if<MorphShape>(&c);
    if (!morph) return nullptr;
    const auto key = std::make_pair(inst.Character, inst.Ratio);
    if (auto it = tweens_.find(key); it != tweens_.end()) return &it->second;
    if (tweens_.size() >= kMaxTweenShapes) {
        // kept_ keys hold shape addresses that point into this cache, so kept pictures are dropped
        // before the cache is cleared.
        ForgetKept();
        tweens_.clear();
    }
    return &tweens_.emplace(key, MorphAt(*morph, inst.Ratio / 65535.0)).first->second;
}

// The text comes from the text source when the field names a variable and the source answers;
// otherwise from the given text; otherwise from the field's initial text. Layouts are cached by
// character and text.
const FieldDrawing& MovieRenderer::FieldOf(uint16_t id, const EditText& field,
                                           const std::string* given) {
    std::optional<std::string> value;
    if (textSource_ && !field.Variable.empty()) value = textSource_(field.Variable, listClip_);
    if (!value && given) value = *given;
    auto key = std::make_pair(id, value ? std::move(*value) : field.Text);
    if (auto it = fields_.find(key); it != fields_.end()) return it->second;
    if (fields_.size() >= kMaxFieldDrawings) {
        ForgetKept();
        fields_.clear();
    }
    FieldDrawing drawing = LayOutEditText(field, key.second, *movie_, limits_);
    return fields_.emplace(std::move(key), std::move(drawing)).first->second;
}

// The frame is drawn unclipped, and the text is clipped to the field's box.
void MovieRenderer::DrawField(QPainter& p, const FieldDrawing& drawing, const ColorTransform& cx) {
    DrawShape(p, drawing.Frame, cx);
    p.save();
    p.setClipRect(drawing.Box, Qt::IntersectClip);
    DrawShape(p, drawing.Text, cx);
    p.restore();
}

// Builds the area an instance covers, in its parent's space, for masks and hit tests. Each call
// spends one draw. Shapes give their fills. Scripted sprites use the scene's current list, and
// other sprites are replayed as in DrawInstance. Bitmaps give their pixel rectangle in twips, and
// fields give their text clipped to the box. Anything else gives an empty path.
QPainterPath MovieRenderer::ClipPath(const Instance& inst, int listFrame, int64_t rest, int nesting,
                                     const actions::Clip* clip) {
    QPainterPath out;
    const Character* c = movie_->Find(inst.Character);
    if (!c || --drawBudget_ < 0) return out;
    if (const Shape* shape = ShapeOf(*c, inst)) {
        out = FilledArea(*shape);
    } else if (clip && std::holds_alternative<Sprite>(*c)) {
        // A sprite of a scene: its list as it is now, its sprites where their scripts put them.
        for (const auto& [depth, child] : clip->List) {
            Instance shown;
            const actions::Clip* scripted = ScriptedAt(clip, depth, child, shown);
            out.addPath(ClipPath(shown, clip->State.Frame, 0, nesting + 1, scripted));
        }
    } else if (const auto* sprite = std::get_if<Sprite>(c);
               sprite && nesting < limits_.MaxSpriteNesting) {
        const Timeline& tl = sprite->Timeline;
        const int64_t steps = std::max(0, listFrame - inst.PlacedFrame) + rest;
        const Advanced a = Advance(tl, EnterFrame(tl, {0, true}), steps);
        const DisplayList list = SpriteListAt(inst.Character, tl, a.State.Frame);
        for (const auto& [depth, child] : list)
            out.addPath(ClipPath(child, a.State.Frame, steps - a.TicksUsed, nesting + 1));
    } else if (const auto* bitmap = std::get_if<Bitmap>(c)) {
        out.addRect(0, 0, bitmap->Image.width() * 20.0, bitmap->Image.height() * 20.0);
    } else if (const auto* field = std::get_if<EditText>(c)) {
        const FieldDrawing& drawing = FieldOf(inst.Character, *field);
        QPainterPath box;
        box.addRect(drawing.Box);
        out = FilledArea(drawing.Text).intersected(box);
    }
    return inst.Matrix.map(out);
}

// A missing or non-bitmap character gives a null image, which PaintShape skips. Under the identity
// transform the stored image is returned as is. Otherwise each premultiplied pixel passes through
// the colour transform.
QImage MovieRenderer::Transformed(uint16_t bitmapId, const ColorTransform& cx) {
    const Character* c = movie_->Find(bitmapId);
    const auto* bitmap = c ? std::get_if<Bitmap>(c) : nullptr;
    if (!bitmap) return {};
    if (cx.IsIdentity()) return bitmap->Image;
    QImage out = bitmap->Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = cx.ApplyPremultiplied(line[x]);
    }
    return out;
}

} // namespace movie
