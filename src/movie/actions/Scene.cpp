/*
 * Runs the timelines of a movie and the scripts on their frames. The main timeline and each sprite
 * instance are Clips registered by id in clips_. Tick advances every playing clip one frame, and
 * SetFrame rebuilds a clip's display list and creates or drops its child clips to match.
 * QueueEntered puts each frame whose scripts are due on a queue, and RunQueue then hands that
 * queue to the Machine. Scripts can remove clips while they run, so removed clips are unregistered
 * at once but kept in graveyard_ until the queue is done, and each queued entry is checked against
 * clips_ first.
 */
#include "movie/actions/Scene.h"

#include "movie/actions/Interpreter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace movie::actions {

Scene::Scene(std::shared_ptr<const Movie> movie, const Limits& limits,
             const ScriptLimits& scriptLimits)
    : movie_(std::move(movie)), limits_(limits), scriptLimits_(scriptLimits),
      machine_(std::make_unique<Machine>(*this)) {
    conv_.Version = movie_->Version;
    // Dotted path used as a clip's text: a clip b inside a gives "_level0.a.b", and an id no
    // longer registered gives an empty string.
    conv_.ClipPath = [this](uint32_t id) {
        std::string path;
        const Clip* c = Find(id);
        if (!c) return path;
        for (; c->Parent; c = c->Parent)
            path = "." + c->Name + path;
        return "_level0" + path;
    };
    // Empty once the clip or the text field at that depth is gone.
    conv_.FieldPath = [this](const FieldRef& f) {
        const Clip* c = Find(f.Clip);
        if (!c || !FieldAt(*c, f.Depth)) return std::string();
        return conv_.ClipPath(f.Clip) + "." + c->List.at(f.Depth).Name;
    };
    // A frame rate of 0 or less counts as 12.
    const double rate = movie_->FrameRate > 0 ? movie_->FrameRate : 12;
    Clock = [this, rate] {
        // Milliseconds of movie time from the tick count: tick 48 at 24 frames a second gives
        // 2000.
        return static_cast<int64_t>(static_cast<double>(ticks_) * 1000 / rate);
    };
    // Seeded with 1, so each scene draws the same sequence; the engine is shared, so copies of the
    // function draw from one stream. range must be above zero.
    Random = [engine = std::make_shared<std::minstd_rand>(1)](int range) {
        return static_cast<int>((*engine)() % static_cast<unsigned>(range));
    };
    Start();
}

Scene::~Scene() = default;

Clip* Scene::Find(uint32_t id) const {
    const auto it = clips_.find(id);
    return it != clips_.end() ? it->second : nullptr;
}

void Scene::Start() {
    // The root takes the next id, like every clip, so ids are not reused.
    root_ = std::make_unique<Clip>();
    root_->Id = nextId_++;
    root_->Line = &movie_->Main;
    root_->State = {0, true};
    clips_[root_->Id] = root_.get();
    ticks_ = 0;
    machine_->NewTick();
    jumps_.clear();
    // Frame 0 is shown, building its child clips, before any script is queued, so the first
    // scripts can address children placed on that frame.
    SetFrame(*root_, 0);
    QueueEntered(*root_, true);
    RunQueue();
}

void Scene::Tick() {
    // The clock moves and jump counts reset first; then every clip moves before any script runs.
    ++ticks_;
    jumps_.clear();
    machine_->NewTick();
    Advance(*root_);
    RunQueue();
}

void Scene::Advance(Clip& clip) {
    // Creation sets Born to ticks_, so clips made this tick stay on frame 0, including those made
    // while this walk goes on.
    if (clip.Born == ticks_) return; // its first frame came this tick
    const int count = clip.FrameCount();
    if (clip.State.Playing && count > 1) {
        // Wraps around: with 3 frames, frame 2 goes to 0. A stopped or one-frame clip neither
        // moves nor runs its frame scripts again.
        const int next = (clip.State.Frame + 1) % count;
        SetFrame(clip, next);
        QueueEntered(clip, true);
    }
    // Children move after their parent's SetFrame, which may have replaced them; new ones stop at
    // the Born check.
    for (auto& [depth, child] : clip.Children)
        Advance(*child);
}

void Scene::SetFrame(Clip& clip, int frame) {
    const int count = clip.FrameCount();
    if (count == 0) return;
    frame = std::clamp(frame, 0, count - 1);
    // Display lists only replay forward: from 2 to 5 applies frames 3 to 5, and from 5 to 1 clears
    // the list and applies frames 0 and 1.
    if (frame < clip.ListFrame) {
        clip.List.clear();
        clip.ListFrame = -1;
    }
    while (clip.ListFrame < frame) {
        ++clip.ListFrame;
        MovieRenderer::Apply(clip.List, clip.Line->Frames[static_cast<size_t>(clip.ListFrame)],
                             clip.ListFrame);
    }
    clip.State.Frame = frame;
    if (Entered) Entered(clip);
    SyncChildren(clip);
}

void Scene::SyncChildren(Clip& clip) {
    // Stored field text belongs to one placement: it is dropped once its depth is empty or holds
    // another character or a later placement.
    std::erase_if(clip.FieldTexts, [&clip](const auto& entry) {
        const auto inst = clip.List.find(entry.first);
        return inst == clip.List.end() || inst->second.Character != entry.second.Character ||
               inst->second.PlacedFrame != entry.second.PlacedFrame;
    });
    for (auto it = clip.Children.begin(); it != clip.Children.end();) {
        const auto inst = clip.List.find(it->first);
        Clip& child = *it->second;
        // A child survives only while its depth holds the same character from the same placing
        // frame, so a re-placement makes a new clip.
        if (inst != clip.List.end() && inst->second.Character == child.Character &&
            inst->second.PlacedFrame == child.PlacedFrame) {
            ++it;
            continue;
        }
        // Unregistered at once with all its descendants, so queued entries and running scripts no
        // longer find it.
        Forget(child);
        // Kept until no script runs: the one running may belong to it.
        graveyard_.push_back(std::move(it->second));
        it = clip.Children.erase(it);
    }
    // Past the nesting limit, sprites are shown without clips or scripts.
    if (clip.Nesting + 1 >= limits_.MaxSpriteNesting) return;
    for (const auto& [depth, inst] : clip.List) {
        if (clip.Children.count(depth)) continue;
        const Character* c = movie_->Find(inst.Character);
        const auto* sprite = c ? std::get_if<Sprite>(c) : nullptr;
        if (!sprite) continue;
        // Once the clip cap is reached, no more instances get clips, and the rest of this list is
        // skipped too.
        if (clips_.size() >= scriptLimits_.Clips) {
            Report("more sprite instances than allowed; the rest are drawn without scripts");
            return;
        }
        auto child = std::make_unique<Clip>();
        child->Id = nextId_++;
        child->Character = inst.Character;
        child->Line = &sprite->Timeline;
        child->Parent = &clip;
        child->Depth = depth;
        child->PlacedFrame = inst.PlacedFrame;
        // Unnamed instances are named after their id, such as "instance7".
        child->Name = inst.Name.empty() ? "instance" + std::to_string(child->Id) : inst.Name;
        child->Nesting = clip.Nesting + 1;
        // Born keeps Advance from moving it this tick, and FirstActionsDue lets QueueEntered queue
        // its first frame once.
        child->Born = ticks_;
        child->State = {0, true};
        Clip& made = *child;
        clips_[made.Id] = &made;
        clip.Children.emplace(depth, std::move(child));
        made.FirstActionsDue = true;
        // Builds its own children in turn, down to the nesting limit.
        SetFrame(made, 0);
    }
}

// Queues the clip's frame scripts when self is set, and the first-frame scripts of children still
// due, depth first. Children placed by tags before the frame's scripts run before the clip's own
// scripts; those placed after run after them.
void Scene::QueueEntered(Clip& clip, bool self) {
    const int count = clip.FrameCount();
    if (count == 0) return;
    const Frame& f =
        clip.Line->Frames[static_cast<size_t>(std::clamp(clip.State.Frame, 0, count - 1))];
    // True when a tag after the frame's script point places a character at this depth.
    const auto placedAfterScripts = [&f](uint16_t depth) {
        for (size_t i = f.TagsBeforeScripts; i < f.Display.size(); ++i)
            if (const auto* p = std::get_if<PlaceTag>(&f.Display[i]);
                p && p->Depth == depth && p->Character)
                return true;
        return false;
    };
    for (const bool after : {false, true}) {
        if (after && self) queue_.push_back({clip.Id, clip.State.Frame});
        for (auto& [depth, child] : clip.Children)
            if (child->FirstActionsDue && placedAfterScripts(depth) == after) {
                // Cleared as it is queued, so each child's first frame is queued at most once.
                child->FirstActionsDue = false;
                QueueEntered(*child, true);
            }
    }
}

void Scene::Forget(Clip& clip) {
    clips_.erase(clip.Id);
    for (auto& [depth, child] : clip.Children)
        Forget(*child);
}

void Scene::Jump(Clip& clip, int frame) {
    const int count = clip.FrameCount();
    // Clips already removed are left alone.
    if (count == 0 || !Find(clip.Id)) return;
    frame = std::clamp(frame, 0, count - 1);
    // A jump to the frame already shown runs nothing.
    if (frame == clip.State.Frame) return;
    SetFrame(clip, frame);
    // A clip's own frame scripts are queued for at most JumpsPerTick jumps a tick; past that, the
    // frame is still shown and children's first frames still queue. With a limit of 2, the third
    // jump shows its frame without its scripts.
    QueueEntered(clip, ++jumps_[clip.Id] <= scriptLimits_.JumpsPerTick);
}

void Scene::RunQueue() {
    // First in, first out, so scripts queued by running scripts run in the same call. Entries are
    // skipped when the clip is gone or has since moved to another frame.
    while (!queue_.empty() && machine_->Going()) {
        const auto [id, frame] = queue_.front();
        queue_.pop_front();
        if (Clip* c = Find(id); c && c->State.Frame == frame) RunFrame(*c);
    }
    // Whatever is left when the machine stops is dropped, and the graveyard is emptied only now,
    // when no script runs.
    queue_.clear();
    graveyard_.clear();
}

void Scene::RunFrame(Clip& clip) {
    const auto& frames = clip.Line->Frames;
    if (clip.State.Frame < 0 || clip.State.Frame >= static_cast<int>(frames.size())) return;
    // Copied: the scripts may move the clip to another frame.
    const auto scripts = frames[static_cast<size_t>(clip.State.Frame)].Scripts;
    for (const auto& script : scripts) {
        if (!machine_->Going() || !Find(clip.Id)) break;
        machine_->Run(script, clip);
    }
}

void Scene::GotoFrame(int frame) {
    SetFrame(*root_, frame);
    QueueEntered(*root_, false); // and dropped: the player's own jumps run no actions
    // Clearing the queue also drops the first-frame scripts of any children this jump created;
    // QueueEntered has already marked them done, so those never run.
    queue_.clear();
    graveyard_.clear();
}

void Scene::SetPlaying(bool playing) {
    // Only the main timeline; children keep their own play state.
    root_->State.Playing = playing;
}

void Scene::Run(const std::vector<std::shared_ptr<const Program>>& programs) {
    // Starts a fresh tick for the machine and the jump counts. It then runs the programs in order
    // on the main timeline while the machine goes on, and finally the frame scripts they queued.
    jumps_.clear();
    machine_->NewTick();
    for (const auto& program : programs)
        if (machine_->Going()) machine_->Run(program, *root_);
    RunQueue();
}

std::optional<std::string> Scene::VariableText(const std::string& path, const Clip* from) {
    // A clip no longer registered falls back to the main timeline.
    Clip* start = from ? Find(from->Id) : nullptr;
    const Value v = machine_->GetVariable(start ? *start : *root_, path);
    // Undefined gives nothing; any other value is converted to text.
    if (std::holds_alternative<Undefined>(v)) return std::nullopt;
    return conv_.String(v);
}

bool Scene::SetVariableText(const std::string& path, const std::string& text) {
    // Always resolved from the main timeline; the result is the machine's.
    return machine_->SetVariable(*root_, path, text);
}

const EditText* Scene::FieldAt(const Clip& clip, uint16_t depth) const {
    const auto it = clip.List.find(depth);
    // Null for an empty depth, an unknown character or a character that is not a text field.
    const Character* c = it != clip.List.end() ? movie_->Find(it->second.Character) : nullptr;
    return c ? std::get_if<EditText>(c) : nullptr;
}

const std::string* Scene::FieldText(const Clip& clip, uint16_t depth) const {
    const auto it = clip.FieldTexts.find(depth);
    return it != clip.FieldTexts.end() ? &it->second.Text : nullptr;
}

QTransform Scene::MatrixOf(const Clip& clip, const QTransform& placed) const {
    // Without a script placement, the timeline's matrix stands.
    if (!clip.Moved) return placed;
    const Clip::Placement& p = *clip.Moved;
    // Kept within what a painter can draw.
    const double sx = std::clamp(p.XScale, -1e5, 1e5) / 100;
    const double sy = std::clamp(p.YScale, -1e5, 1e5) / 100;
    // Degrees to radians; XScale 200 with Rotation 90 gives m11 = 0 and m12 = 2, which Decompose
    // turns back into the same placement.
    const double r = p.Rotation * std::numbers::pi / 180;
    // Positions are clamped to a million pixels each way and turned back into twips.
    return QTransform(sx * std::cos(r), sx * std::sin(r), -sy * std::sin(r), sy * std::cos(r),
                      std::clamp(p.X, -1e6, 1e6) * 20, std::clamp(p.Y, -1e6, 1e6) * 20);
}

ColorTransform Scene::CxFormOf(const Clip& clip, const ColorTransform& placed) const {
    ColorTransform cx = placed;
    // Alpha percent becomes the multiplier, so 50 gives 0.5, clamped to 100 times either way; the
    // other channels keep the placed values.
    if (clip.Alpha) cx.Mul[3] = static_cast<float>(std::clamp(*clip.Alpha, -1e4, 1e4) / 100);
    return cx;
}

const MovieRenderer::Instance* Scene::PlacementOf(const Clip& clip) const {
    // The main timeline has no placement, and a child whose depth is now empty gives null.
    if (!clip.Parent) return nullptr;
    const auto it = clip.Parent->List.find(clip.Depth);
    return it != clip.Parent->List.end() ? &it->second : nullptr;
}

} // namespace movie::actions
