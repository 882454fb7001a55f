#pragma once
// The sound device's Qt Multimedia side lives in a module of its own (sibrena-audio), which the
// window host loads only when it opens sound. A run without sound (the driver, --mute) thus never
// loads Qt Multimedia and the two dozen libraries it brings, which start-up would otherwise map
// and relocate. The module knows nothing of the player: the player hands it these hooks.
#include <cstddef>
#include <cstdint>

extern "C" {

struct SibrenaAudioHooks {
    int Rate; // stereo frames a second, 16-bit samples
    // Fills frames of interleaved stereo samples.
    void (*Pull)(std::int16_t* stereo, std::size_t frames);
    // A sink exists (true) or has gone (false).
    void (*SetDevice)(bool present);
    // The sink plays, or has stopped (a busy or vanished device).
    void (*SetPlaying)(bool playing);
};

// Opens the default output and starts pulling through the hooks, which must outlive the sink;
// nullptr when there is no output or it refuses the format (the hooks are then not called).
typedef void* (*SibrenaAudioOpenFunction)(const SibrenaAudioHooks* hooks);
// Stops and frees what the open function returned.
typedef void (*SibrenaAudioCloseFunction)(void* sink);
}

inline constexpr const char* kAudioOpenSymbol = "SibrenaAudioOpen";
inline constexpr const char* kAudioCloseSymbol = "SibrenaAudioClose";
