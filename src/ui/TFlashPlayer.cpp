#include "ui/TFlashPlayer.h"

#include "movie/MovieReader.h"
#include "movie/MovieRenderer.h"
#include "movie/Playhead.h"
#include "movie/actions/Scene.h"
#include "movie/sound/MovieMixer.h"
#include "movie/sound/SoundFormats.h"
#include "movie/sound/TimelineSounds.h"
#include "ui/ChangedTiles.h"
#include "ui/Clock.h"
#include "ui/Cp1250.h"
#include "ui/PictureLimit.h"
#include "ui/Random.h"
#include "ui/SoundOutput.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Ticks a scripted movie catches up at most when asked after a long time (hidden, or the
// machine busy): scripts cost steps, and a movie left alone for an hour need not replay it.
constexpr int64_t kMaxCatchUpTicks = 250;

TFlashPlayer::MovieLocator& Locator() {
    static TFlashPlayer::MovieLocator locator =
        [](const std::string& path) -> std::optional<std::string> { return path; };
    return locator;
}

} // namespace

// Sounds listed by the state dump; a looping movie would start them without end.
constexpr size_t kMaxListedSounds = 64;
// A playhead asked again after a long time starts only the sounds of the last ticks.
constexpr int64_t kMaxSoundSteps = 4096;
// Sounds of frames entered longer ago than this (a player shown again, asked after a while) are
// listed but not played: they would all sound at once.
constexpr int64_t kMaxLateSoundTicks = 8;
// A device that has taken no sound for this long no longer paces its movies. PulseAudio's output
// takes a first block and then nothing for most of a second as it starts: a shorter bound lets the
// frames run ahead of their stream from the first second on.
constexpr int64_t kMaxSoundStallMs = 2000;

TFlashPlayer::TFlashPlayer() = default;

TFlashPlayer::~TFlashPlayer() {
    if (mixer_) SoundOutput::Instance().Remove(mixer_.get());
}

void TFlashPlayer::SetMovieLocator(MovieLocator locator) {
    Locator() = std::move(locator);
}

void TFlashPlayer::SetMovie(const std::string& path) {
    movie_ = path;
    if (mixer_) SoundOutput::Instance().Remove(mixer_.get());
    sounds_.reset();
    mixer_.reset();
    started_.clear();
    soundOn_ = false;
    renderer_.reset();
    scene_.reset();
    data_.reset();
    const auto file = Locator()(path);
    const movie::Limits limits;
    const auto bytes = file ? movie::ReadMovieFile(*file, limits) : std::nullopt;
    if (bytes) data_ = movie::ReadMovie(*bytes, limits);
    if (data_) renderer_ = std::make_unique<movie::MovieRenderer>(data_, limits);
    if (data_ && movie::HasSounds(*data_)) {
        if (SoundOutput::Instance().HasDevice()) {
            mixer_ = std::make_unique<movie::MovieMixer>(data_, limits);
            mixer_->BeforeMix = [this] { SyncSound(); };
            SoundOutput::Instance().Add(mixer_.get());
        }
        sounds_ = std::make_unique<movie::TimelineSounds>(*data_, mixer_.get(), limits);
        sounds_->Started = [this](uint16_t sprite, uint16_t character, int frame, int format) {
            ListSound(sprite, character, frame, format);
        };
    }
    paced_ = mixer_ && data_->Main.Stream;
    pacedMs_ = 0;
    pacedMixed_ = 0;
    pacedWallMs_ = pacedPullMs_ = Clock::Instance().NowMs();
    drawnFrame_ = -1;
    hover_ = pressed_ = -1;
    Restart(0, false);
    if (data_ && data_->Scripted && !data_->NeedsScript) {
        scene_ = std::make_unique<movie::actions::Scene>(data_, limits);
        scene_->Clock = [start = startMs_] { return Clock::Instance().NowMs() - start; };
        scene_->Random = [](int range) { return RandomInt(range); };
        scene_->SetPlaying(false);
        // Frames a jump enters start their sounds, also when the clip moves on in the same tick.
        scene_->Entered = [this](const movie::actions::Clip& clip) {
            if (sounds_ && soundOn_ && clip.Line)
                sounds_->Enter(clip.Id, clip.Character, *clip.Line, clip.State.Frame, !soundLate_);
        };
        sceneTicks_ = 0;
        renderer_->SetScene(scene_.get());
        // Text fields show the movie's variables as its scripts set them.
        renderer_->SetTextSource([scene = scene_.get()](const std::string& variable,
                                                        const movie::actions::Clip* timeline) {
            return scene->VariableText(variable, timeline);
        });
    }
}

void TFlashPlayer::CatchUp() const {
    const int64_t ticks = TicksSince(startMs_);
    sceneTicks_ = std::max(sceneTicks_, ticks - kMaxCatchUpTicks);
    for (; sceneTicks_ < ticks; ++sceneTicks_) {
        soundLate_ = ticks - sceneTicks_ > kMaxLateSoundTicks;
        scene_->Tick();
        PassSounds(0, true, 0, !soundLate_);
    }
    soundLate_ = false;
}

int TFlashPlayer::FrameCount() const {
    return data_ ? data_->FrameCount() : 0;
}

int64_t TFlashPlayer::TicksSince(int64_t ms) const {
    if (!data_ || data_->FrameRate <= 0) return 0;
    const int64_t elapsed = std::max<int64_t>(0, NowMs() - ms);
    return static_cast<int64_t>(elapsed * data_->FrameRate / 1000.0);
}

void TFlashPlayer::Restart(int frame, bool playing) {
    frame_ = FrameCount() > 0 ? std::clamp(frame, 0, FrameCount() - 1) : 0;
    playing_ = playing && FrameCount() > 0;
    startMs_ = NowMs();
    memoTicks_ = 0;
    memo_ = Now{frame_, playing_, 0};
    stoppedAtTick_ = 0;
    // Playing (by the title or a button) lets it sound; playing on from the frame it rested on
    // does not start that frame's sounds again.
    soundOn_ = soundOn_ || playing_;
    if (playing_)
        PassSounds(frame_, true, 0, true);
    else if (sounds_)
        sounds_->Silenced();
}

int64_t TFlashPlayer::NowMs() const {
    const int64_t wall = Clock::Instance().NowMs();
    if (!paced_) return wall;
    // While the device plays, time is the sound it took. When it stops, or takes nothing for
    // longer than a stall of a working device (one that fails without saying so), the clock
    // goes on.
    const int64_t mixed = mixer_->MixedFrames();
    if (mixed != pacedMixed_) pacedPullMs_ = wall;
    if (SoundOutput::Instance().Playing() && wall - pacedPullMs_ <= kMaxSoundStallMs)
        pacedMs_ += static_cast<double>(mixed - pacedMixed_) * 1000.0 / movie::kMixRate;
    else
        pacedMs_ += static_cast<double>(wall - pacedWallMs_);
    pacedMixed_ = mixed;
    pacedWallMs_ = wall;
    return static_cast<int64_t>(pacedMs_);
}

void TFlashPlayer::ListSound(int sprite, int character, int frame, int format) const {
    if (started_.size() < kMaxListedSounds)
        started_.push_back({sprite, character, frame, movie::FindSoundFormat(format).Name});
}

void TFlashPlayer::PassSounds(int frame, bool playing, int64_t rest, bool play) const {
    // Only while the title lets the movie play; the scene's clips say where they are.
    if (!sounds_ || !soundOn_) return;
    if (scene_)
        sounds_->PassScene(scene_->Root(), play);
    else
        sounds_->PassPlayhead(renderer_->ListAt(frame), frame, playing, rest, play);
}

void TFlashPlayer::Hush() const {
    if (mixer_) mixer_->StopAll();
    if (sounds_) sounds_->Silenced();
}

bool TFlashPlayer::Shown() const {
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible) return false;
    return true;
}

void TFlashPlayer::SyncSound() {
    if (!Shown()) {
        Hush();
        soundHidden_ = true;
        return;
    }
    const Now now = StateNow();
    // Shown again: the streams go on from the frames the movie has come to.
    if (std::exchange(soundHidden_, false)) PassSounds(now.Frame, now.Playing, now.RestTicks, true);
}

// Steps the playhead a tick at a time, so that every frame entered starts its sounds (and
// every frame a sprite enters while the main timeline rests); a jump or a loop back starts the
// stream again at the frame reached.
void TFlashPlayer::StepWithSounds(int64_t ticks) const {
    movie::PlayState s{memo_.Frame, memo_.Playing};
    int64_t t = memoTicks_;
    if (ticks - t > kMaxSoundSteps) {
        const auto a = movie::Advance(data_->Main, s, ticks - t - kMaxSoundSteps);
        if (s.Playing && !a.State.Playing) stoppedAtTick_ = t + a.TicksUsed;
        s = a.State;
        t = ticks - kMaxSoundSteps;
    }
    while (t < ticks) {
        ++t;
        if (s.Playing) {
            s = movie::Advance(data_->Main, s, 1).State;
            if (!s.Playing) stoppedAtTick_ = t;
        }
        PassSounds(s.Frame, s.Playing, s.Playing ? 0 : t - stoppedAtTick_,
                   ticks - t < kMaxLateSoundTicks);
    }
    memo_.Frame = s.Frame;
    memo_.Playing = s.Playing;
}

TFlashPlayer::Now TFlashPlayer::StateNow() const {
    if (scene_) {
        CatchUp();
        const auto& root = scene_->Root();
        return Now{root.State.Frame, root.State.Playing, scene_->Ticks()};
    }
    const int64_t ticks = TicksSince(startMs_);
    if (!playing_) return Now{frame_, false, ticks};
    if (ticks > memoTicks_ && sounds_) {
        StepWithSounds(ticks);
    } else if (ticks > memoTicks_ && memo_.Playing) {
        const auto a = movie::Advance(data_->Main, {memo_.Frame, true}, ticks - memoTicks_);
        memo_.Frame = a.State.Frame;
        memo_.Playing = a.State.Playing;
        stoppedAtTick_ = memoTicks_ + a.TicksUsed;
    }
    memoTicks_ = std::max(memoTicks_, ticks);
    // Ticks after a stop action are rest, in which sprites go on playing.
    return Now{memo_.Frame, memo_.Playing, memo_.Playing ? 0 : ticks - stoppedAtTick_};
}

int TFlashPlayer::CurrentFrame() const {
    return StateNow().Frame;
}

bool TFlashPlayer::Playing() const {
    return StateNow().Playing;
}

void TFlashPlayer::SetFrameNum(int frame) {
    if (scene_) {
        CatchUp();
        scene_->GotoFrame(frame);
        PassSounds(0, true, 0, true);
        return;
    }
    Restart(frame, Playing());
}

void TFlashPlayer::Play() {
    if (scene_) {
        CatchUp();
        scene_->SetPlaying(true);
        soundOn_ = true;
        PassSounds(0, true, 0, true);
        return;
    }
    const Now now = StateNow();
    if (now.Playing || FrameCount() <= 0) return;
    Restart(now.Frame, true);
}

void TFlashPlayer::Stop() {
    // Stopped by the title, a movie falls silent, also when it already rested (its sprites go on
    // silent).
    if (scene_) {
        CatchUp();
        scene_->SetPlaying(false);
    }
    const Now now = StateNow();
    soundOn_ = false;
    Hush();
    if (scene_ || !now.Playing) return;
    Restart(now.Frame, false);
}

bool TFlashPlayer::IsAnimating() const {
    return renderer_ && (scene_ || Playing() || renderer_->HasMovingSprites());
}

std::optional<QRect> TFlashPlayer::FrameRectAt(const QTransform& toFrame) const {
    if (!renderer_ || Width <= 0 || Height <= 0) return std::nullopt;
    // A scaled window gets the movie drawn at its own size: its shapes stay sharp. Its edges go to
    // whole frame pixels, so that the frame is copied in as it is, never resampled: a resampled
    // copy costs more than drawing the movie, and one clipped to a changed part would not give
    // the pixels of a whole paint.
    const QRectF box = toFrame.mapRect(QRectF(0, 0, Width, Height));
    const double left = std::round(box.left()), top = std::round(box.top());
    const double w = std::max(1.0, std::round(box.right()) - left),
                 h = std::max(1.0, std::round(box.bottom()) - top);
    // A frame beyond the picture limit (a large player in a scaled window) is not drawn.
    if (PictureSizeProblem(static_cast<std::int64_t>(w), static_cast<std::int64_t>(h)) ||
        std::abs(left) > 1e9 || std::abs(top) > 1e9)
        return std::nullopt;
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(w),
                 static_cast<int>(h));
}

void TFlashPlayer::DrawFrameAt(QSize size) {
    const Now now = StateNow();
    // A scene may change anything at any tick; otherwise only moving sprites change at rest.
    const int64_t rest = scene_ || renderer_->HasMovingSprites() ? now.RestTicks : 0;
    if (frameImage_.size() == size && drawnFrame_ == now.Frame && drawnRest_ == rest) return;
    // The frame before is kept to see what changed; its pixels are drawn over.
    std::swap(frameImage_, previous_);
    if (frameImage_.size() != size) frameImage_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    renderer_->DrawFrame(frameImage_, now.Frame, rest);
    drawnFrame_ = now.Frame;
    drawnRest_ = rest;
    ++draws_;
}

std::vector<QRect> TFlashPlayer::TakeChangedParts() {
    std::vector<QRect> parts = TControl::TakeChangedParts();
    parts.insert(parts.end(), changedParts_.begin(), changedParts_.end());
    changedParts_.clear();
    return parts;
}

void TFlashPlayer::PrepareFrame(const QTransform& toFrame) {
    const std::optional<QRect> at = FrameRectAt(toFrame);
    if (!at) {
        // Nothing drawn any more where a frame was.
        if (!frameImage_.isNull()) ++shownVersion_;
        frameImage_ = previous_ = QImage();
        preparedDraws_ = draws_;
        return;
    }
    DrawFrameAt(at->size());
    const int64_t drawn = draws_ - std::exchange(preparedDraws_, draws_);
    if (drawn == 0) return;
    // One frame drawn since the window's: its changed tiles. Else all of it.
    constexpr int kTile = 16;
    std::vector<QRect> parts;
    if (drawn == 1)
        parts = ChangedTiles(previous_, frameImage_, kTile, kMaxChangedParts);
    else
        parts = {frameImage_.rect()};
    if (parts.empty()) return;
    ++shownVersion_;
    // Back to client coordinates, a frame pixel wider all round: the form repaints every frame
    // pixel a client rectangle touches, and the frame is copied in pixel for pixel.
    const QTransform toClient = toFrame.inverted();
    std::vector<QRect> named;
    for (const QRect& r : parts)
        named.push_back(toClient.mapRect(QRectF(r.translated(at->topLeft())).adjusted(-1, -1, 1, 1))
                            .toAlignedRect()
                            .intersected(ClientRect()));
    if (named.size() > kMaxChangedParts) {
        QRect all;
        for (const QRect& r : named)
            all |= r;
        named = {all};
    }
    changedParts_ = std::move(named);
}

void TFlashPlayer::PaintBackground(QPainter& painter) {
    const QTransform toFrame = painter.worldTransform();
    const std::optional<QRect> at = FrameRectAt(toFrame);
    if (!at) return;
    DrawFrameAt(at->size());
    if (toFrame.type() > QTransform::TxScale) {
        // Turned or sheared (never by the form): drawn into the box as it maps.
        painter.drawImage(QRectF(0, 0, Width, Height), frameImage_);
        return;
    }
    painter.save();
    painter.setWorldTransform(QTransform());
    painter.drawImage(at->topLeft(), frameImage_);
    painter.restore();
}

int TFlashPlayer::ButtonUnder(int x, int y) {
    if (!renderer_) return -1;
    const QTransform toControl = renderer_->StageToBox(QRectF(0, 0, Width, Height));
    if (!toControl.isInvertible()) return -1;
    const QPointF stage = toControl.inverted().map(QPointF(x + 0.5, y + 0.5));
    return renderer_->ButtonAt(StateNow().Frame, stage);
}

void TFlashPlayer::SetLook(int depth, uint8_t state) {
    if (!renderer_ || depth < 0) return;
    renderer_->SetButtonState(static_cast<uint16_t>(depth), state);
    drawnFrame_ = -1;
    Invalidate();
}

void TFlashPlayer::Fire(int depth, uint16_t event) {
    const Now now = StateNow();
    const movie::Button* button = renderer_ ? renderer_->ButtonOf(now.Frame, depth) : nullptr;
    if (!button) return;
    if (scene_) {
        movie::Scripts scripts;
        for (const movie::ButtonAction& a : button->Actions)
            if (a.Conditions & event)
                scripts.insert(scripts.end(), a.Scripts.begin(), a.Scripts.end());
        scene_->Run(scripts);
        soundOn_ = soundOn_ || scene_->Root().State.Playing;
        PassSounds(0, true, 0, true);
        drawnFrame_ = -1;
        return;
    }
    std::vector<movie::Action> actions;
    for (const movie::ButtonAction& a : button->Actions)
        if (a.Conditions & event) actions.insert(actions.end(), a.Actions.begin(), a.Actions.end());
    if (actions.empty()) return;
    const movie::PlayState s = movie::RunActions(data_->Main, actions, {now.Frame, now.Playing});
    if (s.Frame != now.Frame || s.Playing != now.Playing) Restart(s.Frame, s.Playing);
}

void TFlashPlayer::Hover(int depth) {
    if (depth == hover_) return;
    const int before = std::exchange(hover_, depth);
    if (before >= 0) {
        SetLook(before, movie::ButtonRecord::Up);
        Fire(before, movie::RollOut);
    }
    if (depth >= 0) {
        SetLook(depth, movie::ButtonRecord::Over);
        Fire(depth, movie::RollOver);
    }
}

void TFlashPlayer::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft && pressed_ < 0) {
        Hover(ButtonUnder(x, y));
        if (hover_ >= 0) {
            pressed_ = hover_;
            pressedInside_ = true;
            SetLook(pressed_, movie::ButtonRecord::Down);
            Fire(pressed_, movie::Press);
        }
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TFlashPlayer::MouseMove(TShiftState shift, int x, int y) {
    const int over = ButtonUnder(x, y);
    if (pressed_ < 0) {
        Hover(over);
    } else if ((over == pressed_) != pressedInside_) {
        pressedInside_ = over == pressed_;
        SetLook(pressed_, pressedInside_ ? movie::ButtonRecord::Down : movie::ButtonRecord::Over);
        Fire(pressed_, pressedInside_ ? movie::DragOver : movie::DragOut);
    }
    TWinControl::MouseMove(shift, x, y);
}

void TFlashPlayer::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft && pressed_ >= 0) {
        const int released = std::exchange(pressed_, -1);
        if (ButtonUnder(x, y) == released) {
            SetLook(released, movie::ButtonRecord::Over);
            Fire(released, movie::Release);
        } else {
            SetLook(released, movie::ButtonRecord::Up);
            hover_ = -1;
            Fire(released, movie::ReleaseOutside);
            Hover(ButtonUnder(x, y));
        }
    }
    TWinControl::MouseUp(button, shift, x, y);
}

void TFlashPlayer::MouseLeave() {
    if (pressed_ < 0) Hover(-1);
    TWinControl::MouseLeave();
}

void TFlashPlayer::Describe(QJsonObject& out) const {
    QJsonObject flash;
    flash["movie"] = QString::fromStdString(Cp1250ToUtf8(movie_));
    const Now now = StateNow();
    flash["frame"] = now.Frame;
    flash["playing"] = now.Playing;
    flash["frames"] = FrameCount();
    flash["frameRate"] = data_ ? data_->FrameRate : 0.0;
    QJsonArray sounds;
    for (const StartedSound& started : started_) {
        QJsonObject o;
        if (started.Sprite != 0) o["sprite"] = started.Sprite;
        if (started.Character == 0)
            o["stream"] = true;
        else
            o["character"] = started.Character;
        o["frame"] = started.Frame;
        o["format"] = QString::fromUtf8(started.Format);
        sounds.append(o);
    }
    flash["sounds"] = sounds;
    out["flash"] = flash;
}
