/*
 * Turns the question file's lines into a QuestionFile. The header fixes the option count N. Each
 * block then appends one question entry followed by exactly N option entries, and the loop stops
 * at the first end line found after a block's options. Every format fault throws through the fail
 * helper, which adds the file name and a 1-based line number.
 */
#include "exercises/quiz/QuestionFile.h"

#include "content/QuotedName.h"
#include "document/SplitText.h"
#include "document/TextLines.h"
#include "document/ValueSyntax.h"
#include "ui/Cp1250.h"
#include "ui/Errors.h"

namespace {

constexpr int kMaxOptions = 8; // the option letters are A to H

bool StartsWith(const std::string& line, std::string_view prefix) {
    // Only the lower-cased first two characters are compared, so a marker is recognised in either
    // case.
    return LowerCase(line.substr(0, 2)) == prefix;
}
bool IsOptionLine(const std::string& line) {
    return StartsWith(line, "v:");
}
bool IsQuestionLine(const std::string& line) {
    return StartsWith(line, "o:");
}
bool IsEndLine(const std::string& line) {
    // The whole lower-cased line is searched, so the end marker may stand anywhere in the line,
    // not only at its start.
    return LowerCase(line).find("o:konec") != std::string::npos;
}
std::string DropMarker(std::string text) {
    // Text of two or fewer characters gives an empty string; for a shorter string substr(2) would
    // throw.
    return text.size() <= 2 ? std::string() : text.substr(2);
}

} // namespace

QuestionFile ParseQuestionFile(std::string_view bytes, std::string_view fileName) {
    const std::vector<std::string> lines = SplitLines(bytes);
    const auto fail = [&](std::size_t line, const std::string& what) -> SibrenaError {
        return SibrenaError("Soubor otázek " + QuotedName(fileName) + ", řádek " +
                            std::to_string(line + 1) + ": " + what);
    };

    if (lines.empty() || lines[0].find(':') == std::string::npos)
        throw fail(0, "hlavička musí mít tvar název:počet možností (chybí dvojtečka).");
    std::vector<std::string> header;
    SplitText(":", lines[0], header);
    QuestionFile file;
    // A count that is not a number falls back to 3.
    file.OptionsPerQuestion = IntegerOr(header[1], 3);
    const int n = file.OptionsPerQuestion;
    if (n < 1 || n > kMaxOptions)
        throw fail(0, "počet možností " + std::to_string(n) + " není mezi 1 a " +
                          std::to_string(kMaxOptions) + ".");

    std::size_t i = 1;
    const auto missingEnd = [&] {
        return fail(lines.size() - 1, "soubor končí bez řádku „o:konec“.");
    };
    // The end is looked for only after the options of a block: the first question may itself
    // contain "o:konec".
    while (true) {
        if (i >= lines.size()) throw missingEnd();

        const std::size_t start = i;
        std::string question;
        while (i < lines.size() && !IsOptionLine(lines[i]))
            question += lines[i++];
        if (i == start) throw fail(i, "chybí otázka, blok začíná možností „v:“.");
        // A file whose only block is its end line and nothing after it holds no question.
        if (i >= lines.size() && file.QuestionCount == 0 && IsEndLine(lines[start]))
            throw fail(start, "soubor neobsahuje žádnou otázku.");
        file.QuestionList.push_back(DropMarker(std::move(question)));

        for (int k = 1; k <= n; ++k) {
            if (i >= lines.size()) throw missingEnd();
            // The first option is taken as it is, because the question loop above stopped only at
            // a v: line.
            if (k > 1 && !IsOptionLine(lines[i]))
                throw fail(i, "otázka má méně než " + std::to_string(n) + " možností.");
            std::string option = lines[i++];
            // Continuation lines end at the next v: or o: line, so an o:konec line also ends the
            // last option of a block.
            while (i < lines.size() && !IsOptionLine(lines[i]) && !IsQuestionLine(lines[i]))
                option += lines[i++];
            file.QuestionList.push_back(DropMarker(std::move(option)));
        }
        ++file.QuestionCount;
        if (i >= lines.size()) throw missingEnd();
        // Any other line here starts the next question block.
        if (IsEndLine(lines[i])) break;
    }
    return file;
}
