#pragma once
// Close-up views of specimens: the magnifier of a settled forest specimen, the press hand-over from
// a palette specimen to its draggable copy ("zapnipresun", "zapnipresunluz") and the three-frame
// detail view ("maxd").
#include "exercises/Exercise.h"
#include "ui/Handlers.h"

#include <cstdint>
#include <string>
#include <string_view>

class TForm1;

class CloseUpViews : public Exercise {
  public:
    void Reset(ResetPoint point) override;
    void Describe(PlayerContext& ctx, QJsonObject& out) const override;
    static std::span<const CommandRow> CommandRows();
    // The detail views read the descriptions of the river sections from their pages.
    static std::vector<std::string_view> PagesRead();

    // The magnifier: the large photograph of the specimen of a line in its frame over the
    // backdrop, and the specimen's description picture.
    void ShowMagnifier(PlayerContext& ctx, std::int32_t line);
    // The press handler of a settled specimen, which opens its magnifier.
    static TMouseEvent MagnifierPress(PlayerContext& ctx);

    enum class CopyPlace { AtSpecimen, CentredOnPointer };
    // Hides the specimen of the line, shows its copy (second name "z" + the specimen's) and hands
    // the press in progress over to whatever then lies under the pointer, normally the copy.
    void HandOverToCopy(PlayerContext& ctx, std::int32_t line, CopyPlace place);

    // The detail view of an item code (section code + a specimen's second name): the large
    // photograph, the specimen's reference picture and the frames.
    void ShowDetail(PlayerContext& ctx, const std::string& item);

    // What the views showed last, for the dump: the photograph and the hand-over.
    std::string LastPhotograph;
    std::int32_t HandOvers = 0;
};
