#include "exercises/views/ReferencePicture.h"

#include "commands/PageObjects.h"
#include "content/PngRect.h"
#include "content/Tbuffik.h"
#include "document/Taplikace.h"
#include "page/FindObject.h"
#include "page/Tstrana.h"
#include "shell/TForm1.h"
#include "ui/Cp1250.h"

#include <array>
#include <string_view>

namespace {

struct SectionPage {
    std::string_view Code;
    std::string_view Page;
};
// The river section pages whose descriptions hold the reference pictures.
constexpr std::array kSections = {
    SectionPage{"pr", "pramenna2"}, SectionPage{"ho", "horni2"}, SectionPage{"dt", "dolnitok2"},
    SectionPage{"st", "stredni2"},  SectionPage{"ll", "luzni2"},
};

// The code, the id and the extension of an item: at least one character of id.
constexpr std::size_t kCodeLength = 2;
constexpr std::size_t kExtensionLength = 4;

std::string_view SectionPageOf(std::string_view code) {
    for (const SectionPage& s : kSections) {
        if (s.Code == code) return s.Page;
    }
    return {};
}

} // namespace

void ShowReferencePicture(TForm1& form, const std::string& item) {
    if (item.size() < kCodeLength + 1 + kExtensionLength) return;
    const std::string_view pageName = SectionPageOf(std::string_view(item).substr(0, kCodeLength));
    if (pageName.empty()) return;
    Taplikace& doc = *form.Aplikace;
    TImage* frame = PictureOfLine(FirstNamed("ramecek3"));
    if (!frame) return;
    const std::string id = item.substr(kCodeLength, item.size() - kCodeLength - kExtensionLength);
    // Only the description line's attributes are read: its page need not be shown.
    const std::int32_t line = FindObject(doc, NameFragment("name1", "d" + id), pageName, 0);
    const std::string src = doc.GetAttr(line, "src");
    if (src.empty()) return;

    Tbuffik& loader = *form.Buffik;
    loader.LoadPicture(src);
    // Descriptions are PNG pictures; another format is taken from the loader's bitmap.
    const bool png = LowerCase(src).find(".png") != std::string::npos;
    const TPicture& picture = png ? loader.Png : loader.Bitmap;
    frame->Width = loader.Bitmap.Width();
    frame->Height = loader.Bitmap.Height();
    const std::string size = doc.GetAttr(line, "velikost");
    if (!size.empty()) {
        const NumberList v = doc.ParseNumbers(size);
        frame->Width = v.values[0];
        frame->Height = v.values[1];
    }
    const std::string shift = doc.GetAttr(line, "posun");
    if (!shift.empty()) {
        const NumberList s = doc.ParseNumbers(shift);
        TPicture cut;
        NewBlankPng(cut, frame->Width, frame->Height);
        CopyPngRect(picture, cut, s.values[0], s.values[1], frame->Width, frame->Height);
        frame->Picture = cut;
    } else {
        frame->Picture = picture;
    }
    frame->Visible = true;
}
