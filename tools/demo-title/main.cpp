// Lays the demo title out: copies the hand-written sources and draws every picture, movie and
// document they refer to.
//
//     demo-title SOURCE_DIR TITLE_DIR
//
// SOURCE_DIR is the repository's demo/ folder, TITLE_DIR the folder the player runs from.
#include "Controls.h"
#include "Pages.h"
#include "SourceCopy.h"
#include "SwfWriter.h"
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

        QDir().mkpath(title.Path("media"));
        SwfMovie film;
        film.frameCount = 520; // the chapter labels appear up to frame 458
        film.compressed = true;
        WriteSwf(title.Path("media/film.swf"), film);
        SwfMovie drop;
        drop.width = 120;
        drop.height = 120;
        drop.frameRate = 12;
        drop.frameCount = 24;
        drop.background = QColor(232, 244, 250);
        drop.shape = QColor(40, 130, 200);
        WriteSwf(title.Path("media/kapka.swf"), drop);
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
