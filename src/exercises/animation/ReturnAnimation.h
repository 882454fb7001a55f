#pragma once
// The return animation that slides misplaced pictures to their places (Timer2). The forest and
// floodplain solutions fill the move table and start it; the timer carries one of the room's
// tick handlers Timerles, Timerles2 and Timerluz.
#include "exercises/Exercise.h"

#include <cstdint>
#include <vector>

// One return move: the picture Images[ImageIndex] slides from (StartLeft, StartTop) by (Dx, Dy).
struct MoveEntry {
    std::int32_t Dx = 0;
    std::int32_t Dy = 0;
    std::int32_t StartLeft = 0;
    std::int32_t StartTop = 0;
    std::int32_t ImageIndex = 0;
};

// Which tick handler drives the animation; they differ in what they do with the pictures.
enum class ReturnTick { Timerles, Timerles2, Timerluz };

class ReturnAnimation : public Exercise {
  public:
    void Reset(ResetPoint point) override;
    void Describe(PlayerContext& ctx, QJsonObject& out) const override;

    // Replaces the move table and (re)starts the animation timer with the given tick handler.
    void Start(PlayerContext& ctx, std::vector<MoveEntry> moves, ReturnTick tick);
    // One tick of the running animation.
    void Tick(PlayerContext& ctx, ReturnTick tick);

    static std::span<const HandlerRow> HandlerRows();

    std::vector<MoveEntry> MoveTable;
};
