#pragma once
// The program's one sound output: the mixers of the movies that play add into it, and a device
// pulls stereo blocks at the mix rate from it. Without a device (no audio device, --mute, the
// driver's virtual clock) no movie makes a mixer and nothing is played; a device that fails only
// says it no longer plays, and movies paced by their sound go back to the clock.
#include "movie/sound/MovieMixer.h"

#include <cstdint>
#include <vector>

class SoundOutput {
  public:
    static SoundOutput& Instance();

    // A device that pulls samples is present (movies make mixers), and whether it is pulling now.
    void SetDevice(bool present);
    bool HasDevice() const { return device_; }
    void SetPlaying(bool playing) { playing_ = playing && device_; }
    bool Playing() const { return playing_; }

    void Add(movie::MovieMixer* mixer);
    void Remove(movie::MovieMixer* mixer);
    // The next frames of all mixers together: stereo pairs, clamped to 16 bits.
    void Pull(int16_t* stereo, size_t frames);

  private:
    bool device_ = false;
    bool playing_ = false;
    std::vector<movie::MovieMixer*> mixers_;
    std::vector<int32_t> sum_;
};

// A device that plays nothing: it pulls what it is asked to and keeps it, and writes it as a
// WAV file. Tests listen through it; while it lives it is the output's device.
class NullSink {
  public:
    NullSink();
    ~NullSink();
    NullSink(const NullSink&) = delete;
    NullSink& operator=(const NullSink&) = delete;

    void Pull(size_t frames);
    const std::vector<int16_t>& Received() const { return received_; }
    // A 16-bit stereo WAV file at the mix rate; false when it cannot be written.
    bool WriteWav(const std::string& path) const;

  private:
    std::vector<int16_t> received_;
};
