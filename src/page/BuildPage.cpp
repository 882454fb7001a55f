#include "page/BuildPage.h"

#include "document/Taplikace.h"
#include "exercises/ExerciseTable.h"
#include "page/ElementBuilders.h"
#include "page/PlayerContext.h"
#include "page/ShowPage.h"
#include "page/Tstrana.h"
#include "ui/Dialogs.h"
#include "ui/PictureLimit.h"

#include <string_view>

namespace {

// One row per tag, in the order the tags are tested.
constexpr ElementRow kElements[] = {
    {"<page", BuildBackground},
    {"<img", BuildPicture},
    {"<picture", BuildPicture},
    {"<patropicture", BuildPicture},
    {"<zastupcepresun", BuildPicture},
    {"<lesnipatra", BuildStoreyKey},
    {"<zastupcepatra", BuildStoreySpecimen},
    {"<text", BuildText},
    {"<textjst", BuildJustifiedText},
    {"<flash", BuildFlash},
    {"<panel", BuildPanel},
    {"<spusti", BuildStartCommand},
};

} // namespace

std::span<const ElementRow> PageElementRows() {
    return kElements;
}

void BuildPage(PlayerContext& ctx, TWinControl& parent, std::int32_t n) {
    Taplikace& doc = ctx.Doc();
    if (n < 0 || n >= static_cast<std::int32_t>(doc.TagLines.size())) return;
    BuildLine line{ctx, doc, parent, n, doc.TagLines[n]};
    line.State().Set(LineState::ObjectIndex, -1);
    const std::string tag = line.attrs.empty() ? std::string() : line.attrs[0];
    const Tstrana::Counts before = line.Page().Count();
    try {
        for (const ElementRow& row : kElements) {
            if (tag == row.tag) row.build(line);
        }
        // The games bring their own elements.
        for (const ElementRow& row : ExerciseElementRows()) {
            if (tag == row.tag) row.build(line);
        }
    } catch (const PictureTooLarge& e) {
        // The element is left out, said with its line; the rest of the page is built.
        line.Page().FreeSince(before);
        line.State().Set(LineState::ObjectIndex, -1);
        ShowMessageUtf8(std::string(e.what()) + "\n" + LineContext(doc, n));
    }
}
