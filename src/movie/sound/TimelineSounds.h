#pragma once
// What the playheads of a movie's timelines do, told to its mixer. Each timeline instance (the
// main timeline, or a sprite placed somewhere) has an id. A frame an instance enters starts its
// event sounds; at the end of each tick a pass shows which instances are there and whether they
// play: a playing instance's stream starts from the frame it shows when it began playing or
// after a jump or a loop back, and stops when the instance stops or is gone.
#include "movie/Movie.h"
#include "movie/MovieRenderer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>

namespace movie {

class MovieMixer;
namespace actions {
struct Clip;
}

// Whether any timeline of the movie (the main one or a sprite's) has an event sound or a stream.
bool HasSounds(const Movie& movie);

class TimelineSounds {
  public:
    // mixer: none when nothing is played (the sounds are still listed).
    TimelineSounds(const Movie& movie, MovieMixer* mixer, const Limits& limits = {});

    // An instance shows a frame. Entering it (a frame other than the one it showed last) starts
    // the frame's event sounds, played when play says so (frames long past are only listed).
    void Enter(uint32_t instance, uint16_t sprite, const Timeline& line, int frame,
               bool play = true);
    // A pass over the instances there at the end of a tick: Show each (entering its frame as
    // Enter does), then EndPass stops the streams of the instances not shown.
    void Show(uint32_t instance, uint16_t sprite, const Timeline& line, int frame, bool playing,
              bool play = true);
    void EndPass();
    // A whole pass over a playhead-driven movie: the main timeline (instance 0) at a frame, with
    // its display list there, and the sprites placed in it at the frames they have come to
    // after resting for rest ticks (as the renderer draws them).
    void PassPlayhead(const MovieRenderer::DisplayList& list, int frame, bool playing, int64_t rest,
                      bool play = true);
    // A whole pass over a scene's clips, by their ids.
    void PassScene(const actions::Clip& root, bool play = true);
    // The streams stop (the mixer fell silent: hidden, stopped); they start again on the next
    // pass where their instances play.
    void Silenced();

    // Each sound started: the sprite whose timeline started it (0 the main timeline), the sound
    // character (0 the stream), the frame of its timeline and the format code.
    std::function<void(uint16_t sprite, uint16_t character, int frame, int format)> Started;

  private:
    struct Track {
        const Timeline* Line = nullptr;
        int Frame = -1;
        bool Streaming = false; // its stream was started and not stopped since
        bool Restart = false;   // jumped since: the stream starts again from the frame reached
        bool Shown = false;     // in this pass
    };
    // Whether a sprite's timeline, or one placed in it, has sounds.
    bool SoundsWithin(uint16_t sprite, int nesting);
    // Whether a timeline places a sprite with sounds within.
    bool PlacesSounds(const Timeline& line, int nesting);
    void ShowSprites(const MovieRenderer::DisplayList& list, int listFrame, int64_t rest,
                     uint32_t parent, int nesting, bool play);
    void ShowClip(const actions::Clip& clip, bool play);

    const Movie& movie_;
    MovieMixer* mixer_;
    Limits limits_;
    std::map<uint32_t, Track> tracks_;
    std::map<uint16_t, bool> soundsWithin_;
    std::map<const Timeline*, bool> placesSounds_;
    // A playhead-driven movie's sprite instances with sounds, by their parent's id, depth,
    // character and the frame they were placed on.
    using SpriteKey = std::tuple<uint32_t, uint16_t, uint16_t, int>;
    std::map<SpriteKey, uint32_t> spriteIds_, spriteIdsSeen_;
    uint32_t nextSpriteId_ = 1;
    int64_t work_ = 0; // of this pass
};

} // namespace movie
