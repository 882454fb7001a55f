#include "ui/TFlashPlayer.h"

#include "ui/Clock.h"
#include "ui/Cp1250.h"

#include <QJsonObject>
#include <algorithm>
#include <fstream>

namespace {
// The header, even of a compressed movie, lies within its first bytes; the rest is not read.
constexpr std::streamsize kHeaderBytes = 4096;

TFlashPlayer::MovieLocator& Locator() {
    static TFlashPlayer::MovieLocator locator =
        [](const std::string& path) -> std::optional<std::string> { return path; };
    return locator;
}

std::optional<std::string> ReadMovieStart(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(kHeaderBytes, '\0');
    in.read(bytes.data(), kHeaderBytes);
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}
} // namespace

void TFlashPlayer::SetMovieLocator(MovieLocator locator) {
    Locator() = std::move(locator);
}

void TFlashPlayer::SetMovie(const std::string& path) {
    movie_ = path;
    header_ = SwfHeader{};
    playing_ = false;
    frame_ = 0;
    const auto file = Locator()(path);
    const auto bytes = file ? ReadMovieStart(*file) : std::nullopt;
    if (const auto h = bytes ? ReadSwfHeader(*bytes) : std::nullopt) header_ = *h;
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
