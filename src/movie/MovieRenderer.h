#pragma once
// Draws frames of a movie with Qt's painter. It keeps the main timeline's display list by depth
// and moves it forward tag by tag; going back replays the tags from the start, or from the
// nearest cached keyframe, so any frame can be reached. Sprites play their own timelines.
#include "movie/EditText.h"
#include "movie/Movie.h"

#include <QPainter>
#include <array>
#include <functional>
#include <map>
#include <memory>

namespace movie {

namespace actions {
class Scene;
struct Clip;
} // namespace actions

class MovieRenderer {
  public:
    explicit MovieRenderer(std::shared_ptr<const Movie> movie, const Limits& limits = {});

    // Draws a frame of the main timeline; the painter maps the movie's twips to the target.
    // restTicks is how long the main timeline has rested on this frame (its sprites go on).
    // The movie's background colour is not drawn.
    void Draw(QPainter& painter, int frame, int64_t restTicks);
    // Draws the stage scaled into a box, keeping its aspect, centred.
    void DrawInto(QPainter& painter, const QRectF& box, int frame, int64_t restTicks);
    // Draws a frame into the whole of an image, with the same pixels as clearing it and drawing
    // it with DrawInto. The still placements at the bottom of the main timeline's list (those
    // below the lowest one that changed since the frame drawn before, as the land under a
    // moving sun) are kept as a picture of their own, copied in, and only the placements above
    // them are drawn. A placement whose pixels may change while its entry in the list stays
    // (a sprite, a text field showing a variable) counts as changed in every frame.
    void DrawFrame(QImage& image, int frame, int64_t restTicks);
    // True when a sprite of the movie has a timeline of its own that moves.
    bool HasMovingSprites() const { return movingSprites_; }
    // The stage's mapping into a box, as DrawInto draws it (twips to box units).
    QTransform StageToBox(const QRectF& box) const;

    // Shapes drawn the same way (same shape, device transform and colour transform) in two
    // draws running, text mostly, are kept as pictures of their pixels and copied from then on
    // while they stay the same. Copied, a shape's pixels may differ by one level of 255 from
    // drawing it afresh (rounding). Off draws every shape afresh.
    void SetKeepPictures(bool keep);
    size_t KeptPictures() const;

    // A movie with scripts is drawn as its scene has it (the frame and rest ticks given to Draw
    // are then not used); nullptr draws the timelines by their frames again.
    void SetScene(const actions::Scene* scene) { scene_ = scene; }

    // The look of the main timeline's buttons by depth (ButtonRecord::Up, Over or Down); those
    // not set are up. Buttons inside sprites are always up.
    void SetButtonState(uint16_t depth, uint8_t state);
    // The depth of the main timeline's topmost button whose hit area holds the stage point
    // (twips) at a frame, or -1.
    int ButtonAt(int frame, QPointF stagePoint);
    // The button placed at a depth of the main timeline at a frame, if any.
    const Button* ButtonOf(int frame, int depth);

    // Where text fields get their current text: given a field's variable name and the scene's
    // clip whose timeline holds the field (the variable's path starts there; nullptr outside a
    // scene), its value, or nothing to show the field's initial text. Fields without a variable
    // show their initial text. The action machine's variables are connected here.
    using TextSource = std::function<std::optional<std::string>(const std::string& variable,
                                                                const actions::Clip* timeline)>;
    void SetTextSource(TextSource source) { textSource_ = std::move(source); }

    struct Instance {
        uint16_t Character = 0;
        QTransform Matrix;
        ColorTransform CxForm;
        int ClipDepth = 0;
        uint16_t Ratio = 0;  // how far a shape tween is, 0 to 65535
        int PlacedFrame = 0; // the frame of its timeline where it came
        std::string Name;    // a sprite's instance name
    };
    using DisplayList = std::map<uint16_t, Instance>;
    // The main timeline's display list at a frame.
    const DisplayList& ListAt(int frame);
    // A frame's display-list tags applied to the list (index is the frame's).
    static void Apply(DisplayList& list, const Frame& frame, int index);

  private:
    // A frame as Draw draws it: the main timeline's list (or the scene's), its frame and rest.
    struct ListToDraw {
        DisplayList List;
        int Frame = 0;
        int64_t Rest = 0;
        const actions::Clip* Root = nullptr;
    };
    ListToDraw ToDraw(int frame, int64_t restTicks);
    // Draws the list's placements at depths from depthFrom_ to below depthTo_, on the budget
    // left; into a box as DrawInto does, when one is given.
    void DrawList(QPainter& p, const ListToDraw& d, const QRectF* box);
    // Every frame drawn starts with a fresh draw budget and ends by letting go of the kept
    // pictures of shapes it did not draw.
    void StartFrame();
    void EndFrame();
    // One placement of the main timeline as a frame shows it; Still: its pixels follow from this
    // entry alone.
    struct Shown {
        uint16_t Depth = 0;
        Instance Placed;
        bool Visible = true;
        uint8_t Look = ButtonRecord::Up;
        bool Still = true;
        bool operator==(const Shown& o) const;
    };
    std::vector<Shown> ShownList(const ListToDraw& d) const;
    bool IsStill(uint16_t character) const;
    const DisplayList& SpriteListAt(uint16_t id, const Timeline& timeline, int frame);
    // clip: the scene's clip whose list it is (its sprites are clips too), or none.
    void DrawList(QPainter& p, const DisplayList& list, const ColorTransform& cx, int listFrame,
                  int64_t rest, int nesting, const actions::Clip* clip = nullptr);
    // fieldText: the text a script gave a text field, if any.
    void DrawInstance(QPainter& p, const Instance& inst, const ColorTransform& cx, int listFrame,
                      int64_t rest, int nesting, uint8_t buttonState = ButtonRecord::Up,
                      const actions::Clip* clip = nullptr, const std::string* fieldText = nullptr);
    // Draws a shape, from its kept picture when it has one.
    void DrawShape(QPainter& p, const Shape& shape, const ColorTransform& cx);
    void PaintShape(QPainter& p, const Shape& shape, const ColorTransform& cx);
    // Draws a shape from its kept picture, made when the shape is drawn the same way as in the
    // draw before; false when it is to be drawn afresh.
    bool DrawKept(QPainter& p, const Shape& shape, const ColorTransform& cx);
    // Forgets the kept pictures (the shapes they show may be gone).
    void ForgetKept();
    // The shape of a character drawn as a shape (a shape, or a tween at the instance's ratio).
    const Shape* ShapeOf(const Character& c, const Instance& inst);
    // clip: the scene's clip of a sprite mask, whose list and scripted placements it follows.
    QPainterPath ClipPath(const Instance& inst, int listFrame, int64_t rest, int nesting,
                          const actions::Clip* clip = nullptr);
    // The scene's clip at a depth of a clip's list (nullptr without one), and the instance as
    // its scripts place it.
    const actions::Clip* ScriptedAt(const actions::Clip* clip, uint16_t depth,
                                    const Instance& placed, Instance& shown) const;
    QImage Transformed(uint16_t bitmapId, const ColorTransform& cx);
    // A text field laid out with its current text (the one a script gave it, else its
    // variable's, else its own); laid out again only when the text changes.
    const FieldDrawing& FieldOf(uint16_t id, const EditText& field,
                                const std::string* given = nullptr);
    void DrawField(QPainter& p, const FieldDrawing& drawing, const ColorTransform& cx);

    std::shared_ptr<const Movie> movie_;
    Limits limits_;
    bool movingSprites_ = false;
    DisplayList current_;
    int currentFrame_ = -1;
    std::map<int, DisplayList> keyframes_;
    size_t keyframeEntries_ = 0;
    std::map<std::pair<uint16_t, int>, DisplayList> spriteLists_;
    std::map<std::pair<uint16_t, uint16_t>, Shape> tweens_; // by character and ratio
    std::map<uint16_t, uint8_t> buttonStates_;
    int drawBudget_ = 0;
    TextSource textSource_;
    std::map<std::pair<uint16_t, std::string>, FieldDrawing> fields_; // by character and text
    const actions::Scene* scene_ = nullptr;
    const actions::Clip* listClip_ = nullptr; // the scene's clip whose list is being drawn

    struct KeptKey {
        const Shape* Drawn = nullptr;
        std::array<double, 6> Matrix{}; // the device transform
        std::array<float, 8> CxForm{};
        auto operator<=>(const KeptKey&) const = default;
    };
    struct Kept {
        QImage Picture; // made the second time the shape is drawn so
        QPoint At;      // its top left device pixel
        int64_t LastDraw = 0;
        bool Afresh = false; // too simple or too large to keep
    };
    bool keepPictures_ = true;
    std::map<KeptKey, Kept> kept_;
    size_t keptPixels_ = 0;
    int64_t draws_ = 0;
    // The main timeline's depths drawn.
    int depthFrom_ = 0, depthTo_ = 1 << 16;
    // DrawFrame's kept bottom: the placements below baseTop_ drawn into base_, with the budget
    // they left; and the list of the frame drawn last.
    QImage base_;
    int baseTop_ = 0;
    int baseBudget_ = 0;
    std::vector<Shown> baseList_, lastList_;
};

} // namespace movie
