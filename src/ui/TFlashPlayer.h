#pragma once
// Our host for Flash movies, a windowed, transparent control. It plays the movie itself with the
// movie engine (src/movie): while playing, the current frame advances at the movie's rate on the
// program's clock, loops at the end and stops where a stop action says; the frame is drawn with
// the stage scaled into the player's box, centred, over whatever lies below (the movie's
// background colour is not painted). A missing or unreadable movie gives a player with no
// frames, and no error.
#include "ui/TWinControl.h"

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace movie {
struct Movie;
class MovieRenderer;
class MovieMixer;
class TimelineSounds;
namespace actions {
class Scene;
}
} // namespace movie

class TFlashPlayer : public TWinControl {
  public:
    TFlashPlayer();
    ~TFlashPlayer() override;

    // The version number the player reports: major version in the high word.
    static constexpr int kFlashVersion = 10 << 16;

    // Where the movie at a path is on disk (the title's name resolution); nothing when there
    // is no such file.
    using MovieLocator = std::function<std::optional<std::string>(const std::string& path)>;
    static void SetMovieLocator(MovieLocator locator);

    const std::string& Movie() const { return movie_; }
    // Opens the movie at the path (code page 1250); the player starts at frame 0, stopped.
    void SetMovie(const std::string& path);
    // Goes to a frame (clamped to the movie) and keeps playing or stopped as it was.
    void SetFrameNum(int frame);
    void Play();
    void Stop();
    bool Playing() const;
    int CurrentFrame() const;
    int FlashVersion() const { return kFlashVersion; }
    int FrameCount() const;

    // The movie's frame, drawn only when it differs from the one drawn last.
    void PaintBackground(QPainter& painter) override;
    // Draws the frame for the window's frame and names the tiles of it that changed since the
    // frame the window shows, so that only those are repainted.
    // The form calls it before every repaint of the window, and repaints the parts named since
    // (TakeChangedParts) where the digest changed.
    void PrepareFrame(const QTransform& toFrame) override;
    std::optional<std::uint64_t> PaintKey() const override { return shownVersion_; }
    std::vector<QRect> TakeChangedParts() override;
    // The pointer drives the movie's buttons where the movie shows them (the handlers of the
    // control run as well): over, pressed and released, with their actions.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseLeave() override;
    bool IsAnimating() const override;
    // Adds the movie, its frame and the sounds started so far ("sounds": character, frame,
    // format; the stream with "stream": true; a sprite's with "sprite": its character).
    void Describe(QJsonObject& out) const override;
    const char* KindName() const override { return "flash"; }

  private:
    struct Now {
        int Frame = 0;
        bool Playing = false;
        int64_t RestTicks = 0; // frame ticks the playhead has rested on Frame
    };
    Now StateNow() const;
    int64_t TicksSince(int64_t ms) const;
    void Restart(int frame, bool playing);
    // The depth of the movie's button under a point of the control, or -1.
    int ButtonUnder(int x, int y);
    // The pointer is over the button at a depth (-1 none) with no button pressed.
    void Hover(int depth);
    void SetLook(int depth, uint8_t state);
    // Runs the actions of the button at a depth that answer the event, on the main timeline.
    void Fire(int depth, uint16_t event);

    std::string movie_;
    std::shared_ptr<const movie::Movie> data_;
    // A movie with scripts is played tick by tick by its scene, which the clock drives.
    std::unique_ptr<movie::actions::Scene> scene_;
    mutable int64_t sceneTicks_ = 0; // ticks since startMs_ the scene has played
    void CatchUp() const;
    std::unique_ptr<movie::MovieRenderer> renderer_;
    bool playing_ = false;
    int frame_ = 0;       // the frame when stopped, or when playing began
    int64_t startMs_ = 0; // when playing began, or when the playhead came to rest
    // Playback worked out up to some tick, so that later questions go on from there.
    mutable int64_t memoTicks_ = 0;
    mutable Now memo_;
    mutable int64_t stoppedAtTick_ = 0; // when a stop action ended playback
    int hover_ = -1;                    // the button the pointer is over, by depth
    int pressed_ = -1;                  // the button pressed and not yet released
    bool pressedInside_ = false;
    // Sound. The frames the playheads enter (the main timeline's and its sprites') start their
    // sounds; with a sound device present the movie has a mixer in the program's output. A
    // player hidden or stopped by the title stops its sounds; a stop action in the movie stops
    // its stream (event sounds play out).
    // A pass of the sounds over the movie as it is at a tick (play: the frame's sounds are
    // played, not only listed; frames long past, which a player shown again passes over, are not).
    void PassSounds(int frame, bool playing, int64_t rest, bool play) const;
    void StepWithSounds(int64_t ticks) const;
    void ListSound(int sprite, int character, int frame, int format) const;
    void Hush() const;
    void SyncSound();
    bool Shown() const;
    // The time the playhead follows: the clock, or while a movie with a stream plays on a device,
    // the sound mixed for it, so that frames wait for their sound.
    int64_t NowMs() const;
    std::unique_ptr<movie::MovieMixer> mixer_;
    std::unique_ptr<movie::TimelineSounds> sounds_;
    mutable bool soundLate_ = false; // the scene's tick is long past: its sounds are not played
    bool soundOn_ = false;           // played by the title (not stopped by it since)
    struct StartedSound {
        int Sprite = 0;    // the sprite whose timeline started it, 0 the main timeline
        int Character = 0; // 0 the stream
        int Frame = 0;
        const char* Format = "";
    };
    mutable std::vector<StartedSound> started_;
    bool soundHidden_ = false;
    bool paced_ = false;
    mutable double pacedMs_ = 0;
    mutable int64_t pacedWallMs_ = 0, pacedMixed_ = 0, pacedPullMs_ = 0;

    // The frame drawn last and what it was drawn for, and the frame drawn before it.
    QImage frameImage_, previous_;
    int drawnFrame_ = -1;
    int64_t drawnRest_ = -1;
    // The frame pixels the movie's frame covers when the control is painted through toFrame:
    // the control's box, its edges rounded to whole frame pixels, so that the frame is drawn at
    // its own size and copied in unscaled. Nothing when no frame is drawn.
    std::optional<QRect> FrameRectAt(const QTransform& toFrame) const;
    // Draws the frame shown now at a size, unless it is drawn already.
    void DrawFrameAt(QSize size);
    int64_t draws_ = 0;               // frames drawn
    int64_t preparedDraws_ = 0;       // draws_ when the window's frame was last prepared
    uint64_t shownVersion_ = 0;       // grows whenever the prepared frame looks different
    std::vector<QRect> changedParts_; // client rectangles, at most kMaxChangedParts
    static constexpr std::size_t kMaxChangedParts = 32;
};
