#pragma once
// MP3 sound through the system's libmpg123, fed block by block from memory.
//
// The decoder takes MP3 frames only. Who strips what: for DefineSound the caller drops the 16-bit
// SeekSamples before the frames; for SoundStreamBlock it drops the 16-bit SampleCount and the
// 16-bit SeekSamples of each block. (Left in, those bytes are skipped as junk before the next
// frame header, so a mistake costs no crash, only a wrong start.)
#include "movie/sound/Pcm16.h"

#include <cstddef>
#include <string_view>

typedef struct mpg123_handle_struct mpg123_handle;

namespace movie {

class Mp3Decoder {
  public:
    // At most `maxFrames` frames (one sample of every channel) are decoded and at most `maxBytes`
    // bytes accepted in all; past either the rest is dropped and `Output().Problem` says so.
    Mp3Decoder(size_t maxFrames, size_t maxBytes);
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    // Decodes the next bytes of the stream and appends every sample they complete to
    // `Output().Samples`. A frame cut between two blocks is finished by the next one. Junk and
    // broken frames are skipped, never fatal (with a `Problem` text where the library reports
    // them). Returns false when nothing more will be decoded: a cap was reached or the library
    // failed to start.
    bool Feed(std::string_view bytes);

    // Marks the end of the stream: a stream that gave no samples gets a `Problem` text.
    void Finish();

    // The samples so far with the stream's rate and channels (0 until the first frame). The
    // caller may take the samples (move or clear them) between feeds: the caps count all frames
    // decoded since construction, not what the vector holds.
    Pcm16& Output() { return out_; }
    size_t FramesDecoded() const { return frames_; }

  private:
    void Drain();
    bool Append(const int16_t* samples, size_t count); // false once the frame cap is reached
    void Note(const char* problem);

    mpg123_handle* handle_ = nullptr;
    Pcm16 out_;
    size_t maxFrames_;
    size_t maxBytes_;
    size_t frames_ = 0;
    size_t bytesFed_ = 0;
    int rate_ = 0; // the format of the frames being decoded now
    int channels_ = 0;
    bool ended_ = false;
};

// An event sound's frames at once (SeekSamples already dropped).
Pcm16 DecodeMp3(std::string_view frames, size_t maxFrames, size_t maxBytes);

} // namespace movie
