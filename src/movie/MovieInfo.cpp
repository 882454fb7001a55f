#include "movie/MovieInfo.h"

#include "movie/MovieReader.h"
#include "movie/actions/Scene.h"

#include <algorithm>
#include <cstdio>

namespace movie {
namespace {

std::string Format(const char* format, double a, double b = 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

const char* CompressionName(char c) {
    return c == 'C' ? "CWS (zlib)" : c == 'Z' ? "ZWS (LZMA)" : "FWS (uncompressed)";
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
    actions::Scene scene(m);
    const int64_t ticks = std::min<int64_t>(kMaxReportTicks, 2 * int64_t{m->FrameCount()});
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

std::string MovieInfoText(const std::string& name, std::string_view file) {
    std::string out = "movie: " + name + "\n";
    const auto m = ReadMovie(file);
    if (!m) return out + "not a Flash movie (no FWS, CWS or ZWS header)\n";
    out += std::string("format: ") + CompressionName(m->Compression) + ", version " +
           std::to_string(m->Version) + "\n";
    out += Format("stage: %g x %g px\n", m->Stage.Width() / 20.0, m->Stage.Height() / 20.0);
    out += Format("rate: %g frames per second\n", m->FrameRate);
    out += "frames: " + std::to_string(m->FrameCount()) + " (the header says " +
           std::to_string(m->DeclaredFrames) + ")\n";
    out += "characters: " + std::to_string(m->Dictionary.size()) + "\n";
    out += "tags used:\n";
    for (const auto& [code, count] : m->TagCounts) {
        const bool skipped = m->SkippedTags.count(code) != 0;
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
