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
