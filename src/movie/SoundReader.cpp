#include "movie/SoundReader.h"

#include "movie/SwfStream.h"

namespace movie {
namespace {

// The format, rate, size and type bits that DefineSound and the stream heads share.
SoundFormat ReadFormat(SwfStream& in) {
    static constexpr int kRates[] = {5512, 11025, 22050, 44100};
    SoundFormat f;
    f.Code = static_cast<int>(in.UB(4));
    f.Rate = kRates[in.UB(2)];
    f.Bits16 = in.UB(1) != 0;
    f.Channels = in.UB(1) ? 2 : 1;
    return f;
}

SoundInfo ReadSoundInfo(SwfStream& in) {
    SoundInfo info;
    const uint8_t flags = in.U8();
    info.SyncStop = flags & 0x20;
    info.NoMultiple = flags & 0x10;
    if (flags & 0x01) info.InPoint = in.U32();
    if (flags & 0x02) info.OutPoint = in.U32();
    if (flags & 0x04) info.Loops = in.U16();
    if (flags & 0x08) {
        const int points = in.U8();
        for (int i = 0; i < points && in.Ok(); ++i) {
            EnvelopePoint p;
            p.Position = in.U32();
            p.Left = in.U16();
            p.Right = in.U16();
            info.Envelope.push_back(p);
        }
    }
    return info;
}

} // namespace

std::optional<std::pair<uint16_t, Sound>> ReadDefineSound(std::string_view body) {
    SwfStream in(body);
    const uint16_t id = in.U16();
    Sound sound;
    sound.Format = ReadFormat(in);
    sound.SampleCount = in.U32();
    sound.Data = std::string(in.Rest());
    if (!in.Ok()) return std::nullopt;
    return std::make_pair(id, std::move(sound));
}

std::optional<StartSoundTag> ReadStartSound(std::string_view body) {
    SwfStream in(body);
    StartSoundTag tag;
    tag.Character = in.U16();
    tag.Info = ReadSoundInfo(in);
    if (!in.Ok()) return std::nullopt;
    return tag;
}

std::optional<StreamHead> ReadStreamHead(std::string_view body) {
    SwfStream in(body);
    in.U8(); // the rate the player is advised to mix at: ours is fixed
    StreamHead head;
    head.Format = ReadFormat(in);
    head.SamplesPerBlock = in.U16();
    // MP3's latency seek follows; the decoder starts each block afresh, so it is not needed.
    if (!in.Ok()) return std::nullopt;
    return head;
}

} // namespace movie
