// Random input on every page of the demo, as a restless learner would give it: clicks, drags,
// right clicks, hovers, held buttons, jumps of the clock and between pages. After every step the
// frame the window keeps must equal a whole paint of the same state, and memory must not keep
// growing. A failure prints its seed and the steps so far, which replay with
// `sibrena --script FILE --verify-paint`.
#include "document/Taplikace.h"
#include "driver/ScriptDriver.h"
#include "shell/AppDir.h"
#include "shell/CoreObjects.h"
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
// nothing, the controls are where the behaviour is. `heldOnly` keeps those that act while a
// button is held: pressing starts something that releasing ends (the arrows of a scrolling
// strip, drag sources).
void CollectTargets(const TWinControl& parent, bool heldOnly, std::vector<QRect>& out) {
    for (const TControl* c : parent.Controls()) {
        if (!c->Visible || !c->Enabled || c->Width <= 0 || c->Height <= 0) continue;
        const QRect shown =
            QRect(c->ClientOrigin(), QSize(c->Width, c->Height)) & QRect(0, 0, 1024, 768);
        if (!shown.isEmpty() && (!heldOnly || (c->OnMouseDown && c->OnMouseUp)))
            out.push_back(shown);
        if (auto* win = dynamic_cast<const TWinControl*>(c)) CollectTargets(*win, heldOnly, out);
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
        if (!Begin()) return false;
        const int perPage = std::max<int>(1, steps / std::max<int>(1, pages_.size()));
        for (int i = 0; i < steps; ++i) {
            if (i % (steps / 10) == 0) residentKb.push_back(ResidentKb());
            // A close button was hit: the learner starts again.
            if (form_->Closed && !Begin()) return false;
            // A tour through every page in turn, with random steps on each between; on arrival a
            // button that acts while held (a strip's arrow, a drag source) is held for a while.
            if (i % perPage == 0 && !pages_.empty()) {
                if (!Step(Visit(pages_[(i / perPage) % pages_.size()]))) return false;
                if (HasHeldTarget() && !Step(Held(OnAControl(true), 500))) return false;
                continue;
            }
            if (!Step(NextStep())) return false;
        }
        residentKb.push_back(ResidentKb());
        return true;
    }
    std::string Script() const { return script_.str(); }

  private:
    // Starts the player and visits every page once, so that its pictures are decoded before
    // memory is sampled.
    bool Begin() {
        Start();
        for (const std::string& page : pages_)
            if (!Step(Visit(page))) return false;
        return true;
    }

    // Writes one step's lines to the script, runs them and compares the frame after each.
    bool Step(const std::string& text) {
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
        return true;
    }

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
        pages_ = MainContext().Doc().PageNames;
        pages_.erase(pages_.begin()); // page numbers start at 1
        if (lines_ > 1) Write("# the window was closed; the player starts again");
    }

    void Write(const std::string& text) {
        script_ << text << "\n";
        lines_ += 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    QPoint AnyPoint() { return QPoint(Uniform(0, 1023), Uniform(0, 767)); }
    bool HasHeldTarget() const {
        std::vector<QRect> targets;
        CollectTargets(*form_, true, targets);
        return !targets.empty();
    }
    // A held button: the arrows of a scrolling strip repeat while held.
    std::string Held(QPoint p, int shortestMs = 50) {
        return "press " + At(p) + "\nadvance " + std::to_string(Uniform(shortestMs, 2500)) +
               "\nrelease " + At(p);
    }
    static std::string Visit(const std::string& page) { return "run ns-" + page + "\nadvance 20"; }
    QPoint OnAControl(bool heldOnly = false) {
        std::vector<QRect> targets;
        CollectTargets(*form_, heldOnly, targets);
        if (targets.empty()) return heldOnly ? OnAControl() : AnyPoint();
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
        if (kind < 72) return Held(OnAControl(true));
        if (kind < 86) return "advance " + std::to_string(Wait());
        if (kind < 97 && !pages_.empty()) {
            const std::string& page = pages_[Uniform(0, static_cast<int>(pages_.size()) - 1)];
            return Uniform(0, 5) ? Visit(page) : "run panelon-" + page + "\nadvance 20";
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
    RunSeeds(1.0, {1, 2}, 180);
}

TEST(RandomInput, DemoAtOneAndAHalf) {
    RunSeeds(1.5, {3}, 160);
}
