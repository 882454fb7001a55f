/*
 * Keeps one table row per sound format code and sends each sound or stream block to its row's
 * decoder. DecodeSound finds the row, drops that row's EventHeader or StreamHeader bytes, and
 * gives nothing when the row has no decoder, the data is shorter than the header, or there are
 * fewer than one channels. The ADPCM and MP3 wrappers turn the sample cap into a frame cap and
 * treat a result with no frames as nothing. DescribeFormat builds its text from the same table.
 */
#include "movie/sound/SoundFormats.h"

#include "movie/sound/Adpcm.h"
#include "movie/sound/Mp3.h"
#include "movie/sound/Pcm.h"

#include <algorithm>
#include <iterator>

namespace movie {
namespace {

// The channel count is raised to at least 1 so the division never uses zero; 1000 samples in
// stereo allow 500 frames.
size_t FramesOf(size_t samples, const SoundFormat& format) {
    return samples / static_cast<size_t>(std::max(1, format.Channels));
}

std::optional<Pcm16> Decoded(Pcm16 pcm) {
    if (pcm.Frames() == 0) return std::nullopt;
    return pcm;
}

std::optional<Pcm16> AdpcmSound(std::string_view data, const SoundFormat& format,
                                size_t maxSamples) {
    Pcm16 pcm;
    DecodeAdpcm(data, format.Rate, format.Channels, FramesOf(maxSamples, format), pcm);
    return Decoded(std::move(pcm));
}

std::optional<Pcm16> Mp3Sound(std::string_view data, const SoundFormat& format, size_t maxSamples) {
    // The byte cap is the data's own size, so only the frame cap can cut an event sound short.
    return Decoded(DecodeMp3(data, FramesOf(maxSamples, format), data.size()));
}

// The samples of MP3 data follow a count of samples (stream blocks only) and a seek count.
constexpr SoundFormatRow kFormats[] = {
    {0, "PCM", DecodePcm, nullptr, 0, 0}, // "native" order: the files in use are little-endian
    {1, "ADPCM", AdpcmSound, nullptr, 0, 0},        {kMp3Format, "MP3", Mp3Sound, nullptr, 2, 4},
    {3, "PCM", DecodePcm, nullptr, 0, 0},           {4, "Nellymoser", nullptr, "not played", 0, 0},
    {5, "Nellymoser", nullptr, "not played", 0, 0}, {6, "Nellymoser", nullptr, "not played", 0, 0},
    {11, "Speex", nullptr, "not played", 0, 0},
};
constexpr SoundFormatRow kUnknown = {-1, "unknown format", nullptr, "not played", 0, 0};

} // namespace

const SoundFormatRow& FindSoundFormat(int code) {
    const auto* row = std::find_if(std::begin(kFormats), std::end(kFormats),
                                   [code](const SoundFormatRow& r) { return r.Code == code; });
    // Codes missing from the table get kUnknown, which has no decoder.
    return row != std::end(kFormats) ? *row : kUnknown;
}

std::optional<Pcm16> DecodeSound(std::string_view data, const SoundFormat& format, bool streamBlock,
                                 size_t maxSamples) {
    const SoundFormatRow& row = FindSoundFormat(format.Code);
    const size_t header = streamBlock ? row.StreamHeader : row.EventHeader;
    // Returning before the substr keeps it from running past the end of short data.
    if (!row.Decode || data.size() < header || format.Channels < 1) return std::nullopt;
    return row.Decode(data.substr(header), format, maxSamples);
}

std::string DescribeFormat(const SoundFormat& format) {
    std::string out = FindSoundFormat(format.Code).Name;
    out += ", " + std::to_string(format.Rate) + " Hz, ";
    out += format.Channels == 2 ? "stereo" : "mono";
    // Only the PCM codes 0 and 3 name a bit depth.
    if (format.Code == 0 || format.Code == 3) out += format.Bits16 ? ", 16 bit" : ", 8 bit";
    return out;
}

} // namespace movie
