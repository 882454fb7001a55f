#pragma once
// The driver's picture of the window, kept as a window keeps it: painted whole once, then
// brought up to date by TForm::RenderChanges wherever a live window would paint (after each
// input event and each timer, when a repaint was asked). `shot` writes it; `--verify-paint`
// compares it with a whole fresh paint after every step.
#include <QImage>
#include <QRect>
#include <optional>
#include <string>

class TForm;
class HeadlessHost;

// Where a kept frame and a whole paint of the same state differ.
struct FrameDifference {
    QRect Bounds;  // in frame pixels
    long Pixels{}; // how many differ
    QImage Whole;  // the whole paint
    QImage Marked; // the kept frame dimmed, the differing pixels in red
};

// Compares a kept frame with a whole paint of the same size. At a scale other than 1 a channel
// may differ by 2 levels of 255 without counting: a canvas being drawn on is scaled from where
// the repainted span starts, so a partial repaint can round it otherwise.
std::optional<FrameDifference> CompareFrames(const QImage& kept, const QImage& whole, double scale);

class KeptFrame {
  public:
    KeptFrame(TForm& form, HeadlessHost& host, double scale);

    // Paints what changed if someone asked for a repaint since the last update.
    void UpdateIfAsked();
    // Paints what changed; also what changes by itself (an animation frame).
    void Update();
    const QImage& Image() const { return frame_; }
    double Scale() const { return scale_; }
    // Compares the frame, brought up to date, with a whole fresh paint of the same state.
    std::optional<FrameDifference> CompareWithWholePaint();

  private:
    TForm& form_;
    HeadlessHost& host_;
    double scale_;
    QImage frame_;
};

// Writes NAME-kept.png, NAME-whole.png and NAME-diff.png beside the script FILE (NAME is its
// base name); false when one of them cannot be written.
bool WriteFrameDifference(const std::string& scriptPath, const QImage& kept,
                          const FrameDifference& difference);
