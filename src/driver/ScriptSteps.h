#pragma once
// The steps of a driver script, parsed and checked before anything runs.
#include <optional>
#include <string>
#include <vector>

enum class StepKind {
    Press,
    Move,
    Release,
    Click,
    Drag,
    Hover,
    Advance,
    Clock,
    Run,
    Answer,
    Shot,
    Dump,
    Quit
};

// Bounds that keep every step cheap and its arithmetic in range: window coordinates (far past
// any screen, so a point off the window is still expressible) and the moves of one drag.
constexpr int kMaxScriptCoordinate = 1'000'000;
constexpr int kMaxDragMoves = 100'000;

enum class StepButton { Left, Right, None, Current };

struct ScriptStep {
    StepKind Kind;
    int LineNumber = 0;
    std::vector<int> Numbers; // coordinates, milliseconds, moves, or h, m, s
    StepButton Button = StepButton::Current;
    std::string Text; // run text (UTF-8), answer path, shot/dump path
};

struct ScriptParseError {
    int LineNumber;
    std::string Message;
};

// Parses a whole script; the first malformed step gives an error naming its line.
struct ParsedScript {
    std::vector<ScriptStep> Steps;
    std::optional<ScriptParseError> Error;
};
ParsedScript ParseScript(const std::string& scriptText);
