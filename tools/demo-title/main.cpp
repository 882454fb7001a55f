// Lays the demo title out: copies the hand-written sources and draws every picture, movie and
// document they refer to.
//
//     demo-title SOURCE_DIR TITLE_DIR
//
// SOURCE_DIR is the repository's demo/ folder, TITLE_DIR the folder the player runs from.
#include "Controls.h"
#include "Films.h"
#include "Pages.h"
#include "SourceCopy.h"
#include "TitleDir.h"
#include "Worksheet.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: demo-title SOURCE_DIR TITLE_DIR\n");
        return 2;
    }
    try {
        QElapsedTimer clock;
        clock.start();
        const TitleDir title(QDir(QString::fromLocal8Bit(argv[2])).absolutePath());
        const int copied = CopySources(QString::fromLocal8Bit(argv[1]), title.Path(""));

        WriteControls(title);
        WritePages(title);

        WriteFilms(title);
        QDir().mkpath(title.Path("dokumenty"));
        WriteWorksheet(title.Path("dokumenty/reka.pdf"));

        std::printf("demo title: %d sources copied, %d pictures drawn in %lld ms\n", copied,
                    title.Written(), static_cast<long long>(clock.elapsed()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "demo-title: %s\n", error.what());
        return 1;
    }
    return 0;
}
