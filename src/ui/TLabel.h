#pragma once
// A text label (graphic control). A single "&" underlines the next character and "&&" shows one
// "&". With AutoSize the label takes the size of its text (its width stays when WordWrap is on);
// a right-aligned label keeps its right edge while resizing.
#include "ui/TControl.h"
#include "ui/TFont.h"

#include <memory>
#include <string>

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TTextLayout { tlTop, tlCenter, tlBottom };

class LabelTextLayout;
class QString;

class TLabel : public TControl {
  public:
    TLabel();

    TFont Font;
    bool Transparent = false;
    TColor Color = clBtnFace;
    bool ParentColor = true;
    bool ShowAccelChar = true;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& textCp1250);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout l);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);

    // Setters between BeginUpdate and EndUpdate measure the text once, at EndUpdate, instead
    // of at every change. Alignment and AutoSize changes measure first what came before them,
    // because where an auto-sized label ends up depends on it. Calls nest.
    void BeginUpdate() { ++updating_; }
    void EndUpdate();
    // Turns AutoSize off for bounds the caller sets next. What came before leaves a trace only
    // in a right-aligned label's left edge; otherwise the measurement SetAutoSize(false) would
    // make first is skipped, since the bounds set next replace all it would give.
    void SetAutoSizeOffForBounds();

    void Paint(QPainter& painter) override;
    std::optional<std::uint64_t> PaintKey() const override;
    void Describe(QJsonObject& out) const override;
    const char* KindName() const override { return "label"; }

  protected:
    // Re-sizes an auto-sized label to its text.
    virtual void AdjustBounds();
    // Draws the text inside the client rectangle.
    virtual void DrawText(QPainter& painter);
    TColor EffectiveColor() const;
    struct LabelTextOptions TextOptions() const;
    // The caption (or another text) laid out; kept while text, font and wrap width stay.
    const class LabelTextLayout& TextLayout(const QString& text) const;

    std::string caption_;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    TTextLayout layout_ = TTextLayout::tlTop;
    bool wordWrap_ = false;
    bool autoSize_ = true;

  private:
    // Re-sizes now, or at EndUpdate while updating.
    void RequestAdjust();
    void AdjustPendingNow();

    mutable std::shared_ptr<const LabelTextLayout> textLayout_;
    int updating_ = 0;
    bool adjustPending_ = false;
};

// Holds a label's measuring for the length of a scope (TLabel::BeginUpdate).
class LabelUpdate {
  public:
    explicit LabelUpdate(TLabel& label) : label_(label) { label_.BeginUpdate(); }
    ~LabelUpdate() { label_.EndUpdate(); }
    LabelUpdate(const LabelUpdate&) = delete;
    LabelUpdate& operator=(const LabelUpdate&) = delete;

  private:
    TLabel& label_;
};
