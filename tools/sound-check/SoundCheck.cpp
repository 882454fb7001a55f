// The real-device check of movie sound (run by ./check beside it):
//   sound-check tone HZ SECONDS RATE OUT.wav   a mono 16-bit sine tone, to be encoded as MP3
//   sound-check movie MP3 OUT.swf              the movie: the MP3 as its stream from frame 0,
//                                              an ADPCM tone as an event sound at frame 25
//   sound-check measure REC.wav                where each tone sounds in a recording
#include "swf-writer/AdpcmEncoder.h"
#include "swf-writer/SwfBuilder.h"

#include <QFile>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kFrameRate = 25;
constexpr int kStreamHz = 1000, kEventHz = 440;
constexpr int kEventFrame = 25;
constexpr double kEventSeconds = 1;
constexpr int kFrames = 100;

std::vector<int16_t> Tone(double hz, double seconds, int rate) {
    std::vector<int16_t> out(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(
            12000 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate)));
    return out;
}

void Put(QByteArray& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool WriteWav(const char* path, const std::vector<int16_t>& mono, int rate) {
    QByteArray b("RIFF");
    Put(b, 36 + 2 * static_cast<uint32_t>(mono.size()), 4);
    b += "WAVEfmt ";
    Put(b, 16, 4);
    Put(b, 1, 2);
    Put(b, 1, 2);
    Put(b, static_cast<uint32_t>(rate), 4);
    Put(b, static_cast<uint32_t>(rate) * 2, 4);
    Put(b, 2, 2);
    Put(b, 16, 2);
    b += "data";
    Put(b, 2 * static_cast<uint32_t>(mono.size()), 4);
    for (int16_t s : mono)
        Put(b, static_cast<uint16_t>(s), 2);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

// The MP3 frames of a file: their offsets and lengths, and samples per frame and rate.
struct Mp3Frame {
    qsizetype At = 0, Size = 0;
    int Samples = 0, Rate = 0;
};

std::vector<Mp3Frame> Mp3Frames(const QByteArray& mp3) {
    static constexpr int kBitrates[2][15] = {
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}, // MPEG-1 layer III
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};    // MPEG-2 and 2.5
    static constexpr int kRates[3][3] = {
        {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}}; // 2.5, reserved, 2
    std::vector<Mp3Frame> out;
    for (qsizetype at = 0; at + 4 <= mp3.size();) {
        const auto h = [&](int i) { return static_cast<uint8_t>(mp3[at + i]); };
        const int version = (h(1) >> 3) & 3, layer = (h(1) >> 1) & 3;
        const int bitrate = h(2) >> 4, rateIndex = (h(2) >> 2) & 3, pad = (h(2) >> 1) & 1;
        if (h(0) != 0xFF || (h(1) & 0xE0) != 0xE0 || layer != 1 || version == 1 || bitrate == 0 ||
            bitrate == 15 || rateIndex == 3) {
            ++at;
            continue;
        }
        const bool mpeg1 = version == 3;
        const int rate =
            mpeg1 ? std::array{44100, 48000, 32000}[rateIndex] : kRates[version][rateIndex];
        const int kbps = kBitrates[mpeg1 ? 0 : 1][bitrate];
        const qsizetype size = (mpeg1 ? 144000 : 72000) * kbps / rate + pad;
        out.push_back({at, size, mpeg1 ? 1152 : 576, rate});
        at += size;
    }
    return out;
}

int MakeMovie(const char* mp3Path, const char* outPath) {
    QFile in(mp3Path);
    if (!in.open(QIODevice::ReadOnly)) return 1;
    const QByteArray mp3 = in.readAll();
    const std::vector<Mp3Frame> frames = Mp3Frames(mp3);
    if (frames.empty()) {
        std::fprintf(stderr, "sound-check: no MP3 frames in %s\n", mp3Path);
        return 1;
    }
    const int rate = frames.front().Rate;
    const int perBlock = static_cast<int>(std::lround(rate / kFrameRate));
    movie::SwfBuilder b(320, 240, kFrameRate);
    const std::vector<int16_t> event = Tone(kEventHz, kEventSeconds, 22050);
    const movie::AdpcmEncoding adpcm = movie::EncodeAdpcm(event, 1, 4);
    const uint16_t sound =
        b.DefineSound({1, 22050, true, 1},
                      QByteArray(adpcm.Data.data(), static_cast<qsizetype>(adpcm.Data.size())),
                      static_cast<uint32_t>(event.size()));
    b.StreamHead({2, rate, true, 1}, static_cast<uint16_t>(perBlock));
    // Whole MP3 frames in each block, as many as bring the samples up to the frame's time.
    size_t next = 0;
    int64_t samples = 0;
    for (int f = 0; f < kFrames; ++f) {
        if (f == kEventFrame) b.StartSound(sound);
        QByteArray block;
        int count = 0;
        while (next < frames.size() && samples < int64_t{f + 1} * perBlock) {
            block += mp3.mid(frames[next].At, frames[next].Size);
            samples += frames[next].Samples;
            count += frames[next].Samples;
            ++next;
        }
        if (!block.isEmpty()) {
            QByteArray head;
            Put(head, static_cast<uint32_t>(count), 2);
            Put(head, 0, 2); // no seek
            b.StreamBlock(head + block);
        }
        if (f == kFrames - 1) b.Actions({{movie::ActionKind::Stop}});
        b.ShowFrame();
    }
    QFile out(outPath);
    const QByteArray swf = b.Finish();
    if (!out.open(QIODevice::WriteOnly) || out.write(swf) != swf.size()) return 1;
    std::printf("movie: %d frames at %g fps; stream MP3 %d Hz, %zu frames (%.2f s) from frame 0; "
                "event ADPCM 22050 Hz %d Hz for %.2f s at frame %d (%.2f s)\n",
                kFrames, kFrameRate, rate, frames.size(), static_cast<double>(samples) / rate,
                kEventHz, kEventSeconds, kEventFrame, kEventFrame / kFrameRate);
    return 0;
}

// The amplitude of one frequency in a window of samples (Goertzel).
double Amplitude(const std::vector<double>& x, size_t from, size_t n, double hz, int rate) {
    const double w = 2 * std::numbers::pi * hz / rate, c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (size_t i = from; i < from + n; ++i) {
        const double s0 = x[i] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2)) / static_cast<double>(n);
}

// Where each tone is heard in a signal: from the first to the last 10 ms window where it stands
// above a tenth of its loudest, and its frequency there.
void Tones(const char* what, const std::vector<double>& x, int rate) {
    const size_t window = static_cast<size_t>(rate / 100); // 10 ms
    for (const int hz : {kStreamHz, kEventHz}) {
        std::vector<double> level;
        for (size_t at = 0; at + window <= x.size(); at += window)
            level.push_back(Amplitude(x, at, window, hz, rate));
        double peak = 0;
        for (double l : level)
            peak = std::max(peak, l);
        size_t first = level.size(), last = 0;
        for (size_t i = 0; i < level.size(); ++i)
            if (level[i] > peak / 10) {
                first = std::min(first, i);
                last = i;
            }
        if (first > last || peak < 50) {
            std::printf("%s: %d Hz not heard\n", what, hz);
            continue;
        }
        const size_t from = first * window, n = (last + 1 - first) * window;
        double best = 0, bestHz = 0;
        for (double f = hz - 20; f <= hz + 20; f += 0.1)
            if (const double a = Amplitude(x, from, n, f, rate); a > best) {
                best = a;
                bestHz = f;
            }
        std::printf("%s: %d Hz from %.2f s to %.2f s (%.2f s), peak at %.1f Hz, amplitude %.0f\n",
                    what, hz, static_cast<double>(first) / 100, static_cast<double>(last + 1) / 100,
                    static_cast<double>(last + 1 - first) / 100, bestHz, best);
    }
}

int Measure(const char* path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return 1;
    const QByteArray b = f.readAll();
    const qsizetype data = b.indexOf("data");
    if (b.left(4) != "RIFF" || data < 0) return 1;
    const auto le = [&b](qsizetype at, int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
        return v;
    };
    const int channels = static_cast<int>(le(22, 2)), rate = static_cast<int>(le(24, 4));
    std::vector<double> x; // the left channel, from the data to the end of the file
    for (qsizetype at = data + 8; at + 2 * channels <= b.size(); at += 2 * channels)
        x.push_back(static_cast<int16_t>(le(at, 2)));
    std::printf("recording: %d Hz, %d channels, %.2f s\n", rate, channels,
                static_cast<double>(x.size()) / rate);
    Tones("as recorded", x, rate);
    // The same without its runs of silence (1.5 ms or more; a tone crosses zero far more often):
    // what the player mixed, whatever gaps the output left while it waited for samples.
    constexpr size_t kSilentRun = 64;
    std::vector<double> mixed;
    size_t gaps = 0, gapSamples = 0, run = 0;
    bool begun = false;
    for (size_t i = 0; i <= x.size(); ++i) {
        if (i < x.size() && std::abs(x[i]) <= 2) {
            ++run;
            continue;
        }
        // A run of silence ends (or the recording does).
        const bool gap = run >= kSilentRun;
        if (gap && begun && i < x.size()) {
            ++gaps;
            gapSamples += run;
        }
        if (!gap || !begun)
            mixed.insert(mixed.end(), x.begin() + static_cast<std::ptrdiff_t>(i - run),
                         x.begin() + static_cast<std::ptrdiff_t>(i));
        run = 0;
        if (i < x.size()) {
            mixed.push_back(x[i]);
            begun = true;
        }
    }
    std::printf("gaps of silence after the sound began: %zu, %.2f s in all\n", gaps,
                static_cast<double>(gapSamples) / rate);
    Tones("without the gaps", mixed, rate);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "tone" && argc == 6)
        return WriteWav(argv[5], Tone(std::atof(argv[2]), std::atof(argv[3]), std::atoi(argv[4])),
                        std::atoi(argv[4]))
                   ? 0
                   : 1;
    if (what == "movie" && argc == 4) return MakeMovie(argv[2], argv[3]);
    if (what == "measure" && argc == 3) return Measure(argv[2]);
    std::fprintf(stderr, "usage: sound-check tone HZ SECONDS RATE OUT.wav | movie MP3 OUT.swf | "
                         "measure REC.wav\n");
    return 2;
}
