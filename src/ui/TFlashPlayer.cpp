#include "ui/TFlashPlayer.h"

#include "movie/MovieReader.h"
#include "movie/MovieRenderer.h"
#include "movie/Playhead.h"
#include "movie/actions/Scene.h"
#include "movie/sound/MovieMixer.h"
#include "movie/sound/SoundFormats.h"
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
// A device that has taken no sound for this long no longer paces its movies.
constexpr int64_t kMaxSoundStallMs = 500;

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
    mixer_.reset();
    started_.clear();
    soundFrame_ = -1;
    renderer_.reset();
    scene_.reset();
    data_.reset();
    const auto file = Locator()(path);
    const movie::Limits limits;
    const auto bytes = file ? movie::ReadMovieFile(*file, limits) : std::nullopt;
    if (bytes) data_ = movie::ReadMovie(*bytes, limits);
    if (data_) renderer_ = std::make_unique<movie::MovieRenderer>(data_, limits);
    if (data_ && data_->Main.HasSounds && SoundOutput::Instance().HasDevice()) {
        mixer_ = std::make_unique<movie::MovieMixer>(data_, limits);
        mixer_->BeforeMix = [this] { SyncSound(); };
        SoundOutput::Instance().Add(mixer_.get());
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
    for (; sceneTicks_ < ticks; ++sceneTicks_)
        scene_->Tick();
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
    if (playing_) {
        // Playing on from the frame it rested on does not start its sounds again.
        StreamFrom(frame_);
        EnterSounds(frame_, frame_ != soundFrame_);
    } else if (mixer_) {
        mixer_->StopStream();
    }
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

void TFlashPlayer::ListSound(int character, int frame, int format) const {
    if (started_.size() < kMaxListedSounds)
        started_.push_back({character, frame, movie::FindSoundFormat(format).Name});
}

void TFlashPlayer::EnterSounds(int frame, bool eventSounds, bool play) const {
    if (!data_ || !data_->Main.HasSounds || frame < 0 || frame >= FrameCount()) return;
    soundFrame_ = frame;
    if (!eventSounds) return;
    for (const movie::StartSoundTag& tag : data_->Main.Frames[static_cast<size_t>(frame)].Sounds) {
        const movie::Character* c = data_->Find(tag.Character);
        const movie::Sound* sound = c ? std::get_if<movie::Sound>(c) : nullptr;
        if (sound && !tag.Info.SyncStop) ListSound(tag.Character, frame, sound->Format.Code);
        if (mixer_ && play) mixer_->Start(tag);
    }
}

void TFlashPlayer::StreamFrom(int frame) const {
    if (!data_ || !data_->Main.Stream) return;
    ListSound(0, frame, data_->Main.Stream->Format.Code);
    if (mixer_) mixer_->StartStream(frame);
}

bool TFlashPlayer::Shown() const {
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible) return false;
    return true;
}

void TFlashPlayer::SyncSound() {
    if (!Shown()) {
        mixer_->StopAll();
        soundHidden_ = true;
        return;
    }
    const Now now = StateNow();
    // Shown again: the stream goes on from the frame the movie has come to.
    if (std::exchange(soundHidden_, false) && now.Playing) mixer_->StartStream(now.Frame);
}

// Steps the playhead a tick at a time, so that every frame entered starts its sounds; a jump
// or a loop back starts the stream again at the frame reached.
void TFlashPlayer::StepWithSounds(int64_t ticks) const {
    movie::PlayState s{memo_.Frame, true};
    int64_t t = memoTicks_;
    if (ticks - t > kMaxSoundSteps) {
        const auto a = movie::Advance(data_->Main, s, ticks - t - kMaxSoundSteps);
        s = a.State;
        t += a.TicksUsed;
    }
    while (t < ticks && s.Playing) {
        const int before = s.Frame;
        s = movie::Advance(data_->Main, s, 1).State;
        ++t;
        if (s.Playing && s.Frame != before + 1) StreamFrom(s.Frame);
        EnterSounds(s.Frame, true, ticks - t < kMaxLateSoundTicks);
    }
    if (!s.Playing && mixer_) mixer_->StopStream();
    memo_.Frame = s.Frame;
    memo_.Playing = s.Playing;
    stoppedAtTick_ = t;
}

TFlashPlayer::Now TFlashPlayer::StateNow() const {
    if (scene_) {
        CatchUp();
        const auto& root = scene_->Root();
        return Now{root.State.Frame, root.State.Playing, scene_->Ticks()};
    }
    const int64_t ticks = TicksSince(startMs_);
    if (!playing_) return Now{frame_, false, ticks};
    if (ticks > memoTicks_ && memo_.Playing && data_->Main.HasSounds) {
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
        return;
    }
    Restart(frame, Playing());
}

void TFlashPlayer::Play() {
    if (scene_) {
        CatchUp();
        scene_->SetPlaying(true);
        return;
    }
    const Now now = StateNow();
    if (now.Playing || FrameCount() <= 0) return;
    Restart(now.Frame, true);
}

void TFlashPlayer::Stop() {
    // Stopped by the title, a movie falls silent, also when it already rested.
    if (mixer_) mixer_->StopAll();
    if (scene_) {
        CatchUp();
        scene_->SetPlaying(false);
        return;
    }
    const Now now = StateNow();
    if (!now.Playing) return;
    Restart(now.Frame, false);
}

bool TFlashPlayer::IsAnimating() const {
    return renderer_ && (scene_ || Playing() || renderer_->HasMovingSprites());
}

void TFlashPlayer::PaintBackground(QPainter& painter) {
    if (!renderer_ || Width <= 0 || Height <= 0) return;
    const Now now = StateNow();
    // A scene may change anything at any tick; otherwise only moving sprites change at rest.
    const int64_t rest = scene_ || renderer_->HasMovingSprites() ? now.RestTicks : 0;
    // A scaled window gets the movie drawn at its own size: its shapes stay sharp.
    const double scale = painter.worldTransform().m11();
    const double w = std::ceil(Width * scale), h = std::ceil(Height * scale);
    // A frame beyond the picture limit (a large player in a scaled window) is not drawn.
    if (PictureSizeProblem(static_cast<std::int64_t>(w), static_cast<std::int64_t>(h))) return;
    const QSize size(static_cast<int>(w), static_cast<int>(h));
    if (frameImage_.size() != size || drawnFrame_ != now.Frame || drawnRest_ != rest) {
        if (frameImage_.size() != size)
            frameImage_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        frameImage_.fill(Qt::transparent);
        QPainter p(&frameImage_);
        renderer_->DrawInto(p, QRectF(QPointF(0, 0), QSizeF(size)), now.Frame, rest);
        drawnFrame_ = now.Frame;
        drawnRest_ = rest;
    }
    if (size == QSize(Width, Height))
        painter.drawImage(0, 0, frameImage_);
    else
        painter.drawImage(QRectF(0, 0, Width, Height), frameImage_);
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
