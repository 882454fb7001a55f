#include "ui/TFlashPlayer.h"

#include "ui/Clock.h"
#include "ui/Cp1250.h"

#include <QJsonObject>
#include <algorithm>
#include <fstream>
#include <sstream>

namespace {
TFlashPlayer::MovieReader& Reader() {
    static TFlashPlayer::MovieReader reader =
        [](const std::string& path) -> std::optional<std::string> {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    return reader;
}
} // namespace

void TFlashPlayer::SetMovieReader(MovieReader reader) {
    Reader() = std::move(reader);
}

void TFlashPlayer::SetMovie(const std::string& path) {
    movie_ = path;
    header_ = SwfHeader{};
    playing_ = false;
    frame_ = 0;
    if (const auto bytes = Reader()(path)) {
        if (const auto h = ReadSwfHeader(*bytes)) header_ = *h;
    }
}

int TFlashPlayer::CurrentFrame() const {
    if (header_.FrameCount <= 0) return 0;
    if (!playing_ || header_.FrameRate <= 0) return frame_;
    const std::int64_t elapsed = Clock::Instance().NowMs() - playStartMs_;
    const auto advanced = static_cast<std::int64_t>(elapsed * header_.FrameRate / 1000.0);
    return static_cast<int>((frame_ + advanced) % header_.FrameCount);
}

void TFlashPlayer::SetFrameNum(int frame) {
    frame_ = header_.FrameCount > 0 ? std::clamp(frame, 0, header_.FrameCount - 1) : 0;
    playStartMs_ = Clock::Instance().NowMs();
}

void TFlashPlayer::Play() {
    if (playing_ || header_.FrameCount <= 0) return;
    frame_ = CurrentFrame();
    playStartMs_ = Clock::Instance().NowMs();
    playing_ = true;
}

void TFlashPlayer::Stop() {
    if (!playing_) return;
    frame_ = CurrentFrame();
    playing_ = false;
}

void TFlashPlayer::Describe(QJsonObject& out) const {
    QJsonObject flash;
    flash["movie"] = QString::fromStdString(Cp1250ToUtf8(movie_));
    flash["frame"] = CurrentFrame();
    flash["playing"] = playing_;
    flash["frames"] = header_.FrameCount;
    flash["frameRate"] = header_.FrameRate;
    out["flash"] = flash;
}
