#pragma once
// The sounds of one movie, mixed: the event sounds its frames start (with their sound info:
// sync stop, no multiple, in and out points, loops and volume envelopes) and the streams of its
// timelines (the main one and each sprite instance's, by an id of the instance), resampled to
// one output rate and added into a stereo block. The player tells it what the playheads do; the
// program's sound output pulls the blocks.
#include "movie/Movie.h"
#include "movie/sound/Pcm16.h"

#include <functional>
#include <map>
#include <memory>

namespace movie {

constexpr int kMixRate = 44100; // the output: stereo, 16 bit, at this rate

class MovieMixer {
  public:
    explicit MovieMixer(std::shared_ptr<const Movie> movie, const Limits& limits = {});

    // A StartSound of a frame the playhead entered: a sync stop ends the sound's instances;
    // "no multiple" starts none while one plays. Sounds that cannot be decoded stay silent.
    void Start(const StartSoundTag& tag);
    // A timeline's stream from the block of a frame on (restarts it there), or silent. The
    // instance is the one playing it (0 the main timeline); at most as many streams play as
    // event sounds.
    void StartStream(uint32_t instance, const Timeline& line, int frame);
    void StopStream(uint32_t instance);
    // The main timeline's, as instance 0.
    void StartStream(int frame) { StartStream(0, movie_->Main, frame); }
    void StopStream() { StopStream(0); }
    void StopAll();
    bool Silent() const { return voices_.empty() && streams_.empty(); }

    // Runs first in every MixInto: the owner brings the playhead up to date.
    std::function<void()> BeforeMix;
    // Adds the next frames of every sound playing into stereo pairs (left, right), unclamped.
    void MixInto(int32_t* stereo, size_t frames);
    // Output frames mixed since the mixer was made: the clock of a movie paced by its sound.
    int64_t MixedFrames() const { return mixed_; }

    // The decoded samples of an event sound, or nothing when it is not played.
    const Pcm16* Decoded(uint16_t character);
    // A timeline's stream decoded (the main timeline's by default), and where each frame's
    // block starts in it (in frames of the stream's own rate); empty when there is no stream or
    // it cannot be played.
    const Pcm16& Stream(const Timeline& line);
    const Pcm16& Stream() { return Stream(movie_->Main); }
    size_t StreamFrameStart(const Timeline& line, int frame);
    size_t StreamFrameStart(int frame) { return StreamFrameStart(movie_->Main, frame); }

  private:
    struct Voice {
        const Pcm16* Pcm = nullptr;
        uint16_t Character = 0; // 0 the stream
        std::vector<EnvelopePoint> Envelope;
        double Pos = 0, Begin = 0, End = 0; // source frames
        int LoopsLeft = 1;
        uint64_t Played = 0; // output frames, for the envelope
        uint64_t Delay = 0;  // output frames of silence before it begins
    };
    // Mixes one voice; false when it ended.
    static bool MixVoice(Voice& v, int32_t* stereo, size_t frames);
    struct DecodedStream {
        Pcm16 Pcm;
        std::vector<size_t> Starts; // per frame
    };
    DecodedStream& Decode(const Timeline& line);

    std::shared_ptr<const Movie> movie_;
    Limits limits_;
    size_t budget_;                                      // decoded samples still allowed
    std::map<uint16_t, std::unique_ptr<Pcm16>> decoded_; // nullptr: not played
    std::map<const Timeline*, DecodedStream> streamsDecoded_;
    std::vector<Voice> voices_;
    std::map<uint32_t, Voice> streams_; // by instance
    int64_t mixed_ = 0;
};

} // namespace movie
