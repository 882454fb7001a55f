// Parsing of driver scripts: every step's syntax, and the line number of the first bad step.
#include "driver/ScriptSteps.h"

#include <gtest/gtest.h>

// Comment and blank lines give no step, so 16 lines yield 14 steps, yet each step keeps its
// 1-based line in the file.
TEST(ScriptSteps, ParsesEveryStep) {
    const ParsedScript s = ParseScript("# comment\n"
                                       "press 1 2 right\n"
                                       "move 3 4\n"
                                       "move 3 4 none\n"
                                       "release 5 6\n"
                                       "click 7 8\n"
                                       "drag 0 0 100 50 4\n"
                                       "hover 9 9\n"
                                       "advance 250\n"
                                       "clock 08:30:00\n"
                                       "run onobr-a\n"
                                       "answer /tmp/x.pdf\n"
                                       "shot /tmp/a.png\n"
                                       "dump /tmp/a.json\n"
                                       "\n"
                                       "quit\n");
    // gtest builds the streamed message only on failure, so Error is dereferenced only when it is
    // set.
    ASSERT_FALSE(s.Error) << s.Error->Message;
    ASSERT_EQ(s.Steps.size(), 14u);
    EXPECT_EQ(s.Steps[0].Button, StepButton::Right);
    // A move without a button word keeps whatever button is current, while "none" explicitly sets
    // none.
    EXPECT_EQ(s.Steps[1].Button, StepButton::Current);
    EXPECT_EQ(s.Steps[2].Button, StepButton::None);
    EXPECT_EQ(s.Steps[5].Numbers, (std::vector<int>{0, 0, 100, 50, 4}));
    // Step 8 is the clock step; its time 08:30:00 is split into hours, minutes and seconds.
    EXPECT_EQ(s.Steps[8].Numbers, (std::vector<int>{8, 30, 0}));
    EXPECT_EQ(s.Steps[9].Text, "onobr-a");
    EXPECT_EQ(s.Steps[13].LineNumber, 16);
}

// Each case is one fault: an unknown verb, too few or too many numbers, a non-number, an unknown
// button, a negative advance, an hour past 23, a zero-step drag, and a shot without a path after a
// blank line.
TEST(ScriptSteps, MalformedStepsNameTheirLine) {
    const struct {
        const char* script;
        int line;
    } cases[] = {
        {"jump 1 2\n", 1},
        {"click 1\n", 1},
        {"# ok\nclick 1 two\n", 2},
        {"press 1 2 middle\n", 1},
        {"click 1 2 3\n", 1},
        {"advance -5\n", 1},
        {"clock 25:00:00\n", 1},
        {"drag 0 0 1 1 0\n", 1},
        {"quit\n\nshot\n", 3},
        // Found by fuzzing: a drag of two billion moves, and coordinates whose interpolation
        // overflows.
        {"drag 0 0 1 1 2147483647\n", 1},
        {"drag 2147483647 0 -2147483648 0\n", 1},
        {"click -1000001 5\n", 1},
    };
    for (const auto& c : cases) {
        const ParsedScript s = ParseScript(c.script);
        // ASSERT stops at the first case that parses cleanly, because the next check dereferences
        // Error.
        ASSERT_TRUE(s.Error) << c.script;
        EXPECT_EQ(s.Error->LineNumber, c.line) << c.script;
    }
}
