#pragma once
// Our host for Flash movies, a windowed, transparent control. It reads the movie's header for
// the stage size, frame rate and frame count, and while playing advances its current frame at the
// movie's rate on the program's clock, looping at the end. It paints nothing of the movie.
// A missing or unreadable movie gives a player with no frames, and no error.
#include "ui/SwfHeader.h"
#include "ui/TWinControl.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TFlashPlayer : public TWinControl {
  public:
    // The version number the player reports: major version in the high word.
    static constexpr int kFlashVersion = 10 << 16;

    // Where the movie at a path is on disk (the title's name resolution); nothing when there
    // is no such file. The player reads only the movie's header from it.
    using MovieLocator = std::function<std::optional<std::string>(const std::string& path)>;
    static void SetMovieLocator(MovieLocator locator);

    const std::string& Movie() const { return movie_; }
    // Opens the movie at the path (code page 1250); the player starts at frame 0, stopped.
    void SetMovie(const std::string& path);
    // Goes to a frame (clamped to the movie) and keeps playing or stopped as it was.
    void SetFrameNum(int frame);
    void Play();
    void Stop();
    bool Playing() const { return playing_; }
    int CurrentFrame() const;
    int FlashVersion() const { return kFlashVersion; }
    int FrameCount() const { return header_.FrameCount; }

    void PaintBackground(QPainter&) override {}
    void Describe(QJsonObject& out) const override;
    const char* KindName() const override { return "flash"; }

  private:
    std::string movie_;
    SwfHeader header_;
    bool playing_ = false;
    int frame_ = 0; // the frame when stopped, or when playing began
    std::int64_t playStartMs_ = 0;
};
