#pragma once
// The uncovering picture game: a photograph of the shared list lies under a dark cover cut into
// numbered tiles; presses uncover tiles one by one, and the user guesses what the photograph
// shows by clicking one of the answer texts.
#include "exercises/Exercise.h"
#include "exercises/uncovering/TileRules.h"

#include <vector>

class TForm1;
class TImage;

class Uncovering : public Exercise {
  public:
    // Tiles 1 to N, row by row from the top left (entry 0 unused).
    std::vector<UncoverTile> TileTable;
    // Tiles uncovered by presses since the start.
    int UncoveredCount = 0;

    void Reset(ResetPoint point) override;
    void Describe(PlayerContext& ctx, QJsonObject& out) const override;
    static std::span<const CommandRow> CommandRows();
    static std::span<const ElementRow> ElementRows();

    void Build(BuildLine& line, bool oldVariant);
    // "startodkr": the grid text is such as 5x4.
    void StartUncovering(PlayerContext& ctx, std::string_view grid);
    void PressCover(PlayerContext& ctx, TImage& cover, int x, int y);
    // "ramecekupuzzle"
    void RevealAllTiles(PlayerContext& ctx);
    // "odkrNE", for the answer text of the line that ran it.
    void JudgeGuess(PlayerContext& ctx, std::int32_t line);

    int TileCount() const { return static_cast<int>(TileTable.size()) - 1; }
};
