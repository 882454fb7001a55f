// The command line: our options taken out of what Qt sees, the title folder as a plain argument,
// and one clear error for an option that is unknown or malformed.
#include "shell/CommandLine.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
CommandLine Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "sibrena");
    return ParseCommandLine(static_cast<int>(args.size()), const_cast<char**>(args.data()));
}
} // namespace

TEST(CommandLine, ReadsTheWindowOptionsAndRefusesABadFactor) {
    const CommandLine scaled = Parse({"--scale", "1.5", "--fullscreen"});
    EXPECT_EQ(scaled.Error, "");
    EXPECT_EQ(scaled.Scale, 1.5);
    EXPECT_TRUE(scaled.FullScreen);
    EXPECT_FALSE(scaled.Fit);
    EXPECT_TRUE(Parse({"--fit"}).Fit);
    EXPECT_FALSE(Parse({}).Scale.has_value());
    // A decimal comma, as Czech writes it, is as good as a point.
    EXPECT_EQ(Parse({"--scale", "1,25"}).Scale, 1.25);
    EXPECT_EQ(Parse({"--scale=0,5"}).Scale, 0.5);
    for (const char* bad : {"0", "-1", "9", "1.5x", "abc", "nan", "1,2,3", ""})
        EXPECT_NE(Parse({"--scale", bad}).Error, "") << bad;
    EXPECT_EQ(Parse({"--scale"}).Error, "--scale needs a value");
    EXPECT_EQ(Parse({"--seed"}).Error, "--seed needs a value");
}

TEST(CommandLine, QtSeesOnlyItsOwnOptions) {
    // Qt would take --title for its -title option and name the window after the folder.
    const CommandLine cl = Parse({"--title", "/tituly/reka", "-platform", "xcb", "--warnings",
                                  "--seed", "7", "-reverse", "--verify-paint", "--mute"});
    EXPECT_EQ(cl.Error, "");
    EXPECT_EQ(cl.TitleDir, "/tituly/reka");
    EXPECT_TRUE(cl.Warnings);
    EXPECT_TRUE(cl.VerifyPaint);
    EXPECT_TRUE(cl.Mute);
    EXPECT_EQ(cl.Seed, 7u);
    EXPECT_EQ(cl.QtArguments,
              (std::vector<std::string>{"sibrena", "-platform", "xcb", "-reverse"}));
}

TEST(CommandLine, TheTitleFolderIsAPlainArgumentGivenOnce) {
    EXPECT_EQ(Parse({"/tituly/reka/media"}).TitleDir, "/tituly/reka/media");
    EXPECT_EQ(Parse({"reka", "--fit"}).TitleDir, "reka");
    EXPECT_EQ(Parse({"--title=reka"}).TitleDir, "reka");
    struct Case {
        std::vector<const char*> args;
        const char* error;
    } cases[] = {
        {{"reka", "les"}, "the title folder is given twice ('reka' and 'les')"},
        {{"--title", "reka", "les"}, "the title folder is given twice ('reka' and 'les')"},
        {{"--titel", "reka"}, "unknown option '--titel'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--fit=1"}, "--fit takes no value"},
        {{"-platform"}, "-platform needs a value"},
        {{"--seed", "x"}, "--seed needs a whole number, not 'x'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.args).Error, c.error) << c.args[0];
}
