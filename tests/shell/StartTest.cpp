// The folder of the title, and where the window is placed on screens of several sizes.
#include "shell/AppDir.h"
#include "shell/TForm1.h"
#include "support/PlayerRun.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"
#include "ui/HeadlessHost.h"

#include <gtest/gtest.h>

TEST(AppDir, FolderOfTheExecutablePlusOneSeparator) {
    // The folder keeps its trailing separator, whichever kind it is; a bare program name gives
    // "./".
    EXPECT_EQ(FolderWithSeparator("C:\\sibrena.exe"), "C:\\");
    EXPECT_EQ(FolderWithSeparator("C:\\tituly\\reka\\sibrena.exe"), "C:\\tituly\\reka\\");
    EXPECT_EQ(FolderWithSeparator("/opt/reka/sibrena"), "/opt/reka/");
    EXPECT_EQ(FolderWithSeparator("sibrena"), "./");
}

TEST(FormCreate, PlacesTheWindowByTheScreenSize) {
    TitleFixture title;
    title.WriteDefinition("<page pagename=\"a\">\n</page>\n");
    AppDir = title.Dir() + "/";
    Clock::Instance().UseVirtual();
    struct Case {
        int w, h, left, top;
    } cases[] = {
        {1024, 768, 0, 0}, {1280, 800, 128, 0}, {1280, 1024, 128, 128}, {800, 600, -112, 0}};
    for (const Case& c : cases) {
        // Each case gets a fresh host with its own screen size, set before the form is created and
        // unset after the checks.
        HeadlessHost host;
        host.Screen = QSize(c.w, c.h);
        SetWindowHost(&host);
        TForm1 form;
        form.FormCreate();
        EXPECT_EQ(form.Left, c.left) << c.w << "x" << c.h;
        EXPECT_EQ(form.Top, c.top) << c.w << "x" << c.h;
        // The position has to reach the host's window as well as the form's own field.
        EXPECT_EQ(host.WindowLeft, c.left);
        EXPECT_EQ(form.Caption, "Sibrena - Talivon");
        EXPECT_EQ(form.Width, 1024);
        EXPECT_EQ(form.Image1->Height, 768);
        SetWindowHost(nullptr);
    }
}

TEST(AppDir, AnInstalledProgramWithoutATitleNextToItPlaysTheInstalledDemo) {
    TitleFixture root; // root/bin holds the program, root/share/sibrena/demo the demo
    root.Write("share/sibrena/demo/media/defin1.htm", "<page>\n</page>\n");
    root.Write("bin/sibrena", "");
    root.Write("other/title/MEDIA/Defin1.htm", "<page>\n</page>\n");
    root.Write("other/title/sibrena", "");
    const std::string installed = "../share/sibrena/demo";
    struct Case {
        std::string titleDir, executable, installedTitle, appDir;
    } cases[] = {
        {"", root.Path("bin/sibrena"), installed, root.Path("share/sibrena/demo/")},
        // A title next to the program wins, in any letter case.
        {"", root.Path("other/title/sibrena"), installed, root.Path("other/title/")},
        // --title wins, even when the folder holds no title: the start then says so.
        {root.Path("bin"), root.Path("bin/sibrena"), installed, root.Path("bin/")},
        // Nothing installed: the program's own folder, named by the "title not found" message.
        {"", root.Path("bin/sibrena"), "../share/nothing", root.Path("bin/")},
        {"", root.Path("bin/sibrena"), "", root.Path("bin/")},
    };
    // ComputeAppDir sets the global AppDir, which is read right after each call. The case order
    // does not matter because each call sets AppDir anew.
    for (const Case& c : cases) {
        ComputeAppDir(c.titleDir, c.executable, c.installedTitle);
        EXPECT_EQ(AppDir, c.appDir) << c.executable << " " << c.installedTitle;
    }
}

TEST(FindTitle, TakesTheTitleFolderItsMediaFolderOrItsDefinitionFile) {
    TitleFixture root;
    root.Write("reka/MEDIA/Defin1.htm", "<page>\n</page>\n");
    root.Write("reka/obr/a.txt", "");
    root.Write("prazdna/media/jiny.htm", "");
    using P = TitleLookup::Problem;
    const std::string reka = root.Path("reka/");
    struct Case {
        std::string path;
        std::string folder;
        P fault;
    } cases[] = {
        {root.Path("reka"), reka, P::None},
        {root.Path("reka/"), reka, P::None},
        {root.Path("reka/MEDIA"), reka, P::None},
        {root.Path("reka/MEDIA/"), reka, P::None},
        {root.Path("reka/MEDIA/Defin1.htm"), reka, P::None},
        {root.Path("reka/obr/../MEDIA"), reka, P::None},
        {root.Path("reka/obr"), root.Path("reka/obr/"), P::NoDefinition},
        {root.Path("reka/obr/a.txt"), root.Path("reka/obr/"), P::NoDefinition},
        {root.Path("prazdna/media"), root.Path("prazdna/media/"), P::NoDefinition},
        {root.Path("chybi"), root.Path("chybi/"), P::Missing},
    };
    // A folder without media/defin1.htm is NoDefinition and a path that does not exist is Missing.
    // Either way the folder is still reported, ending in a separator.
    for (const Case& c : cases) {
        const TitleLookup title = FindTitle(c.path);
        EXPECT_EQ(title.Folder, c.folder) << c.path;
        EXPECT_EQ(title.Fault, c.fault) << c.path;
    }
    // The reasons name the folder and what is wrong with it.
    EXPECT_EQ(FindTitle(root.Path("reka/obr")).Reason(),
              root.Path("reka/obr/") + " holds no media/defin1.htm, so it is no title");
    EXPECT_EQ(FindTitle(root.Path("chybi")).Reason(), root.Path("chybi/") + " does not exist");
    EXPECT_NE(FindTitle(root.Path("reka/obr")).ReasonCs().find("media/defin1.htm"),
              std::string::npos);
}

TEST(FindTitle, TheChooserAsksAgainUntilAFolderHoldsATitleOrTheUserCancels) {
    TitleFixture root;
    root.Write("reka/media/defin1.htm", "<page>\n</page>\n");
    root.Write("jina/x.txt", "");
    struct Case {
        std::vector<std::optional<std::string>> answers;
        std::optional<std::string> title;
        std::vector<std::string> told; // the folders said to be no title
    } cases[] = {
        {{root.Path("reka/media")}, root.Path("reka/"), {}},
        {{root.Path("jina"), root.Path("reka")}, root.Path("reka/"), {root.Path("jina/")}},
        {{root.Path("jina"), std::nullopt}, std::nullopt, {root.Path("jina/")}},
        {{std::nullopt}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        std::size_t asked = 0;
        std::vector<std::string> told;
        // Each ask takes the next answer, and .at throws if the chooser asks more often than the
        // case has answers. Each folder that is no title reaches the second callback before the
        // chooser asks again.
        const auto title = ChooseTitle([&] { return c.answers.at(asked++); },
                                       [&](const TitleLookup& t) { told.push_back(t.Folder); });
        EXPECT_EQ(title ? std::optional(title->Folder) : std::nullopt, c.title);
        EXPECT_EQ(told, c.told);
        // The number of answers used shows that asking stops at the first title or at the first
        // cancel.
        EXPECT_EQ(asked, c.answers.size());
    }
}
