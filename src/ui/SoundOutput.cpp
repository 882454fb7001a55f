/*
 * Sums every registered movie mixer into 32-bit stereo accumulators and clamps the sum to 16-bit
 * samples for whatever device pulls. Mixers are held as raw pointers, each at most once, and their
 * owners add and remove them. NullSink plays the device's part: while it lives the output counts
 * as present and playing, and each of its pulls appends to a growing buffer that can be written
 * out as a WAV file.
 */
#include "ui/SoundOutput.h"

#include <QFile>
#include <algorithm>

SoundOutput& SoundOutput::Instance() {
    static SoundOutput output;
    return output;
}

void SoundOutput::SetDevice(bool present) {
    device_ = present;
    // Losing the device also stops playing, and SetPlaying cannot turn playing back on until a
    // device is set again.
    if (!present) playing_ = false;
}

void SoundOutput::Add(movie::MovieMixer* mixer) {
    if (std::find(mixers_.begin(), mixers_.end(), mixer) == mixers_.end()) mixers_.push_back(mixer);
}

void SoundOutput::Remove(movie::MovieMixer* mixer) {
    mixers_.erase(std::remove(mixers_.begin(), mixers_.end(), mixer), mixers_.end());
}

void SoundOutput::Pull(int16_t* stereo, size_t frames) {
    // Each pull starts from zeros, two slots a frame; the buffer is reused between pulls.
    sum_.assign(2 * frames, 0);
    // A mixer's owner may act on the pull (bring its playhead up to date), never remove one.
    for (movie::MovieMixer* m : std::vector<movie::MovieMixer*>(mixers_))
        m->MixInto(sum_.data(), frames);
    for (size_t i = 0; i < 2 * frames; ++i)
        stereo[i] = static_cast<int16_t>(std::clamp(sum_[i], -32768, 32767));
}

NullSink::NullSink() {
    SoundOutput::Instance().SetDevice(true);
    SoundOutput::Instance().SetPlaying(true);
}

NullSink::~NullSink() {
    SoundOutput::Instance().SetDevice(false);
}

void NullSink::Pull(size_t frames) {
    const size_t at = received_.size();
    received_.resize(at + 2 * frames);
    SoundOutput::Instance().Pull(received_.data() + at, frames);
}

namespace {

void Le(QByteArray& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>(v >> (8 * i)));
}

} // namespace

bool NullSink::WriteWav(const std::string& path) const {
    // Bytes of sample data: two bytes for each 16-bit sample, both channels counted.
    const uint32_t data = static_cast<uint32_t>(received_.size() * 2);
    QByteArray out("RIFF");
    // The RIFF size counts everything after this field: the 36 header bytes still to come plus the
    // data.
    Le(out, 36 + data, 4);
    out.append("WAVEfmt ");
    Le(out, 16, 4);
    Le(out, 1, 2); // PCM
    Le(out, 2, 2);
    Le(out, movie::kMixRate, 4);
    // Byte rate is the mix rate times 2 channels times 2 bytes; the block align below is those
    // same 4 bytes.
    Le(out, movie::kMixRate * 4, 4);
    Le(out, 4, 2);
    Le(out, 16, 2);
    out.append("data");
    Le(out, data, 4);
    for (int16_t s : received_)
        Le(out, static_cast<uint16_t>(s), 2);
    QFile file(QString::fromStdString(path));
    // False when the file cannot be opened or the write comes up short.
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}
