/*
 * Builds the plain-text report of what the player makes of a movie. It reads the bytes, then lists
 * the header facts, every tag code with its count (skipped ones marked), the skipped action codes,
 * one line per sound, script reports and reading problems. Sounds go through a mixer that decodes
 * them as playback does. A scripted movie is played in a script scene for a bounded number of
 * ticks, and its reports are listed.
 */
#include "movie/MovieInfo.h"

#include "movie/MovieReader.h"
#include "movie/actions/Scene.h"
#include "movie/sound/MovieMixer.h"
#include "movie/sound/SoundFormats.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

namespace movie {
namespace {

// Formats up to two doubles into a 128-byte buffer; snprintf truncates longer output instead of
// overrunning. The format must take only doubles; b is passed even when the format uses one value.
std::string Format(const char* format, double a, double b = 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Any code other than 'C' or 'Z' is reported as uncompressed.
const char* CompressionName(char c) {
    return c == 'C' ? "CWS (zlib)" : c == 'Z' ? "ZWS (LZMA)" : "FWS (uncompressed)";
}

// One line of the sound list: what the sound is, how long, and whether it is played. `decoded`
// is what decoding it gave, for a format that is decoded.
std::string SoundLine(const std::string& what, const SoundFormat& format, uint64_t samples,
                      const Pcm16* decoded) {
    // Duration is samples divided by rate: 22050 samples at 11025 Hz print "(2.00 s)". A format
    // the table cannot decode gets the reason it is skipped; a decodable one that gave no frames,
    // or no result, "could not be decoded"; otherwise a decoder's problem text is appended.
    const SoundFormatRow& row = FindSoundFormat(format.Code);
    std::string out = "  " + what + ": " + DescribeFormat(format) + ", " + std::to_string(samples) +
                      " samples" + Format(" (%.2f s)", static_cast<double>(samples) / format.Rate);
    if (!row.Decode)
        out += std::string("; ") + row.Name + ": " + row.Skipped;
    else if (!decoded || decoded->Frames() == 0)
        out += "; could not be decoded";
    else if (!decoded->Problem.empty())
        out += "; " + decoded->Problem;
    return out + "\n";
}

// Event sounds by character, then the streams of the main timeline and of the sprites.
std::string SoundList(const Movie& m) {
    // Ordered maps, so sounds and sprites are listed by ascending id, whatever order the
    // dictionary's hash gives.
    std::map<uint16_t, const Sound*> sounds;
    std::map<uint16_t, const Timeline*> sprites;
    for (const auto& [id, c] : m.Dictionary) {
        if (const auto* s = std::get_if<Sound>(c.get())) sounds.emplace(id, s);
        if (const auto* s = std::get_if<Sprite>(c.get())) sprites.emplace(id, &s->Timeline);
    }
    std::string out;
    // The mixer decodes as the player will (it does not own the movie here).
    MovieMixer mixer(std::shared_ptr<const Movie>(std::shared_ptr<const Movie>(), &m));
    for (const auto& [id, s] : sounds)
        out +=
            SoundLine("sound " + std::to_string(id), s->Format, s->SampleCount, mixer.Decoded(id));
    auto stream = [&out, &mixer](const std::string& where, const Timeline& t) {
        if (!t.Stream) return;
        // A stream's length is the number of frames that carry a block times the samples each
        // block is declared to hold; 40 blocks of 1470 samples give 58800.
        const auto blocks = std::count_if(t.Frames.begin(), t.Frames.end(),
                                          [](const Frame& f) { return !f.StreamBlock.empty(); });
        out +=
            SoundLine("stream of " + where, t.Stream->Format,
                      static_cast<uint64_t>(blocks) * t.Stream->SamplesPerBlock, &mixer.Stream(t));
    };
    stream("the main timeline", m.Main);
    for (const auto& [id, t] : sprites)
        stream("sprite " + std::to_string(id), *t);
    // The "sounds:" heading is written only when at least one line follows it.
    return out.empty() ? out : "sounds:\n" + out;
}

} // namespace

std::string ActionName(int code) {
    return actions::ActionName(code);
}

namespace {

// Ticks a scripted movie is played for its report: twice through its timeline, at most.
constexpr int64_t kMaxReportTicks = 1000;

// What the scripts of a movie do that the player does not: played for a while.
std::string ScriptReport(const std::shared_ptr<const Movie>& m) {
    // The scene runs for min(1000, 2 * frames) ticks: a 30-frame movie gets 60 ticks, a 5000-frame
    // movie 1000.
    actions::Scene scene(m);
    const int64_t ticks = std::min<int64_t>(kMaxReportTicks, 2 * int64_t{m->FrameCount()});
    // Playing ends early once any report contains "stopped"; the whole list of reports is scanned
    // again before each tick.
    const auto stopped = [&] {
        for (const std::string& report : scene.Reports())
            if (report.find("stopped") != std::string::npos) return true;
        return false;
    };
    for (int64_t t = 0; t < ticks && !stopped(); ++t)
        scene.Tick();
    std::string out;
    for (const std::string& report : scene.Reports())
        out += "script: " + report + "\n";
    return out;
}

} // namespace

// A file that cannot be read as a movie ends the report after the name line.
std::string MovieInfoText(const std::string& name, std::string_view file) {
    std::string out = "movie: " + name + "\n";
    const auto m = ReadMovie(file);
    if (!m) return out + "not a Flash movie (no FWS, CWS or ZWS header)\n";
    out += std::string("format: ") + CompressionName(m->Compression) + ", version " +
           std::to_string(m->Version) + "\n";
    // The stage is kept in twips, so dividing by 20 gives pixels: a width of 11000 twips prints
    // 550.
    out += Format("stage: %g x %g px\n", m->Stage.Width() / 20.0, m->Stage.Height() / 20.0);
    out += Format("rate: %g frames per second\n", m->FrameRate);
    out += "frames: " + std::to_string(m->FrameCount()) + " (the header says " +
           std::to_string(m->DeclaredFrames) + ")\n";
    out += "characters: " + std::to_string(m->Dictionary.size()) + "\n";
    out += "tags used:\n";
    // TagCounts is ordered, so codes ascend; a code is marked skipped when at least one of its
    // tags went unused, even if others of the same code were used.
    for (const auto& [code, count] : m->TagCounts) {
        const bool skipped = m->SkippedTags.count(code) != 0;
        // The name is padded to 28 columns and the count to 6, which fits the 96-byte line.
        char line[96];
        std::snprintf(line, sizeof line, "  %-28s %6d%s\n", TagName(code).c_str(), count,
                      skipped ? "  skipped" : "");
        out += line;
    }
    if (!m->SkippedActions.empty()) {
        out += "actions skipped:\n";
        for (const auto& [code, count] : m->SkippedActions)
            out += "  " + ActionName(code) + " x " + std::to_string(count) + "\n";
    }
    out += SoundList(*m);
    // Scripts are run only for a scripted movie that does not need the newer engine; the two
    // script lines that follow exclude each other.
    if (m->Scripted && !m->NeedsScript)
        out += "scripts: run (ActionScript 1 and 2)\n" + ScriptReport(m);
    if (m->NeedsScript)
        out += "script: the movie needs a script engine (ActionScript 3); only its first "
               "frame's shapes are shown\n";
    for (const std::string& problem : m->Problems)
        out += "problem: " + problem + "\n";
    return out;
}

} // namespace movie
