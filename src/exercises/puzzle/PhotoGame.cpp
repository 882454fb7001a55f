/*
 * Helpers shared by the puzzle and the uncovering game. BuildPhotoPlate loads the photo list,
 * draws one photograph and creates the plate picture. It stores the photograph's offset and size
 * in the line's LineState, where a later start command reads them to repaint that area.
 * ReadGridSize turns a start command's grid text into columns and rows, and the picture helpers
 * find page objects by name through FirstNamed and PictureOfLine.
 */
#include "exercises/puzzle/PhotoGame.h"

#include "commands/PageObjects.h"
#include "content/Tbuffik.h"
#include "document/SplitText.h"
#include "document/Taplikace.h"
#include "document/ValueSyntax.h"
#include "exercises/puzzle/PhotoList.h"
#include "page/PageContext.h"
#include "page/Tstrana.h"
#include "ui/Errors.h"
#include "ui/ImageRect.h"

#include <algorithm>

namespace {

// The plate keeps a dark margin of at least three pixels around the photograph.
constexpr int kPlateMargin = 6;

} // namespace

void FillGrey(TCanvas& canvas, int grey, int left, int top, int right, int bottom) {
    canvas.Brush.Color = RGBColor(grey, grey, grey);
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.FillRect(Rect(left, top, right, bottom));
}

TImage& BuildPhotoPlate(BuildLine& line, PhotoList& photos, PlateKind kind) {
    Tbuffik& loader = line.Loader();
    Tstrana& page = line.Page();
    const std::string list = line.Attr("src");
    photos.LoadPictureList(loader, list);
    photos.ChooseAtRandom(kind == PlateKind::Whole, list);
    // Whole plates skip "ne" entries and load from odkr/, while cropped plates take any entry from
    // hry/foto/.
    loader.LoadPicture((kind == PlateKind::Whole ? "odkr/" : "hry/foto/") + photos.Current());
    QImage photo = loader.Bitmap.Image();

    const int index = page.CreateImage();
    TImage& plate = *page.Images[index];
    LineState& state = line.State();
    state.Set(LineState::ObjectIndex, index);
    state.Set(LineState::Kind, LineState::KindPicture);
    plate.Tag = line.n;
    const NumberList p = line.Numbers("pozice");
    const NumberList v = line.Numbers("velikost");
    const int w = v.values[0], h = v.values[1];
    plate.SetBounds(p.values[0], p.values[1], w, h);

    if (kind == PlateKind::Cropped) {
        // The centre of a larger photograph; a smaller one stays whole. A plate of 6 x 6 or
        // less has room for no photograph at all.
        const int cw = std::max(0, std::min(w - kPlateMargin, photo.width()));
        const int ch = std::max(0, std::min(h - kPlateMargin, photo.height()));
        // Example: a 200 x 150 plate and a 300 x 300 photograph give cw 194 and ch 144, cut from
        // 53, 78. The photograph then sits 3 pixels in from each edge.
        photo = CopyImageRect(photo,
                              QRect((photo.width() - cw) / 2, (photo.height() - ch) / 2, cw, ch));
    }
    state.Set(PlateSlot::PhotoWidth, photo.width());
    state.Set(PlateSlot::PhotoHeight, photo.height());
    // A smaller photograph is centred: one 100 wide on a 200 wide plate starts at 50.
    state.Set(PlateSlot::PhotoLeft, (w - photo.width()) / 2);
    state.Set(PlateSlot::PhotoTop, (h - photo.height()) / 2);

    TCanvas& canvas = plate.Canvas();
    // The dark fill goes on first, so every pixel the photograph does not cover shows as the
    // plate's margin.
    FillGrey(canvas, kPlateGrey, 0, 0, w + 1, h + 1);
    canvas.DrawImage(state.Get(PlateSlot::PhotoLeft), state.Get(PlateSlot::PhotoTop), photo);
    plate.SetParent(&line.parent);
    return plate;
}

GridSize ReadGridSize(std::string_view text, std::string_view command) {
    auto refuse = [&](const std::string& why) {
        throw SibrenaError("Příkaz \"" + std::string(command) + "\": mřížka \"" +
                           std::string(text) + "\" " + why);
    };
    std::vector<std::string> fields;
    SplitText("x", text, fields);
    if (fields.size() < 2) refuse("nemá tvar sloupce x řádky (the grid must read like 5x4)");
    GridSize grid{IntegerOr(fields[0], 5), IntegerOr(fields[1], 4)};
    if (grid.Columns < 1 || grid.Rows < 1)
        refuse("musí mít aspoň jeden sloupec a jeden řádek (columns and rows must be 1 or more)");
    // The product is taken in 64 bits so a huge grid cannot wrap back into range. A 100 x 100 grid
    // gives 10000 pieces, one past the limit, and is refused.
    if (static_cast<std::int64_t>(grid.Columns) * grid.Rows > kMaxPieces)
        refuse("má víc než " + std::to_string(kMaxPieces) + " dílků (too many pieces)");
    return grid;
}

void HideStartPictures(PlayerContext& ctx) {
    for (const char* name : {"obt0", "obt1", "obt2", "obt3"})
        SetVisible(PictureOfLine(ctx, FirstNamed(ctx, name)), false);
}

void ShowNamedPicture(PlayerContext& ctx, std::string_view name) {
    SetVisible(PictureOfLine(ctx, FirstNamed(ctx, name)), true);
}
