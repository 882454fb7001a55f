/*
 * Tracks, for each timeline instance id, the frame it last showed and whether its stream is
 * playing, and turns each tick's view of the playheads into mixer calls and Started reports. A
 * pass calls Show for every instance present, then EndPass drops the tracks that were not shown
 * and stops their streams. PassPlayhead builds that pass by walking the display lists of nested
 * sprites, giving them ids kept from pass to pass. PassScene builds it from a clip tree. The
 * searches for sprites with sounds within are cached per sprite and per timeline.
 */
#include "movie/sound/TimelineSounds.h"

#include "movie/Playhead.h"
#include "movie/actions/Scene.h"
#include "movie/sound/MovieMixer.h"

#include <algorithm>
#include <utility>

namespace movie {
namespace {

// Frames of sprite timelines one pass may walk through.
constexpr int64_t kMaxPassWork = 1 << 18;

} // namespace

bool HasSounds(const Movie& movie) {
    if (movie.Main.HasSounds) return true;
    return std::any_of(movie.Dictionary.begin(), movie.Dictionary.end(), [](const auto& entry) {
        const auto* sprite = std::get_if<Sprite>(entry.second.get());
        return sprite && sprite->Timeline.HasSounds;
    });
}

TimelineSounds::TimelineSounds(const Movie& movie, MovieMixer* mixer, const Limits& limits)
    : movie_(movie), mixer_(mixer), limits_(limits) {}

void TimelineSounds::Enter(uint32_t instance, uint16_t sprite, const Timeline& line, int frame,
                           bool play) {
    if (!line.HasSounds || frame < 0 || frame >= line.FrameCount()) return;
    Track& t = tracks_[instance];
    // Showing the same frame again starts nothing.
    if (t.Line == &line && t.Frame == frame) return;
    // Restart stays set until Show clears it. It is set by a change of timeline or by any frame
    // other than the next: after frame 4, entering 5 leaves it alone, while entering 2 sets it.
    t.Restart = t.Restart || t.Line != &line || frame != t.Frame + 1;
    t.Line = &line;
    t.Frame = frame;
    for (const StartSoundTag& tag : line.Frames[static_cast<size_t>(frame)].Sounds) {
        const Character* c = movie_.Find(tag.Character);
        const Sound* sound = c ? std::get_if<Sound>(c) : nullptr;
        // Sync-stop tags are not reported as started, but they still reach the mixer, which ends
        // that sound's instances.
        if (sound && !tag.Info.SyncStop && Started)
            Started(sprite, tag.Character, frame, sound->Format.Code);
        if (mixer_ && play) mixer_->Start(tag);
    }
}

void TimelineSounds::Show(uint32_t instance, uint16_t sprite, const Timeline& line, int frame,
                          bool playing, bool play) {
    if (!line.HasSounds || frame < 0 || frame >= line.FrameCount()) return;
    Track& t = tracks_[instance];
    t.Shown = true;
    // The stream first, from the frame entered, then the frame's event sounds.
    const bool entering = t.Line != &line || t.Frame != frame;
    const bool jumped = t.Restart || t.Line != &line || (entering && frame != t.Frame + 1);
    // The stream stops when the instance is not playing, or when it jumped while only listing
    // frames long past.
    if (line.Stream && (!playing || (jumped && !play))) {
        // A stream does not start on a frame long past: it starts on the first frame played.
        if (t.Streaming && mixer_) mixer_->StopStream(instance);
        t.Streaming = false;
    } else if (line.Stream && play && (!t.Streaming || jumped)) {
        if (mixer_) mixer_->StartStream(instance, line, frame);
        if (Started) Started(sprite, 0, frame, line.Stream->Format.Code);
        t.Streaming = true;
    }
    // Event sounds are started after the stream, so the stream restart comes first.
    Enter(instance, sprite, line, frame, play);
    t.Restart = false;
}

void TimelineSounds::EndPass() {
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        // The exchange clears Shown for the next pass while it tests it.
        if (std::exchange(it->second.Shown, false)) {
            ++it;
            continue;
        }
        if (mixer_) mixer_->StopStream(it->first);
        it = tracks_.erase(it);
    }
}

void TimelineSounds::Silenced() {
    for (auto& [id, t] : tracks_) {
        if (t.Streaming && mixer_) mixer_->StopStream(id);
        t.Streaming = false;
    }
}

bool TimelineSounds::PlacesSounds(const Timeline& line, int nesting) {
    if (const auto it = placesSounds_.find(&line); it != placesSounds_.end()) return it->second;
    bool places = false;
    for (const Frame& f : line.Frames)
        for (const DisplayTag& tag : f.Display)
            if (const auto* place = std::get_if<PlaceTag>(&tag);
                place && place->Character && !places)
                places = SoundsWithin(*place->Character, nesting + 1);
    return placesSounds_[&line] = places;
}

bool TimelineSounds::SoundsWithin(uint16_t id, int nesting) {
    if (const auto it = soundsWithin_.find(id); it != soundsWithin_.end()) return it->second;
    const Character* c = movie_.Find(id);
    const auto* sprite = c ? std::get_if<Sprite>(c) : nullptr;
    if (!sprite || nesting >= limits_.MaxSpriteNesting) return false;
    // The provisional false ends the recursion on a sprite that contains itself.
    soundsWithin_[id] = false; // a sprite placed in itself adds nothing
    const bool within = sprite->Timeline.HasSounds || PlacesSounds(sprite->Timeline, nesting);
    return soundsWithin_[id] = within;
}

void TimelineSounds::ShowSprites(const MovieRenderer::DisplayList& list, int listFrame,
                                 int64_t rest, uint32_t parent, int nesting, bool play) {
    if (nesting >= limits_.MaxSpriteNesting) return;
    for (const auto& [depth, inst] : list) {
        // Clipping masks and sprites with no sounds within are skipped.
        if (inst.ClipDepth > 0 || !SoundsWithin(inst.Character, nesting)) continue;
        const Timeline& tl = std::get<Sprite>(*movie_.Find(inst.Character)).Timeline;
        // Each instance costs up to its frames: a movie of sprites repeating sprites is bounded.
        work_ += tl.FrameCount() + 1;
        if (work_ > kMaxPassWork) return;
        // Where the renderer has it: placed on its first frame, a frame a tick since.
        const int64_t steps = std::max(0, listFrame - inst.PlacedFrame) + rest;
        const Advanced a = Advance(tl, EnterFrame(tl, {0, true}), steps);
        const SpriteKey key{parent, depth, inst.Character, inst.PlacedFrame};
        const auto known = spriteIds_.find(key);
        // A key not seen in the last pass gets a fresh id, so a sprite placed again starts a new
        // track.
        const uint32_t id = known != spriteIds_.end() ? known->second : nextSpriteId_++;
        spriteIdsSeen_[key] = id;
        Show(id, inst.Character, tl, a.State.Frame, a.State.Playing, play);
        if (!PlacesSounds(tl, nesting)) continue;
        MovieRenderer::DisplayList inner;
        // The inner display list is rebuilt by applying every frame up to the one reached.
        for (int i = 0; i <= a.State.Frame; ++i)
            MovieRenderer::Apply(inner, tl.Frames[static_cast<size_t>(i)], i);
        // Nested sprites get only the ticks this sprite did not use in its own advance.
        ShowSprites(inner, a.State.Frame, steps - a.TicksUsed, id, nesting + 1, play);
    }
}

void TimelineSounds::PassPlayhead(const MovieRenderer::DisplayList& list, int frame, bool playing,
                                  int64_t rest, bool play) {
    Show(0, 0, movie_.Main, frame, playing, play);
    work_ = 0;
    ShowSprites(list, frame, rest, 0, 0, play);
    // Keys not seen in this pass are forgotten.
    spriteIds_ = std::exchange(spriteIdsSeen_, {});
    EndPass();
}

void TimelineSounds::ShowClip(const actions::Clip& clip, bool play) {
    if (clip.Line)
        Show(clip.Id, clip.Character, *clip.Line, clip.State.Frame, clip.State.Playing, play);
    for (const auto& [depth, child] : clip.Children)
        ShowClip(*child, play);
}

// Clips without a timeline are not shown, but their children still are.
void TimelineSounds::PassScene(const actions::Clip& root, bool play) {
    ShowClip(root, play);
    EndPass();
}

} // namespace movie
