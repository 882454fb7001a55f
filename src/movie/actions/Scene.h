#pragma once
// A movie with scripts, played tick by tick: the main timeline and every sprite instance on it
// is a clip with its own playhead, display list, variables and the properties scripts set.
// Each tick moves the playing clips on a frame, brings their display lists up to date, and then
// runs the actions of every frame entered (parents before their children), with a bounded
// number of steps for all of them together. The renderer draws the clips as they are.
#include "movie/Movie.h"
#include "movie/MovieRenderer.h"
#include "movie/Playhead.h"
#include "movie/actions/Program.h"
#include "movie/actions/Value.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace movie::actions {

class Machine;

// Bounds on what scripts may cost.
struct ScriptLimits {
    int64_t StepsPerTick = 100000; // actions run in one tick, all clips together
    size_t StackDepth = 10000;
    size_t StringBytes = 1u << 20;
    size_t VariablesPerClip = 10000;
    size_t Objects = 10000;
    size_t Clips = 10000;
    int CallDepth = 32;
    int JumpsPerTick = 8; // frames one clip's actions may jump to in a tick
};

struct Clip {
    uint32_t Id = 0;
    uint16_t Character = 0; // 0 for the main timeline
    const Timeline* Line = nullptr;
    Clip* Parent = nullptr;
    uint16_t Depth = 0;
    int PlacedFrame = 0; // with the character, what makes it the same instance
    std::string Name;
    int Nesting = 0;
    int64_t Born = 0; // the tick it came
    PlayState State;
    MovieRenderer::DisplayList List; // at ListFrame
    int ListFrame = -1;
    std::map<uint16_t, std::unique_ptr<Clip>> Children;
    std::map<std::string, Value> Variables;
    // The text scripts gave text fields without a variable, by their depth; it belongs to the
    // placement it was given to (character and placed frame), and goes with it.
    struct FieldText {
        uint16_t Character = 0;
        int PlacedFrame = 0;
        std::string Text;
    };
    std::map<uint16_t, FieldText> FieldTexts;
    // What scripts set. Once a script set a property that shows (position, scale, rotation,
    // alpha, visibility), the timeline's moves no longer change its position, scale and
    // rotation.
    struct Placement {
        double X = 0, Y = 0, XScale = 100, YScale = 100, Rotation = 0; // px, %, degrees
    };
    std::optional<Placement> Moved;
    std::optional<double> Alpha; // %
    bool Visible = true;
    bool FirstActionsDue = false; // just made: its first frame's actions are not queued yet

    int FrameCount() const { return Line ? Line->FrameCount() : 0; }
};

class Scene {
  public:
    explicit Scene(std::shared_ptr<const Movie> movie, const Limits& limits = {},
                   const ScriptLimits& scriptLimits = {});
    ~Scene();

    // One frame tick (the scene starts on the first frame, its actions run).
    void Tick();
    int64_t Ticks() const { return ticks_; }

    // The main timeline as the player's commands move it: a jump runs no actions.
    void GotoFrame(int frame);
    void SetPlaying(bool playing);
    // Actions from outside the timelines (a button's), on the main timeline.
    void Run(const std::vector<std::shared_ptr<const Program>>& programs);

    const Clip& Root() const { return *root_; }
    Clip* Find(uint32_t id) const;
    // A variable as text, by a path as scripts write it ("score", "/ball:score",
    // "_root.ball.score") from a clip (the main timeline by default, or when the clip is gone);
    // nothing when its clip or the variable does not exist.
    std::optional<std::string> VariableText(const std::string& path, const Clip* from = nullptr);
    // Sets a variable to a text; false when its clip does not exist.
    bool SetVariableText(const std::string& path, const std::string& text);

    // The text field placed at a depth of a clip's list, or nullptr.
    const EditText* FieldAt(const Clip& clip, uint16_t depth) const;
    // The text a script gave the field at a depth of a clip's list, or nullptr (the field then
    // shows its variable or its initial text).
    const std::string* FieldText(const Clip& clip, uint16_t depth) const;

    // The matrix and colour transform a clip is drawn with, given its placement's.
    QTransform MatrixOf(const Clip& clip, const QTransform& placed) const;
    ColorTransform CxFormOf(const Clip& clip, const ColorTransform& placed) const;
    // The placement of a clip in its parent's display list (none for the main timeline).
    const MovieRenderer::Instance* PlacementOf(const Clip& clip) const;

    // What scripts did that the player does not (getURL, runaway scripts), each once.
    const std::set<std::string>& Reports() const { return reports_; }
    void Report(const std::string& text) { reports_.insert(text); }

    // The program's clock (ms since the movie started) and random source (0 .. range - 1).
    std::function<int64_t()> Clock;
    // Called whenever a clip comes to a frame (ticks, jumps, new clips), before the frame's
    // actions run; frames a jump passes over are not entered. The first frame came before it
    // could be set.
    std::function<void(const Clip&)> Entered;
    std::function<int(int)> Random;

    const Movie& Data() const { return *movie_; }
    const ScriptLimits& Bounds() const { return scriptLimits_; }
    Conversions& Convert() { return conv_; }

  private:
    friend class Machine;
    // The first frame: its display lists and actions.
    void Start();
    // Moves a clip's display list to a frame and makes and removes its child clips to match.
    void SetFrame(Clip& clip, int frame);
    void SyncChildren(Clip& clip);
    // Queues the actions of the frame a clip is on (when self) and the first frames' of the
    // sprites it has just made, in the order of the frame's tags: a sprite placed before the
    // frame's first action tag runs before the frame's actions, one placed after runs after.
    void QueueEntered(Clip& clip, bool self);
    void Forget(Clip& clip);
    void Advance(Clip& clip);
    // A jump by a clip's actions: the frame's actions run after the ones running now.
    void Jump(Clip& clip, int frame);
    void RunQueue();
    void RunFrame(Clip& clip);

    std::shared_ptr<const Movie> movie_;
    Limits limits_;
    ScriptLimits scriptLimits_;
    Conversions conv_;
    std::unique_ptr<Clip> root_;
    std::unordered_map<uint32_t, Clip*> clips_;
    uint32_t nextId_ = 1;
    int64_t ticks_ = 0;
    // Clips whose entered frame's actions are due, with that frame: a clip that moved on since
    // runs the actions of the frame it is on when that one's turn comes.
    std::deque<std::pair<uint32_t, int>> queue_;
    std::map<uint32_t, int> jumps_;
    std::set<std::string> reports_;
    std::vector<std::unique_ptr<Clip>> graveyard_; // clips gone while scripts ran
    std::unique_ptr<Machine> machine_;
};

} // namespace movie::actions
