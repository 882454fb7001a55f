// Arbitrary bytes through everything that reads a definition file: both unscrambling layouts,
// line unscrambling, the document build with inclusion, and the readers of attribute values.
// Errors in content are expected (SibrenaError); crashes, hangs, sanitizer reports and broken
// invariants are findings.
#include "content/ContentResolver.h"
#include "content/MemoryStream.h"
#include "content/Scrambling.h"
#include "document/NumberList.h"
#include "document/SplitText.h"
#include "document/Taplikace.h"
#include "document/ValueSyntax.h"
#include "ui/Dialogs.h"
#include "ui/Errors.h"
#include "ui/HeadlessHost.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Small enough to keep every input fast; exponential inclusion still reaches them.
constexpr DocumentLimits kLimits{20'000, 2u << 20};
constexpr int kLinesToRead = 300;

void Check(bool invariant) {
    if (!invariant) std::abort();
}

void ReadValues(const Taplikace& doc) {
    const int lines = std::min<int>(kLinesToRead, static_cast<int>(doc.Lines.size()));
    std::vector<std::string> pieces;
    for (int n = -1; n <= lines; ++n) {
        const NumberList numbers = doc.ParseNumbers(doc.GetAttr(n, "pozice"));
        Check(numbers.count >= 0 && numbers.count <= NumberList::kMaxValues);
        (void)ParseColor(doc.GetAttr(n, "color"));
        (void)IntegerOr(doc.GetAttr(n, "size"), 0);
        SplitText("-", doc.GetAttr(n, "onclick"), pieces);
        Check(!pieces.empty());
        try {
            (void)RequiredInteger(doc.GetAttr(n, "cislo"));
        } catch (const SibrenaError&) {
        }
    }
}

void CheckDocument(const Taplikace& doc) {
    const auto count = static_cast<std::int32_t>(doc.Lines.size());
    Check(doc.TagLines.size() == doc.Lines.size() && doc.LineStates.size() == doc.Lines.size());
    Check(doc.PageCount() >= 0 && doc.PageCount() <= Taplikace::kMaxPages);
    for (int p = 1; p <= doc.PageCount(); ++p) {
        const PageBounds& page = doc.PageRange[p];
        Check(page.First >= 0 && page.First <= page.Last && page.Last < count);
        const int found = doc.PageByName(doc.PageNames[p]);
        Check(doc.PageNames[p].empty() ? found == -1 : found >= 1 && found <= p);
    }
    for (const TagLine& tagLine : doc.TagLines)
        Check(!tagLine.empty());
}

// A name must never resolve outside the title folder.
void CheckResolver(std::string_view bytes) {
    static ContentResolver resolver("/nonexistent-sibrena-fuzz-title");
    const std::string_view name = bytes.substr(0, bytes.find('\n'));
    try {
        const std::filesystem::path path = resolver.ResolveForWriting(name);
        const std::filesystem::path relative = path.lexically_relative(resolver.AppDir());
        Check(!relative.empty() && *relative.begin() != "..");
        for (const auto& part : relative)
            Check(part != ".." && !part.has_root_path());
    } catch (const SibrenaError&) {
    }
}

// Message boxes (the page-count warning) are recorded, not printed.
HeadlessHost& QuietHost() {
    static HeadlessHost quiet;
    return quiet;
}

// What one input recorded is let go before the next: memory kept across inputs makes libFuzzer
// run a whole leak scan after every input, which took most of the target's time.
void ForgetMessages() {
    std::vector<std::string>().swap(QuietHost().Messages);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietHost().EchoMessages = false;
    SetWindowHost(&QuietHost());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string line = UnscrambleLine(bytes);
    Check(line.size() == bytes.size() && ScrambleLine(line) == bytes);

    MemoryStream picture(bytes);
    try {
        UnscrambleStream("buffer:Obr/Strom.GIF", picture);
        Check(!HasScrambleMarker(bytes) || picture.Size() == size - kScrambleMarker.size());
    } catch (const SibrenaError&) {
        Check(picture.View() == bytes);
    }

    MemoryStream definition(bytes);
    try {
        UnscrambleStream("media\\defin1.htm", definition);
        const Taplikace doc = Taplikace::FromText(definition.View(), kLimits);
        CheckDocument(doc);
        ReadValues(doc);
    } catch (const SibrenaError&) {
    }

    CheckResolver(bytes);
    ForgetMessages();
    return 0;
}
