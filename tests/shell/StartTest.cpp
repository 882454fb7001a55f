// The folder of the title, and where the window is placed on screens of several sizes.
#include "shell/AppDir.h"
#include "shell/TForm1.h"
#include "support/PlayerRun.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"
#include "ui/HeadlessHost.h"

#include <gtest/gtest.h>

TEST(AppDir, FolderOfTheExecutablePlusOneSeparator) {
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
        HeadlessHost host;
        host.Screen = QSize(c.w, c.h);
        SetWindowHost(&host);
        TForm1 form;
        form.FormCreate();
        EXPECT_EQ(form.Left, c.left) << c.w << "x" << c.h;
        EXPECT_EQ(form.Top, c.top) << c.w << "x" << c.h;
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
    for (const Case& c : cases) {
        ComputeAppDir(c.titleDir, c.executable, c.installedTitle);
        EXPECT_EQ(AppDir, c.appDir) << c.executable << " " << c.installedTitle;
    }
}
