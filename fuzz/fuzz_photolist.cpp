// Arbitrary bytes through the photo list reader of the puzzle and the uncovering game. An empty
// list is an expected error (SibrenaError); crashes, sanitizer reports and broken invariants are
// findings.
#include "exercises/puzzle/PhotoList.h"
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
        const std::vector<std::string> entries = ReadPictureList(bytes, "hry/seznam.txt");
        Check(!entries.empty());
        std::size_t total = 0;
        for (const std::string& e : entries) {
            // Entries are whole lines: never empty, never holding a line end.
            Check(!e.empty() && e.find_first_of("\r\n") == std::string::npos);
            Check(bytes.find(e) != std::string_view::npos);
            total += e.size();
        }
        Check(total <= size);
    } catch (const SibrenaError&) {
        Check(bytes.find_first_not_of("\r\n") == std::string_view::npos);
    }
    return 0;
}
