// Random input on every page of the demo, as a restless learner would give it: clicks, drags,
// right clicks, hovers, held buttons, jumps of the clock and between pages. After every step the
// frame the window keeps must equal a whole paint of the same state, and memory must not keep
// growing. A failure prints its seed and the steps so far, which replay with
// `sibrena --script FILE --verify-paint`.
#include "document/Taplikace.h"
#include "driver/ScriptDriver.h"
#include "shell/AppDir.h"
#include "shell/StartUp.h"
#include "shell/TForm1.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"
#include "ui/HeadlessHost.h"
#include "ui/Random.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <sstream>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own call (its header is not shipped with every compiler).
extern "C" void __sanitizer_purge_allocator();
#endif

namespace {

long ResidentKb() {
#if defined(__SANITIZE_ADDRESS__)
    // Freed memory waits in the sanitizer's quarantine; give it back before measuring.
    __sanitizer_purge_allocator();
#endif
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The visible and enabled controls of the window, to aim at: most random points of a page hit
// nothing, the controls are where the behaviour is.
void CollectTargets(const TWinControl& parent, std::vector<QRect>& out) {
    for (const TControl* c : parent.Controls()) {
        if (!c->Visible || !c->Enabled || c->Width <= 0 || c->Height <= 0) continue;
        out.push_back(QRect(c->ClientOrigin(), QSize(c->Width, c->Height)) &
                      QRect(0, 0, 1024, 768));
        if (auto* win = dynamic_cast<const TWinControl*>(c)) CollectTargets(*win, out);
    }
}

class RandomSession {
  public:
    RandomSession(unsigned seed, double scale, std::string path)
        : rng_(seed), scale_(scale), path_(std::move(path)) {
        Write("# random input, seed " + std::to_string(seed) + ", scale " + std::to_string(scale));
    }
    ~RandomSession() {
        driver_.reset();
        form_.reset();
        SetWindowHost(nullptr);
    }

    // Runs `steps` random steps; false on the first frame difference (reported by the driver).
    bool Run(int steps, std::vector<long>& residentKb) {
        Start();
        for (int i = 0; i < steps; ++i) {
            if (i % (steps / 10) == 0) residentKb.push_back(ResidentKb());
            if (form_->Closed) Start(); // a close button was hit: the learner starts again
            const std::string text = NextStep();
            const int before = lines_;
            Write(text);
            const ParsedScript parsed = ParseScript(text);
            EXPECT_FALSE(parsed.Error) << text;
            if (parsed.Error) return false;
            for (ScriptStep step : parsed.Steps) {
                step.LineNumber += before; // the line of the whole script
                if (!driver_->Execute(step)) return false;
                if (!driver_->FrameMatches(step)) return false;
            }
        }
        residentKb.push_back(ResidentKb());
        return true;
    }
    std::string Script() const { return script_.str(); }

  private:
    void Start() {
        driver_.reset();
        form_.reset();
        Clock::Instance().UseVirtual();
        SetRandomSeed(rng_());
        host_ = std::make_unique<HeadlessHost>();
        host_->EchoMessages = false;
        SetWindowHost(host_.get());
        form_ = std::make_unique<TForm1>();
        StartPlayer(*form_);
        DriverOptions options;
        options.FrameScale = scale_;
        options.VerifyPaint = true;
        options.ScriptPath = path_;
        driver_ = std::make_unique<ScriptDriver>(*form_, *host_, options);
        pages_ = form_->Aplikace->PageNames;
        pages_.erase(pages_.begin()); // page numbers start at 1
        if (lines_ > 1) Write("# the window was closed; the player starts again");
    }

    void Write(const std::string& text) {
        script_ << text << "\n";
        lines_ += 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    QPoint AnyPoint() { return QPoint(Uniform(0, 1023), Uniform(0, 767)); }
    QPoint OnAControl() {
        std::vector<QRect> targets;
        CollectTargets(*form_, targets);
        std::erase_if(targets, [](const QRect& r) { return r.isEmpty(); });
        if (targets.empty()) return AnyPoint();
        const QRect r = targets[Uniform(0, static_cast<int>(targets.size()) - 1)];
        return QPoint(Uniform(r.left(), r.right()), Uniform(r.top(), r.bottom()));
    }
    // Mostly short waits, now and then seconds.
    int Wait() { return Uniform(0, 3) == 0 ? Uniform(1, 5000) : Uniform(1, 120); }
    static std::string At(QPoint p) { return std::to_string(p.x()) + " " + std::to_string(p.y()); }

    std::string NextStep() {
        const int kind = Uniform(0, 99);
        if (kind < 28) return "click " + At(OnAControl());
        if (kind < 34) return "click " + At(AnyPoint());
        if (kind < 46) {
            return "drag " + At(OnAControl()) + " " +
                   At(Uniform(0, 1) ? OnAControl() : AnyPoint()) + " " +
                   std::to_string(Uniform(1, 12));
        }
        if (kind < 50) {
            const QPoint p = OnAControl();
            return "press " + At(p) + " right\nrelease " + At(p) + " right";
        }
        if (kind < 60) return "hover " + At(Uniform(0, 2) ? OnAControl() : AnyPoint());
        if (kind < 68) {
            // A held button: the arrows of a scrolling strip repeat while held.
            const QPoint p = OnAControl();
            return "press " + At(p) + "\nadvance " + std::to_string(Uniform(50, 2500)) +
                   "\nrelease " + At(p);
        }
        if (kind < 86) return "advance " + std::to_string(Wait());
        if (kind < 97 && !pages_.empty()) {
            const std::string& page = pages_[Uniform(0, static_cast<int>(pages_.size()) - 1)];
            return (Uniform(0, 5) ? "run ns-" : "run panelon-") + page + "\nadvance 20";
        }
        return "clock " + std::to_string(Uniform(0, 23)) + ":" + std::to_string(Uniform(10, 59)) +
               ":00";
    }

    std::mt19937 rng_;
    double scale_;
    std::unique_ptr<HeadlessHost> host_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<ScriptDriver> driver_;
    std::vector<std::string> pages_;
    std::string path_;
    std::ostringstream script_;
    int lines_ = 0;
};

// Memory after warm-up (the first samples visit the pages and fill the picture cache) must not
// keep growing: every later sample within a margin of the warm-up level.
void ExpectFlatMemory(const std::vector<long>& kb, unsigned seed) {
    ASSERT_GE(kb.size(), 6u);
    const long warm = kb[kb.size() / 2];
    const long last = kb.back();
    constexpr long kMarginKb = 48 * 1024;
    std::string samples;
    for (long k : kb)
        samples += std::to_string(k / 1024) + " ";
    EXPECT_LT(last - warm, kMarginKb) << "seed " << seed << ": resident MiB " << samples;
}

void RunSeeds(double scale, std::initializer_list<unsigned> seeds, int steps) {
    AppDir = std::string(SIBRENA_BINARY_DIR) + "/";
    for (unsigned seed : seeds) {
        const QString path =
            QDir::temp().filePath(QString("sibrena-random-%1-%2.txt").arg(seed).arg(scale));
        RandomSession session(seed, scale, path.toStdString());
        std::vector<long> kb;
        const bool ok = session.Run(steps, kb);
        if (!ok) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly)) file.write(session.Script().c_str());
            ADD_FAILURE() << "seed " << seed << " at scale " << scale
                          << ": the frame differs (see above); the steps are in "
                          << path.toStdString();
            continue;
        }
        ExpectFlatMemory(kb, seed);
    }
}

} // namespace

TEST(RandomInput, DemoAtOneToOne) {
    RunSeeds(1.0, {1, 2}, 700);
}

TEST(RandomInput, DemoAtOneAndAHalf) {
    RunSeeds(1.5, {3}, 500);
}
