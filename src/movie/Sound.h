#pragma once
// The sounds of a movie as the reader keeps them: event sounds in the dictionary (their bytes as
// stored, decoded when first played), the start tags of each frame with their sound info, and a
// timeline's stream (its head, and one block of bytes per frame).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace movie {

// How samples are stored: the format code of the file (0 and 3 PCM, 1 ADPCM, 2 MP3, 4 to 6
// Nellymoser, 11 Speex), the rate, the sample size and the channels.
struct SoundFormat {
    int Code = 0;
    int Rate = 5512; // 5512 (really 5512.5), 11025, 22050 or 44100
    bool Bits16 = true;
    int Channels = 1;
};

// An event sound: DefineSound.
struct Sound {
    SoundFormat Format;
    uint32_t SampleCount = 0; // per channel, as the tag says
    std::string Data;         // as stored, after the tag's header
};

// A point of a volume envelope: at a position (44100 Hz samples from the start of playback),
// the volume of each channel, 0 to 32768.
struct EnvelopePoint {
    uint32_t Position = 0;
    uint16_t Left = 32768, Right = 32768;
};

struct SoundInfo {
    bool SyncStop = false;   // stops the sound's instances instead of starting one
    bool NoMultiple = false; // does not start while the sound is already playing
    std::optional<uint32_t> InPoint, OutPoint; // 44100 Hz samples
    uint16_t Loops = 1;
    std::vector<EnvelopePoint> Envelope;
};

// StartSound: an event sound started (or stopped) when the playhead enters the frame.
struct StartSoundTag {
    uint16_t Character = 0;
    SoundInfo Info;
};

// SoundStreamHead and SoundStreamHead2: the timeline's stream, one block per frame that has one.
struct StreamHead {
    SoundFormat Format;
    uint16_t SamplesPerBlock = 0; // per channel, as the head says
};

} // namespace movie
