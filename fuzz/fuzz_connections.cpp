// Arbitrary bytes as a connection file of the connecting game. Refusals are expected
// (SibrenaError); crashes, hangs, sanitizer reports and broken invariants are findings. The
// items found also go through the hit test and the arrow, as a drag over them would.
#include "exercises/pairs/ConnectionArrow.h"
#include "exercises/pairs/ConnectionFile.h"
#include "ui/Errors.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool invariant) {
    if (!invariant) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const std::vector<ConnectItem> items = ParseConnectionFile(bytes, "spojeni.txt");
        const QRect picture(0, 0, 1024, 768);
        for (const ConnectItem& item : items) {
            Check(item.Links.size() <= kMaxConnectLinks);
            const std::int32_t hit = HitConnectItem(items, item.X, item.Y);
            Check(hit >= 1 && hit <= static_cast<std::int32_t>(items.size()));
            const Arrow arrow = ComputeArrow(item.X, item.Y, 512, 384);
            Check(picture.contains(ArrowBounds(arrow, 3, picture)) ||
                  ArrowBounds(arrow, 3, picture).isEmpty());
        }
    } catch (const SibrenaError&) {
    }
    return 0;
}
