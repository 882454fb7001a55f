/*
 * Mixes a movie's event sounds and timeline stream sounds into a stereo buffer of 32-bit sums at
 * kMixRate. An event sound is decoded once per character and cached, failures included; a
 * timeline's stream is decoded once from all its frames' blocks, noting the output frame where
 * each timeline frame begins so playback can start in the middle. Every decode draws on one sample
 * budget from the limits, which is never given back. Start and StartStream add voices, the stop
 * calls remove them, and MixInto moves each voice on, resampling linearly and dropping the ones
 * that finish.
 */
#include "movie/sound/MovieMixer.h"

#include "movie/sound/Mp3.h"
#include "movie/sound/SoundFormats.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace movie {
namespace {

// The volume of each channel (0 to 1) at an output position, between the envelope's points.
void EnvelopeAt(const std::vector<EnvelopePoint>& env, uint64_t at, double& left, double& right) {
    // Before the first point the first point's level holds, after the last the last's; between two
    // points it is linear, with 32768 as full volume. Points at 0 (level 0) and 1000 (level 32768)
    // give 0.5 at 500.
    left = right = 1;
    if (env.empty()) return;
    auto next = std::find_if(env.begin(), env.end(),
                             [at](const EnvelopePoint& p) { return p.Position > at; });
    if (next == env.begin() || next == env.end()) {
        const EnvelopePoint& p = next == env.begin() ? env.front() : env.back();
        left = p.Left / 32768.0;
        right = p.Right / 32768.0;
        return;
    }
    const EnvelopePoint& a = *(next - 1);
    // With the points in rising order, a.Position <= at < next->Position, so t is in [0, 1).
    const double t = static_cast<double>(at - a.Position) / (next->Position - a.Position);
    left = (a.Left + (next->Left - a.Left) * t) / 32768.0;
    right = (a.Right + (next->Right - a.Right) * t) / 32768.0;
}

} // namespace

MovieMixer::MovieMixer(std::shared_ptr<const Movie> movie, const Limits& limits)
    : movie_(std::move(movie)), limits_(limits), budget_(limits.MaxDecodedSoundSamples) {}

// A failed or empty decode is cached as nullptr, so it is not tried again and Start ignores the
// sound. The budget is charged only for what was kept.
const Pcm16* MovieMixer::Decoded(uint16_t character) {
    auto it = decoded_.find(character);
    if (it == decoded_.end()) {
        const Character* c = movie_->Find(character);
        const Sound* s = c ? std::get_if<Sound>(c) : nullptr;
        std::optional<Pcm16> pcm;
        // The declared count is the cap: the padding of an ADPCM sound's last byte would read
        // as a few more samples.
        size_t cap = budget_;
        if (s && s->SampleCount > 0)
            cap = std::min(cap, size_t{s->SampleCount} * std::max(1, s->Format.Channels));
        if (s) pcm = DecodeSound(s->Data, s->Format, false, cap);
        if (pcm && pcm->Frames() > 0 && pcm->Rate > 0) {
            budget_ -= pcm->Samples.size();
            it = decoded_.emplace(character, std::make_unique<Pcm16>(std::move(*pcm))).first;
        } else {
            it = decoded_.emplace(character, nullptr).first;
        }
    }
    return it->second.get();
}

MovieMixer::DecodedStream& MovieMixer::Decode(const Timeline& t) {
    if (auto it = streamsDecoded_.find(&t); it != streamsDecoded_.end()) return it->second;
    // Starts gets one entry per timeline frame, even a frame with no block: the output frames
    // decoded before that frame.
    DecodedStream& d = streamsDecoded_[&t];
    Pcm16& pcm = d.Pcm;
    if (!t.Stream) return d;
    const SoundFormat& f = t.Stream->Format;
    pcm.Rate = f.Rate;
    pcm.Channels = f.Channels;
    // MP3 frames may run on from one block into the next, so one decoder takes every block;
    // its samples come out as the frames complete.
    std::unique_ptr<Mp3Decoder> mp3;
    if (f.Code == kMp3Format)
        mp3 = std::make_unique<Mp3Decoder>(budget_ / static_cast<size_t>(std::max(1, f.Channels)),
                                           limits_.MaxSoundBytes);
    const size_t blockCap = size_t{t.Stream->SamplesPerBlock} * std::max(1, f.Channels);
    for (const Frame& frame : t.Frames) {
        d.Starts.push_back(pcm.Frames());
        if (frame.StreamBlock.empty()) continue;
        std::optional<Pcm16> block;
        if (mp3) {
            const size_t header = FindSoundFormat(f.Code).StreamHeader;
            if (frame.StreamBlock.size() >= header)
                mp3->Feed(std::string_view(frame.StreamBlock).substr(header));
            Pcm16& out = mp3->Output();
            if (out.Channels == 0) continue; // no whole frame yet
            block = Pcm16{out.Rate, out.Channels, std::move(out.Samples)};
            // Clearing after the move leaves the decoder's vector empty and ready for the next
            // block.
            out.Samples.clear();
            if (block->Samples.empty()) continue;
        } else {
            block = DecodeSound(frame.StreamBlock, f, true,
                                blockCap > 0 ? std::min(budget_, blockCap) : budget_);
        }
        // A damaged block keeps its time as silence, so that later blocks stay in step.
        if (!block || block->Channels != f.Channels) {
            // A format with no decoder drops the block instead of filling it with silence.
            if (!FindSoundFormat(f.Code).Decode) continue;
            const size_t n =
                std::min<size_t>(budget_, size_t{t.Stream->SamplesPerBlock} * f.Channels);
            block = Pcm16{f.Rate, f.Channels, std::vector<int16_t>(n)};
        }
        budget_ -= block->Samples.size();
        pcm.Samples.insert(pcm.Samples.end(), block->Samples.begin(), block->Samples.end());
    }
    return d;
}

const Pcm16& MovieMixer::Stream(const Timeline& line) {
    return Decode(line).Pcm;
}

size_t MovieMixer::StreamFrameStart(const Timeline& line, int frame) {
    const DecodedStream& d = Decode(line);
    // A frame past the timeline maps to the end, which StartStream treats as nothing left to play.
    if (frame < 0 || static_cast<size_t>(frame) >= d.Starts.size()) return d.Pcm.Frames();
    return d.Starts[static_cast<size_t>(frame)];
}

void MovieMixer::Start(const StartSoundTag& tag) {
    const auto same = [&](const Voice& v) { return v.Character == tag.Character; };
    // SyncStop only stops every voice of this character and starts none; NoMultiple starts nothing
    // while one plays.
    if (tag.Info.SyncStop) {
        voices_.erase(std::remove_if(voices_.begin(), voices_.end(), same), voices_.end());
        return;
    }
    if (tag.Info.NoMultiple && std::any_of(voices_.begin(), voices_.end(), same)) return;
    const Pcm16* pcm = Decoded(tag.Character);
    if (!pcm || voices_.size() >= limits_.MaxSoundsPlaying) return;
    Voice v;
    v.Pcm = pcm;
    v.Character = tag.Character;
    v.Envelope = tag.Info.Envelope;
    // In and out points count samples at the output rate.
    const double scale = static_cast<double>(pcm->Rate) / kMixRate;
    const double frames = static_cast<double>(pcm->Frames());
    v.Begin = std::min(frames, tag.Info.InPoint.value_or(0) * scale);
    v.End = tag.Info.OutPoint ? std::clamp(*tag.Info.OutPoint * scale, v.Begin, frames) : frames;
    v.Pos = v.Begin;
    // A loop count of 0 still plays once; a voice whose range is empty is not added.
    v.LoopsLeft = std::max<int>(1, tag.Info.Loops);
    if (v.End > v.Begin) voices_.push_back(v);
}

void MovieMixer::StartStream(uint32_t instance, const Timeline& line, int frame) {
    const Pcm16& pcm = Stream(line);
    // A new start for the same instance replaces its stream.
    streams_.erase(instance);
    const size_t from = StreamFrameStart(line, frame);
    if (pcm.Frames() <= from || pcm.Rate <= 0 || streams_.size() >= limits_.MaxSoundsPlaying)
        return;
    // Frames before the next block are silent.
    const auto& frames = line.Frames;
    int first = std::max(frame, 0);
    while (first < static_cast<int>(frames.size()) && frames[first].StreamBlock.empty())
        ++first;
    Voice v;
    // Two empty frames before the first block, at 12 frames a second, wait 2 * kMixRate / 12
    // output frames.
    if (movie_->FrameRate > 0)
        v.Delay =
            static_cast<uint64_t>((first - std::max(frame, 0)) * kMixRate / movie_->FrameRate);
    v.Pcm = &pcm;
    v.Begin = v.Pos = static_cast<double>(from);
    v.End = static_cast<double>(pcm.Frames());
    streams_[instance] = v;
}

void MovieMixer::StopStream(uint32_t instance) {
    streams_.erase(instance);
}

void MovieMixer::StopAll() {
    voices_.clear();
    streams_.clear();
}

// Adds one voice into the buffer and returns false once it has no loops left. step is source
// frames per output frame; any remaining Delay is spent first as output frames with nothing added.
bool MovieMixer::MixVoice(Voice& v, int32_t* stereo, size_t frames) {
    const Pcm16& pcm = *v.Pcm;
    const double step = static_cast<double>(pcm.Rate) / kMixRate;
    const int channels = pcm.Channels;
    const size_t last = static_cast<size_t>(std::ceil(v.End)) - 1; // the last frame played
    const size_t wait = static_cast<size_t>(std::min<uint64_t>(v.Delay, frames));
    v.Delay -= wait;
    for (size_t i = wait; i < frames; ++i) {
        // Linear between the two source frames around the position; the last has no successor.
        const size_t at = static_cast<size_t>(v.Pos);
        const size_t next = std::min(at + 1, last);
        const double frac = v.Pos - static_cast<double>(at);
        auto sample = [&](int channel) {
            const int16_t a = pcm.Samples[at * channels + channel];
            const int16_t b = pcm.Samples[next * channels + channel];
            return a + (b - a) * frac;
        };
        // A mono source plays the same sample on both sides.
        double left = sample(0), right = channels == 2 ? sample(1) : left;
        double gainL, gainR;
        // The envelope is read at output frames played, which runs on across loops.
        EnvelopeAt(v.Envelope, v.Played, gainL, gainR);
        stereo[2 * i] += static_cast<int32_t>(std::lround(left * gainL));
        stereo[2 * i + 1] += static_cast<int32_t>(std::lround(right * gainR));
        ++v.Played;
        v.Pos += step;
        // A loop subtracts whole loop lengths, so a step longer than the range still lands inside
        // it.
        while (v.Pos >= v.End) {
            if (--v.LoopsLeft <= 0) return false;
            v.Pos -= v.End - v.Begin;
        }
    }
    return true;
}

void MovieMixer::MixInto(int32_t* stereo, size_t frames) {
    // BeforeMix runs first, so sounds it starts or stops count in this mix.
    if (BeforeMix) BeforeMix();
    mixed_ += static_cast<int64_t>(frames);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](Voice& v) { return !MixVoice(v, stereo, frames); }),
                  voices_.end());
    for (auto it = streams_.begin(); it != streams_.end();)
        it = MixVoice(it->second, stereo, frames) ? std::next(it) : streams_.erase(it);
}

} // namespace movie
