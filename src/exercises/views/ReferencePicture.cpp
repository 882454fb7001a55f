#include "exercises/views/ReferencePicture.h"

#include "commands/PageObjects.h"
#include "content/PngRect.h"
#include "content/Tbuffik.h"
#include "document/Taplikace.h"
#include "page/FindObject.h"
#include "page/PlayerContext.h"
#include "page/ShowPage.h"
#include "page/Tstrana.h"
#include "shell/TForm1.h"
#include "ui/Cp1250.h"
#include "ui/Dialogs.h"
#include "ui/PictureLimit.h"

#include <array>
#include <string_view>

namespace {

struct Section {
    std::string_view Code;
    std::string_view Page;
};
// The river section pages whose descriptions hold the reference pictures.
constexpr std::array kSections = {
    Section{"pr", "pramenna2"}, Section{"ho", "horni2"}, Section{"dt", "dolnitok2"},
    Section{"st", "stredni2"},  Section{"ll", "luzni2"},
};

// The code, the id and the extension of an item. The id may be empty: dt.jpg names the
// description d.
constexpr std::size_t kCodeLength = 2;
constexpr std::size_t kExtensionLength = 4;

} // namespace

std::string_view SectionPage(std::string_view code) {
    for (const Section& s : kSections) {
        if (s.Code == code) return s.Page;
    }
    return {};
}

std::vector<std::string_view> SectionPages() {
    std::vector<std::string_view> pages;
    for (const Section& s : kSections)
        pages.push_back(s.Page);
    return pages;
}

void PutReferencePicture(TImage& target, Tbuffik& loader, const Taplikace& doc, std::int32_t line) {
    const std::string src = doc.GetAttr(line, "src");
    loader.LoadPicture(src);
    // Descriptions are PNG pictures; another format is taken from the loader's bitmap.
    const bool png = LowerCase(src).find(".png") != std::string::npos;
    const TPicture& picture = png ? loader.Png : loader.Bitmap;
    target.Width = loader.Bitmap.Width();
    target.Height = loader.Bitmap.Height();
    if (const std::string size = doc.GetAttr(line, "velikost"); !size.empty()) {
        const NumberList v = doc.ParseNumbers(size);
        target.Width = v.values[0];
        target.Height = v.values[1];
    }
    if (const std::string shift = doc.GetAttr(line, "posun"); !shift.empty()) {
        const NumberList s = doc.ParseNumbers(shift);
        TPicture cut;
        NewBlankPng(cut, target.Width, target.Height);
        CopyPngRect(picture, cut, s.values[0], s.values[1], target.Width, target.Height);
        target.Picture = cut;
    } else {
        target.Picture = picture;
    }
}

void ShowReferencePicture(PlayerContext& ctx, const std::string& item) {
    if (item.size() < kCodeLength + kExtensionLength) return;
    const std::string_view pageName = SectionPage(std::string_view(item).substr(0, kCodeLength));
    if (pageName.empty()) return;
    Taplikace& doc = ctx.Doc();
    TImage* frame = PictureOfLine(ctx, FirstNamed(ctx, "ramecek3"));
    if (!frame) return;
    const std::string id = item.substr(kCodeLength, item.size() - kCodeLength - kExtensionLength);
    // Only the description line's attributes are read: its page need not be shown.
    const std::int32_t line = FindObject(doc, NameFragment("name1", "d" + id), pageName, 0);
    const std::string src = doc.GetAttr(line, "src");
    if (src.empty()) return;

    try {
        PutReferencePicture(*frame, ctx.Content(), doc, line);
    } catch (const PictureTooLarge& e) {
        // The description is refused, naming its own line; the game that asked goes on.
        frame->Picture.Clear();
        ShowMessageUtf8(std::string(e.what()) + "\n" + LineContext(doc, line));
        return;
    }
    frame->Visible = true;
}
