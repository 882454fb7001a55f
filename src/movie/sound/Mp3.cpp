#include "movie/sound/Mp3.h"

#include <algorithm>
#include <array>
#include <mpg123.h>

namespace movie {
namespace {

// Libraries before 1.27 need this once per process (later ones do nothing here).
bool InitLibrary() {
    static const bool ok = mpg123_init() == MPG123_OK;
    return ok;
}

} // namespace

Mp3Decoder::Mp3Decoder(size_t maxFrames, size_t maxBytes)
    : maxFrames_(maxFrames), maxBytes_(maxBytes) {
    int error = MPG123_OK;
    if (InitLibrary()) handle_ = mpg123_new(nullptr, &error);
    if (!handle_) {
        Note("the MP3 decoder could not start");
        ended_ = true;
        return;
    }
    // No messages on stderr; no gapless trimming (a movie's MP3 carries its own seek samples);
    // ID3 tags skipped, not parsed; resync through junk of any length, as movies hold only frames.
    mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_SKIP_ID3V2, 0);
    mpg123_param(handle_, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    mpg123_param(handle_, MPG123_RESYNC_LIMIT, -1, 0);
    // Signed 16-bit at the stream's own rate and channels, whatever they are.
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(handle_) != MPG123_OK) {
        Note("the MP3 decoder could not start");
        ended_ = true;
    }
}

Mp3Decoder::~Mp3Decoder() {
    if (handle_) mpg123_delete(handle_);
}

void Mp3Decoder::Note(const char* problem) {
    if (out_.Problem.empty()) out_.Problem = problem;
}

bool Mp3Decoder::Feed(std::string_view bytes) {
    if (ended_) return false;
    if (bytes.size() > maxBytes_ - bytesFed_) {
        bytes = bytes.substr(0, maxBytes_ - bytesFed_);
        Note("MP3 sound is larger than allowed");
        ended_ = true;
    }
    bytesFed_ += bytes.size();
    if (!bytes.empty() && mpg123_feed(handle_, reinterpret_cast<const unsigned char*>(bytes.data()),
                                      bytes.size()) != MPG123_OK) {
        Note("MP3 sound could not be decoded");
        ended_ = true;
        return false;
    }
    Drain();
    return !ended_;
}

void Mp3Decoder::Drain() {
    std::array<int16_t, 8192> buffer;
    for (;;) {
        size_t done = 0;
        const int result = mpg123_read(handle_, reinterpret_cast<unsigned char*>(buffer.data()),
                                       sizeof buffer, &done);
        // Samples that come with a new format's message are still of the format before it.
        if (done > 0 && !Append(buffer.data(), done / sizeof(int16_t))) return;
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int encoding = 0;
            mpg123_getformat(handle_, &rate, &channels_, &encoding);
            rate_ = static_cast<int>(rate);
            if (out_.Channels == 0) {
                out_.Rate = rate_;
                out_.Channels = channels_;
            }
            continue;
        }
        if (result == MPG123_OK) continue;
        if (result == MPG123_NEED_MORE || result == MPG123_DONE) return;
        // A broken stream the library gives up on: drop what it holds and go on with the next
        // block, which may start a sound frame again.
        Note("MP3 sound holds broken frames");
        if (mpg123_open_feed(handle_) != MPG123_OK) ended_ = true;
        return;
    }
}

bool Mp3Decoder::Append(const int16_t* samples, size_t count) {
    if (out_.Channels == 0) return true;
    if (channels_ != out_.Channels || rate_ != out_.Rate) {
        // Frames of another rate or channel count cannot join these samples (in a movie they are
        // junk that looked like a frame header).
        Note("MP3 sound holds frames of another rate or channel count");
        return true;
    }
    const auto channels = static_cast<size_t>(out_.Channels);
    const size_t frames = std::min(count / channels, maxFrames_ - frames_);
    out_.Samples.insert(out_.Samples.end(), samples, samples + frames * channels);
    frames_ += frames;
    if (frames_ < maxFrames_) return true;
    if (count / channels > frames) Note("MP3 sound is longer than allowed");
    ended_ = true;
    return false;
}

void Mp3Decoder::Finish() {
    if (frames_ == 0) Note("MP3 sound holds no frames");
}

Pcm16 DecodeMp3(std::string_view frames, size_t maxFrames, size_t maxBytes) {
    Mp3Decoder decoder(maxFrames, maxBytes);
    decoder.Feed(frames);
    decoder.Finish();
    return std::move(decoder.Output());
}

} // namespace movie
