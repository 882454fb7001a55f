// Arbitrary bytes as a Flash movie: the reader (all three kinds of file, every tag it knows),
// the playhead and the renderer drawing a few frames, with the pointer over its buttons; a movie
// with scripts also plays a few ticks of its scene, its buttons' scripts run, and is drawn as the
// scene has it; its sounds are mixed, as the playhead or the scene starts them. Crashes, hangs,
// sanitizer reports and broken invariants are findings; a movie that reads as nothing is not.
#include "movie/MovieReader.h"
#include "movie/MovieRenderer.h"
#include "movie/Playhead.h"
#include "movie/actions/Scene.h"
#include "movie/sound/MovieMixer.h"
#include "movie/sound/TimelineSounds.h"

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Small enough to keep every input fast; large enough for every structure.
movie::Limits FuzzLimits() {
    movie::Limits l;
    l.MaxMovieBytes = 1u << 20;
    l.MaxLzmaMemory = 16u << 20;
    l.MaxBitmapPixels = 1u << 18;
    l.MaxCharacters = 512;
    l.MaxFrames = 2000;
    l.MaxDrawsPerFrame = 2000;
    l.MaxDecodedSoundSamples = 1u << 20;
    return l;
}

void Check(bool invariant) {
    if (!invariant) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const movie::Limits limits = FuzzLimits();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto m = movie::ReadMovie(bytes, limits);
    if (!m) return 0;
    Check(m->FrameCount() <= limits.MaxFrames);
    Check(m->Dictionary.size() <= limits.MaxCharacters);

    const auto a = movie::Advance(m->Main, {0, true}, 100000);
    Check(m->FrameCount() == 0 || (a.State.Frame >= 0 && a.State.Frame < m->FrameCount()));

    static QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    movie::MovieRenderer r(m, limits);
    const int last = std::max(0, m->FrameCount() - 1);
    for (int frame : {0, last / 2, last, 1})
        r.DrawInto(p, QRectF(0, 0, 64, 48), frame, 7);

    // The pointer over the stage: every button it finds shown over and pressed.
    const QTransform toStage = r.StageToBox(QRectF(0, 0, 64, 48)).inverted();
    for (const QPointF at : {QPointF(8, 8), QPointF(32, 24), QPointF(56, 40)}) {
        const int depth = r.ButtonAt(last / 2, toStage.map(at));
        if (depth < 0) continue;
        Check(r.ButtonOf(last / 2, depth) != nullptr);
        for (uint8_t state : {movie::ButtonRecord::Over, movie::ButtonRecord::Down}) {
            r.SetButtonState(static_cast<uint16_t>(depth), state);
            r.DrawInto(p, QRectF(0, 0, 64, 48), last / 2, 7);
        }
    }
    // The sounds of the first frames and the stream, mixed for a short while.
    movie::MovieMixer mixer(m, limits);
    mixer.StartStream(0);
    for (int frame = 0; frame < std::min(m->FrameCount(), 8); ++frame)
        for (const movie::StartSoundTag& tag : m->Main.Frames[static_cast<size_t>(frame)].Sounds)
            mixer.Start(tag);
    static int32_t block[2 * 512];
    mixer.MixInto(block, 512);
    // The timelines' sounds as the player follows them: the main playhead, its sprites resting.
    movie::TimelineSounds sounds(*m, &mixer, limits);
    for (const int frame : {0, 1, last / 2, last, 0})
        sounds.PassPlayhead(r.ListAt(frame), frame, frame != last, frame == last ? 9 : 0);
    mixer.MixInto(block, 512);
    if (m->Scripted && !m->NeedsScript) {
        movie::actions::ScriptLimits few;
        // Small bounds: a runaway script reaches them fast, and every input stays quick.
        few.StepsPerTick = 2000;
        few.StackDepth = 1000;
        few.StringBytes = 1u << 16;
        few.Clips = 256;
        movie::actions::Scene scene(m, limits, few);
        r.SetScene(&scene);
        scene.Entered = [&sounds](const movie::actions::Clip& c) {
            if (c.Line) sounds.Enter(c.Id, c.Character, *c.Line, c.State.Frame);
        };
        for (int tick = 0; tick < 4; ++tick) {
            scene.Tick();
            sounds.PassScene(scene.Root());
            Check(scene.Root().State.Frame >= 0 &&
                  scene.Root().State.Frame < std::max(1, m->FrameCount()));
            r.DrawInto(p, QRectF(0, 0, 64, 48), 0, 0);
        }
        for (const auto& [id, c] : m->Dictionary)
            if (const auto* button = std::get_if<movie::Button>(c.get()))
                for (const movie::ButtonAction& a : button->Actions)
                    scene.Run(a.Scripts);
        scene.SetVariableText("_root.a.b:c", "1");
        (void)scene.VariableText("/a/b:c");
        scene.GotoFrame(last);
        sounds.PassScene(scene.Root());
        mixer.MixInto(block, 512);
        r.DrawInto(p, QRectF(0, 0, 64, 48), 0, 0);
    }
    return 0;
}
