/*
 * Checks that ContentResolver maps names onto the real files under the title folder, accepting
 * either slash, any letter case, doubled separators, "." segments and code-page-1250 bytes, while
 * preferring an exact spelling. Names and symbolic links that lead outside the folder are refused
 * by Resolve, Find and ResolveForWriting. A missing file gives an error naming both the name and
 * the full path, while Find returns nullopt for it. Writing keeps the spelling of existing folders
 * and takes the new file name as written.
 */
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
    // The literal is split because "ba" after "\xa1" would otherwise be read as more hex digits of
    // that escape.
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
    // Each name is resolved twice, so the first lookup fills whatever the resolver caches and the
    // second must return the same path.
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
    // The names cover parent segments with either separator, an absolute path, a UNC-style path,
    // and a drive letter with and without a backslash after it.
    for (const char* name : {"../x.txt", "media/../../x.txt", "media\\..\\x.txt", "/etc/passwd",
                             "\\\\server\\share\\x.txt", "c:\\windows\\x.txt", "C:x.txt"}) {
        // The caught error text must quote the name exactly as given.
        const std::string error = ErrorOf([&] { resolver.Resolve(name); });
        EXPECT_NE(error.find(std::string("„") + name + "“ vede mimo složku titulu"),
                  std::string::npos)
            << name << ": " << error;
        // For writing, the test only checks that some error is raised.
        EXPECT_NE(ErrorOf([&] { resolver.ResolveForWriting(name); }), "") << name;
    }
}

TEST(ContentResolver, FollowsLinksOnlyWhileTheyStayInsideTheTitle) {
    namespace fs = std::filesystem;
    TempTitle title;
    TempTitle outside;
    title.Write("media/x.txt", "x");
    outside.Write("tajne/heslo.txt", "secret");
    // These two links stay inside the title: a file link and a folder link to media.
    fs::create_symlink("media/x.txt", title.Path() / "odkaz.txt");
    fs::create_directory_symlink("media", title.Path() / "obr");
    // Three ways out: an absolute file link, an absolute folder link, and a relative link from
    // media that climbs out through "..".
    fs::create_symlink(outside.Path() / "tajne/heslo.txt", title.Path() / "ven.txt");
    fs::create_directory_symlink(outside.Path() / "tajne", title.Path() / "venku");
    fs::create_symlink(fs::relative(outside.Path() / "tajne/heslo.txt", title.Path() / "media"),
                       title.Path() / "media/zpet.txt");
    // A link to a file that does not exist yet: writing through it would create it outside.
    fs::create_symlink(outside.Path() / "tajne/novy.txt", title.Path() / "novy.txt");
    ContentResolver resolver(title.Path());

    // A link that stays inside resolves to the link's own path under the title, not to its target,
    // and is matched regardless of case.
    EXPECT_EQ(resolver.Resolve("ODKAZ.txt"), title.Path() / "odkaz.txt");
    EXPECT_EQ(resolver.Resolve("obr\\x.txt"), title.Path() / "obr/x.txt");
    // Each of these leads outside the title. Resolve gives the "mimo složku" message, and Find
    // raises an error rather than returning nullopt.
    for (const char* name : {"ven.txt", "venku/heslo.txt", "media/zpet.txt", "novy.txt"}) {
        const std::string error = ErrorOf([&] { resolver.Resolve(name); });
        EXPECT_NE(error.find("vede mimo složku titulu"), std::string::npos)
            << name << ": " << error;
        EXPECT_NE(ErrorOf([&] { resolver.Find(name); }), "") << name;
        EXPECT_NE(ErrorOf([&] { resolver.ResolveForWriting(name); }), "") << name;
    }
    // A new file inside a folder link that points outside is refused for writing.
    EXPECT_NE(ErrorOf([&] { resolver.ResolveForWriting("venku/jiny.txt"); }), "");

    // A title reached through a link of its own is still itself.
    fs::create_directory_symlink(title.Path(), outside.Path() / "titul");
    // A resolver rooted at a link to the title keeps the link's path in its results.
    ContentResolver linked(outside.Path() / "titul");
    EXPECT_EQ(linked.Resolve("obr/x.txt"), outside.Path() / "titul/obr/x.txt");
}

TEST(ContentResolver, MissingFileErrorNamesTheNameAndTheFullPath) {
    TempTitle title;
    title.Write("Media/x.txt", "x");
    ContentResolver resolver(title.Path());
    // The error keeps the name as given, but the path uses the folder's real spelling "Media"
    // followed by the rest as written.
    const std::string error = ErrorOf([&] { resolver.Resolve("media\\Chybi.htm"); });
    EXPECT_EQ(error, "Soubor „media\\Chybi.htm“ nelze otevřít (" +
                         (title.Path() / "Media/Chybi.htm").string() + ").");
    // Find reports a missing file and a missing folder as nullopt instead of throwing.
    EXPECT_EQ(resolver.Find("media/chybi.htm"), std::nullopt);
    EXPECT_EQ(resolver.Find("nic/chybi.htm"), std::nullopt);
}

TEST(ContentResolver, WritingKeepsExistingFoldersAndTheNewNameAsWritten) {
    TempTitle title;
    title.Write("Hry/x.txt", "x");
    ContentResolver resolver(title.Path());
    // The existing folder keeps its spelling "Hry", and the new file name keeps the caller's
    // "MaxBodu".
    EXPECT_EQ(resolver.ResolveForWriting("hry/MaxBodu.txt"), title.Path() / "Hry/MaxBodu.txt");
    EXPECT_EQ(resolver.ResolveForWriting("maxbodu.txt"), title.Path() / "maxbodu.txt");
    // A file that appears later is found although its folder was cached before.
    title.Write("Hry/MaxBodu.txt", "1");
    EXPECT_EQ(resolver.Resolve("HRY/maxbodu.TXT"), title.Path() / "Hry/MaxBodu.txt");
}

} // namespace
