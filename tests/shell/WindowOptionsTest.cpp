// The command-line options of the window's size: a scale factor, fitting, full screen.
#include "shell/CommandLine.h"

#include <gtest/gtest.h>
#include <vector>

TEST(CommandLine, ReadsTheWindowOptionsAndRefusesABadFactor) {
    auto parse = [](std::vector<const char*> args) {
        args.insert(args.begin(), "sibrena");
        return ParseCommandLine(static_cast<int>(args.size()), const_cast<char**>(args.data()));
    };
    const CommandLine scaled = parse({"--scale", "1.5", "--fullscreen"});
    EXPECT_EQ(scaled.Error, "");
    EXPECT_EQ(scaled.Scale, 1.5);
    EXPECT_TRUE(scaled.FullScreen);
    EXPECT_FALSE(scaled.Fit);
    EXPECT_TRUE(parse({"--fit"}).Fit);
    EXPECT_FALSE(parse({}).Scale.has_value());
    for (const char* bad : {"0", "-1", "9", "1.5x", "abc", "nan"})
        EXPECT_NE(parse({"--scale", bad}).Error, "") << bad;
    EXPECT_EQ(parse({"--scale"}).Error, "--scale needs a value");
    EXPECT_EQ(parse({"--seed"}).Error, "--seed needs a value");
}
