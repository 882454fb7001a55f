#pragma once
// The connecting-pairs game: the learner drags an arrow from one item of a picture to another;
// a correct connection adds its prepared overlay picture. The <spojovani element names the
// connection file, the surface picture that takes the mouse ("namearea1") and the canvas picture
// that holds the clean picture plus every connection found ("namearea0").
#include "exercises/Exercise.h"
#include "exercises/pairs/ConnectionArrow.h"
#include "exercises/pairs/ConnectionFile.h"
#include "ui/Handlers.h"

#include <QRect>
#include <cstdint>
#include <vector>

class TForm1;
class TImage;

class ConnectingPairs : public Exercise {
  public:
    void Reset(ResetPoint point) override;
    void Describe(PlayerContext& ctx, QJsonObject& out) const override;
    static std::span<const CommandRow> CommandRows();
    static std::span<const ElementRow> ElementRows();

    // The <spojovani line: reads the connection file, finds the two pictures, binds the surface.
    void Build(BuildLine& line);
    // The surface's press, move and release (x, y in the surface's coordinates).
    void Press(PlayerContext& ctx, int x, int y);
    void Move(PlayerContext& ctx, TShiftState shift, int x, int y);
    void Release(PlayerContext& ctx, int x, int y);
    // "spravnepropojeni": every correct connection's overlay onto the canvas, and the canvas
    // onto the surface unless a drag is under way.
    void ShowAllConnections(PlayerContext& ctx);

    std::vector<ConnectItem> ConnectItems;
    std::int32_t ConnectSelected = 0; // the item where the current drag began, 0 when none

  private:
    TImage* Surface(const PlayerContext& ctx) const;
    TImage* Canvas(const PlayerContext& ctx) const;
    void DrawArrow(TImage& surface, const TImage& canvas, int x, int y);
    // Copies the canvas onto the whole surface.
    void ShowCanvas(TImage& surface, const TImage& canvas);
    // Records the part of the window that has to be repainted (surface coordinates).
    void Invalidate(TImage& surface, const QRect& area);

    std::int32_t surfaceLine_ = -1; // the definition lines of the two pictures
    std::int32_t canvasLine_ = -1;
    std::string fileName_;
    // While true, the surface shows the canvas everywhere except under arrowArea_, so a move
    // only has to restore and repaint that area.
    bool surfaceShowsCanvas_ = false;
    QRect arrowArea_;
    QRect repainted_; // window coordinates of the last repaint asked for
};
