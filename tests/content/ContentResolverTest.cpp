#include "content/ContentResolver.h"

#include "TempTitle.h"

#include <gtest/gtest.h>

namespace {

TEST(ContentResolver, MapsNamesOfAnySeparatorAndCaseOntoTheRealFiles) {
    TempTitle title;
    title.Write("Media/Defin1.HTM", "d");
    title.Write("hry/foto/Strom.jpg", "s");
    title.Write("obr/a.gif", "lower");
    title.Write("obr/A.gif", "upper");
    title.Write("texty/\xc5\xbd\xc3\xa1"
                "ba.txt",
                "utf-8 name"); // "Žába.txt"
    ContentResolver resolver(title.Path());

    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"media\\defin1.htm", "Media/Defin1.HTM"},
        {"MEDIA/DEFIN1.htm", "Media/Defin1.HTM"},
        {"hry\\\\foto/./strom.JPG", "hry/foto/Strom.jpg"},
        {"obr/A.gif", "obr/A.gif"}, // an exact match wins over other spellings
        {"obr/a.gif", "obr/a.gif"},
        {"texty/\x9e\xe1"
         "ba.TXT",
         "texty/\xc5\xbd\xc3\xa1"
         "ba.txt"}, // "žába" in code page 1250
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resolver.Resolve(c.name), title.Path() / c.expected) << c.name;
        // The second time comes from the cache and must agree.
        EXPECT_EQ(resolver.Resolve(c.name), title.Path() / c.expected) << c.name;
    }
}

TEST(ContentResolver, RefusesNamesThatLeaveTheTitleFolder) {
    TempTitle title;
    title.Write("media/x.txt", "x");
    ContentResolver resolver(title.Path());
    for (const char* name : {"../x.txt", "media/../../x.txt", "media\\..\\x.txt", "/etc/passwd",
                             "\\\\server\\share\\x.txt", "c:\\windows\\x.txt", "C:x.txt"}) {
        const std::string error = ErrorOf([&] { resolver.Resolve(name); });
        EXPECT_NE(error.find(std::string("„") + name + "“ vede mimo složku titulu"),
                  std::string::npos)
            << name << ": " << error;
        EXPECT_NE(ErrorOf([&] { resolver.ResolveForWriting(name); }), "") << name;
    }
}

TEST(ContentResolver, MissingFileErrorNamesTheNameAndTheFullPath) {
    TempTitle title;
    title.Write("Media/x.txt", "x");
    ContentResolver resolver(title.Path());
    const std::string error = ErrorOf([&] { resolver.Resolve("media\\Chybi.htm"); });
    EXPECT_EQ(error, "Soubor „media\\Chybi.htm“ nelze otevřít (" +
                         (title.Path() / "Media/Chybi.htm").string() + ").");
    EXPECT_EQ(resolver.Find("media/chybi.htm"), std::nullopt);
    EXPECT_EQ(resolver.Find("nic/chybi.htm"), std::nullopt);
}

TEST(ContentResolver, WritingKeepsExistingFoldersAndTheNewNameAsWritten) {
    TempTitle title;
    title.Write("Hry/x.txt", "x");
    ContentResolver resolver(title.Path());
    EXPECT_EQ(resolver.ResolveForWriting("hry/MaxBodu.txt"), title.Path() / "Hry/MaxBodu.txt");
    EXPECT_EQ(resolver.ResolveForWriting("maxbodu.txt"), title.Path() / "maxbodu.txt");
    // A file that appears later is found although its folder was cached before.
    title.Write("Hry/MaxBodu.txt", "1");
    EXPECT_EQ(resolver.Resolve("HRY/maxbodu.TXT"), title.Path() / "Hry/MaxBodu.txt");
}

} // namespace
