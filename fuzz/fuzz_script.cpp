// Arbitrary bytes as a driver script. A malformed step is expected (an error naming its line);
// crashes, hangs, sanitizer reports and steps the driver could not carry out safely (arguments
// missing, coordinates whose interpolation overflows, drags of unbounded length) are findings.
#include "driver/ScriptSteps.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool invariant) {
    if (!invariant) std::abort();
}

std::size_t Coordinates(StepKind kind) {
    switch (kind) {
    case StepKind::Press:
    case StepKind::Move:
    case StepKind::Release:
    case StepKind::Click:
    case StepKind::Hover:
        return 2;
    case StepKind::Drag:
        return 4;
    default:
        return 0;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ParsedScript script = ParseScript(text);
    if (script.Error) {
        Check(script.Error->LineNumber >= 1 && !script.Error->Message.empty());
        return 0;
    }
    int line = 0;
    for (const ScriptStep& step : script.Steps) {
        Check(step.LineNumber > line);
        line = step.LineNumber;
        const std::size_t coordinates = Coordinates(step.Kind);
        Check(step.Numbers.size() >= coordinates);
        for (std::size_t i = 0; i < coordinates; ++i)
            Check(std::abs(step.Numbers[i]) <= kMaxScriptCoordinate);
        switch (step.Kind) {
        case StepKind::Drag:
            Check(step.Numbers.size() == 4 || (step.Numbers.size() == 5 && step.Numbers[4] >= 1 &&
                                               step.Numbers[4] <= kMaxDragMoves));
            break;
        case StepKind::Advance:
            Check(step.Numbers.size() == 1 && step.Numbers[0] >= 0);
            break;
        case StepKind::Clock:
            Check(step.Numbers.size() == 3 && step.Numbers[0] >= 0 && step.Numbers[0] < 24 &&
                  step.Numbers[1] >= 0 && step.Numbers[1] < 60 && step.Numbers[2] >= 0 &&
                  step.Numbers[2] < 60);
            break;
        case StepKind::Answer:
        case StepKind::Shot:
        case StepKind::Dump:
            Check(!step.Text.empty());
            break;
        default:
            break;
        }
    }
    return 0;
}
