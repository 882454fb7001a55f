#pragma once
// The picture puzzle with its clock: the plate shows a photograph of the list, "startpuzzle"
// cuts the plate into pieces dealt into stacks, a released piece jumps to the nearest free cell,
// and a piece on its own cell is locked there. The room also keeps the photograph list that the
// uncovering game shares.
#include "exercises/Exercise.h"
#include "exercises/puzzle/PhotoList.h"
#include "exercises/puzzle/PieceRules.h"

#include <vector>

class TForm1;
class TImage;

class Puzzle : public Exercise {
  public:
    // Shared with the uncovering game.
    PhotoList Photos;

    // The cell table: N pieces, R rows (and entry slots), cells 1 to N + R (entry 0 unused).
    int PieceCount = 0;
    int RowCount = 0;
    std::vector<PuzzleCell> PuzzleCells;
    // The second of the day at which the clock started.
    int ClockStart = 0;

    void Reset(ResetPoint point) override;
    void Describe(PlayerContext& ctx, QJsonObject& out) const override;
    static std::span<const CommandRow> CommandRows();
    static std::span<const ElementRow> ElementRows();

    void Build(BuildLine& line);
    // "startpuzzle": the grid text is such as 5x4.
    void StartPuzzle(PlayerContext& ctx, std::string_view grid);
    void PressPiece(PlayerContext& ctx, TImage& piece, int x, int y);
    void ReleasePiece(PlayerContext& ctx, TImage& piece);
    void ClockTick(PlayerContext& ctx);
};
