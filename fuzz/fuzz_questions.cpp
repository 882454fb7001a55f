// Arbitrary bytes as a question file of the team question game. Refusals (SibrenaError) are
// expected; crashes, hangs, sanitizer reports and a list that does not match its counts are
// findings.
#include "exercises/quiz/QuestionFile.h"
#include "ui/Errors.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const QuestionFile file = ParseQuestionFile(bytes, "hry/otazky.txt");
        const int n = file.OptionsPerQuestion;
        if (n < 1 || n > 8 || file.QuestionCount < 1) std::abort();
        if (file.QuestionList.size() != static_cast<std::size_t>(file.QuestionCount) * (n + 1))
            std::abort();
    } catch (const SibrenaError&) {
    }
    return 0;
}
