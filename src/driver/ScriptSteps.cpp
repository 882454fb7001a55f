/*
 * Turns a script's text into a list of checked steps. Each non-blank line that does not start with
 * '#' is trimmed, and its first word is looked up in kSyntax. The rest of the line is then read
 * either as free text or as whole numbers followed by at most one button word. Parsing stops at
 * the first bad line and returns the steps kept so far together with an error naming that line.
 * Coordinate, advance and drag-move bounds are checked before a step is kept.
 */
#include "driver/ScriptSteps.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <sstream>

namespace {

// The shape of one step word: first `numbers` required integers, then up to `optionalNumbers`
// more, then at most one word from the space-separated `buttons` list; with `text` set, the whole
// rest of the line is taken instead.
struct StepSyntax {
    const char* word;
    StepKind kind;
    int numbers;         // required integer arguments
    int optionalNumbers; // further optional integers
    const char* buttons; // allowed button words, "" for none
    bool text;           // takes the rest of the line as text
};

// One row per step word: its integer arguments and the button words it accepts.
constexpr StepSyntax kSyntax[] = {
    {"press", StepKind::Press, 2, 0, "left right", false},
    {"move", StepKind::Move, 2, 0, "left none", false},
    {"release", StepKind::Release, 2, 0, "left right", false},
    {"click", StepKind::Click, 2, 0, "", false},
    {"drag", StepKind::Drag, 4, 1, "", false},
    {"hover", StepKind::Hover, 2, 0, "", false},
    {"advance", StepKind::Advance, 1, 0, "", false},
    {"clock", StepKind::Clock, 0, 0, "", true},
    {"run", StepKind::Run, 0, 0, "", true},
    {"answer", StepKind::Answer, 0, 0, "", true},
    {"shot", StepKind::Shot, 0, 0, "", true},
    {"dump", StepKind::Dump, 0, 0, "", true},
    {"quit", StepKind::Quit, 0, 0, "", false},
};

// Accepts only a word that is entirely a decimal integer within int range, so "12px", an empty
// word or an overflowing value give nullopt; from_chars takes a leading '-' but not '+'.
std::optional<int> ToInt(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Strips spaces, tabs and carriage returns at both ends, so CRLF scripts parse like LF ones; a
// blank line becomes empty.
std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Padding both the list and the word with spaces makes only whole words match, so "lef" is not
// found in " left right ". Any allowed word other than left and right maps to None.
std::optional<StepButton> ButtonWord(const std::string& w, const char* allowed) {
    const std::string list = std::string(" ") + allowed + " ";
    if (list.find(" " + w + " ") == std::string::npos) return std::nullopt;
    if (w == "left") return StepButton::Left;
    if (w == "right") return StepButton::Right;
    return StepButton::None;
}

// Parses "HH:MM:SS" into three numbers.
bool ParseTimeOfDay(const std::string& text, std::vector<int>& out) {
    // For example, "07:05:30" reads 7, ':', 5, ':', 30. Any further character lets `in >> extra`
    // succeed, which rejects the line. Whitespace around the fields is skipped by the stream.
    int h = 0, m = 0, s = 0;
    char c1 = 0, c2 = 0, extra = 0;
    std::istringstream in(text);
    if (!(in >> h >> c1 >> m >> c2 >> s) || c1 != ':' || c2 != ':' || (in >> extra)) return false;
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return false;
    out = {h, m, s};
    return true;
}

} // namespace

ParsedScript ParseScript(const std::string& scriptText) {
    ParsedScript result;
    std::istringstream lines(scriptText);
    std::string raw;
    int lineNumber = 0;
    // Records the current line number with the message and returns the result, which still holds
    // the steps parsed before this line.
    auto fail = [&](const std::string& message) {
        result.Error = ScriptParseError{lineNumber, message};
        return result;
    };
    while (std::getline(lines, raw)) {
        ++lineNumber;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        const size_t space = line.find_first_of(" \t");
        const std::string word = line.substr(0, space);
        // Everything after the first space or tab, trimmed; empty when the step word stands alone.
        const std::string rest = space == std::string::npos ? "" : Trim(line.substr(space));
        const StepSyntax* syntax = nullptr;
        for (const StepSyntax& s : kSyntax) {
            if (word == s.word) syntax = &s;
        }
        if (!syntax) return fail("unknown step '" + word + "'");
        // The button starts as Current and stays so when no button word follows.
        ScriptStep step{syntax->kind, lineNumber, {}, StepButton::Current, {}};
        if (syntax->text) {
            // Run is the only text step allowed with nothing after it.
            if (rest.empty() && syntax->kind != StepKind::Run)
                return fail("'" + word + "' needs an argument");
            step.Text = rest;
            if (syntax->kind == StepKind::Clock && !ParseTimeOfDay(rest, step.Numbers)) {
                return fail("'clock' needs a time HH:MM:SS, not '" + rest + "'");
            }
            result.Steps.push_back(step);
            continue;
        }
        std::istringstream args(rest);
        std::vector<std::string> words;
        for (std::string w; args >> w;)
            words.push_back(w);
        size_t i = 0;
        // Reads integers greedily, up to required plus optional, and stops at the first
        // non-integer so that word can be tried as a button. "press 10 20 left" reads two numbers
        // and leaves i at "left"; "drag 1 2 3 4 10" reads five.
        for (; i < words.size() &&
               static_cast<int>(step.Numbers.size()) < syntax->numbers + syntax->optionalNumbers;
             ++i) {
            const auto n = ToInt(words[i]);
            if (!n) break;
            step.Numbers.push_back(*n);
        }
        if (static_cast<int>(step.Numbers.size()) < syntax->numbers) {
            return fail("'" + word + "' needs " + std::to_string(syntax->numbers) +
                        " whole numbers");
        }
        // A button word is tried only for steps with an allowed list; for the others a leftover
        // word falls through to the "unexpected" error.
        if (i < words.size() && *syntax->buttons) {
            const auto b = ButtonWord(words[i], syntax->buttons);
            if (!b)
                return fail("'" + word + "' does not take '" + words[i] +
                            "' (expected: " + syntax->buttons + ")");
            step.Button = *b;
            ++i;
        }
        if (i < words.size()) return fail("unexpected '" + words[i] + "' after '" + word + "'");
        // Advance has exactly one number here, because its one required integer was checked above.
        if (step.Kind == StepKind::Advance && step.Numbers[0] < 0)
            return fail("'advance' needs a time of 0 ms or more");
        // Only the first four numbers are coordinates, so drag's fifth number (moves) is not
        // bounded here; advance carries milliseconds and no coordinates.
        const std::size_t coordinates =
            step.Kind == StepKind::Advance ? 0 : std::min<std::size_t>(step.Numbers.size(), 4);
        for (std::size_t c = 0; c < coordinates; ++c) {
            if (std::abs(step.Numbers[c]) > kMaxScriptCoordinate)
                return fail("'" + word + "' needs coordinates within " +
                            std::to_string(kMaxScriptCoordinate) + " pixels");
        }
        // The move count is optional, so this check runs only when a fifth number was given.
        if (step.Kind == StepKind::Drag && step.Numbers.size() == 5 &&
            (step.Numbers[4] < 1 || step.Numbers[4] > kMaxDragMoves)) {
            return fail("'drag' needs 1 to " + std::to_string(kMaxDragMoves) + " moves");
        }
        result.Steps.push_back(step);
    }
    return result;
}
