// Entry of the window tests: a Qt Widgets application on the offscreen platform, given two
// screens, a 1920 x 1200 one and a HiDPI one (device pixel ratio 2) to its right. Defining main
// here keeps the shared test entry (a GUI application without widgets) out of this program.
#include "ui/Fonts.h"

#include <QApplication>
#include <QTemporaryFile>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QTemporaryFile screens;
    screens.open();
    // The platform makes the first name in sorted order the primary screen.
    screens.write(R"({"screens": [
        {"name": "1-wide", "x": 0, "y": 0, "width": 1920, "height": 1200},
        {"name": "2-hidpi", "x": 1920, "y": 0, "width": 2880, "height": 1800, "dpr": 2}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.fileName()).toUtf8());
    QApplication app(argc, argv);
    RegisterFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
