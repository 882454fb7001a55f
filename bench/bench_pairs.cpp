// Drawing in the connecting game: a drag of 200 moves across a 1000 x 700 surface. Prints the
// time one move takes (erasing the last arrow and drawing the next), the share of the surface
// each move repaints, and what painting the window takes whole and clipped to that share.
#include "exercises/pairs/ConnectingPairs.h"
#include "page/ShowPage.h"
#include "shell/AppDir.h"
#include "shell/CoreObjects.h"
#include "shell/TForm1.h"
#include "support/HeadlessBench.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"

#include <QGuiApplication>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Moves in the timed drag; every total below is divided by it to give a per-move figure.
constexpr int kMoves = 200;

// Builds the title fresh in a temporary directory, first removing what an earlier run left: a 1000
// x 700 background picture, a pairs file and a page showing the picture twice at 12,34, once
// hidden, under the connecting game.
fs::path MakeTitle() {
    const fs::path dir = fs::temp_directory_path() / "sibrena-bench-pairs";
    fs::remove_all(dir);
    fs::create_directories(dir / "media");
    QImage picture(1000, 700, QImage::Format_RGB32);
    picture.fill(QColor(236, 246, 250));
    QPainter(&picture).fillRect(0, 350, 1000, 350, QColor(205, 230, 242));
    picture.save(QString::fromStdString((dir / "media/sit.bmp").string()), "BMP");
    // The press and release points in main, each offset by the picture's 12,34, fall on the two
    // positions written here.
    std::ofstream(dir / "media/spoj.txt", std::ios::binary) << "1:a:100,600:\n2:b:900,100:1\n";
    std::ofstream(dir / "media/defin1.htm", std::ios::binary)
        << "<page pagename=\"bench\">\n"
           "<img src=\"media/sit.bmp\" pozice=\"12,34\" name=\"sit\">\n"
           "<img src=\"media/sit.bmp\" pozice=\"12,34\" name=\"cista\" visible=\"no\">\n"
           "<spojovani src=\"media/spoj.txt\" namearea1=\"sit\" namearea0=\"cista\">\n"
           "</page>\n";
    return dir;
}

} // namespace

int main(int argc, char** argv) {
    HeadlessBench player(argc, argv);
    const fs::path dir = MakeTitle();
    AppDir = dir.string() + "/";
    {
        TForm1 form;
        form.FormCreate();
        ConnectingPairs& game = MainContext().Room<ConnectingPairs>();
        const QPoint origin(12, 34);
        TShiftState left;
        left.Left = true;
        form.MousePress(origin + QPoint(100, 600), TMouseButton::mbLeft, left);
        // This move is left out of the timing, since it paints far more than a usual move.
        form.MouseMove(origin + QPoint(110, 590), left); // the first move shows the whole canvas

        double moveMs = 0, wholeMs = 0, clippedMs = 0;
        long long repaintedPixels = 0;
        QImage window(form.Width, form.Height, QImage::Format_RGB32);
        for (int i = 0; i < kMoves; ++i) {
            // Each move steps 4 right and about 2 up, with a wobble of 0 to 30 from i % 7; i = 199
            // gives 906, 590 - 398 - 15 = 177.
            const QPoint p = origin + QPoint(110 + i * 4, 590 - i * 2 - (i % 7) * 5);
            const auto t0 = std::chrono::steady_clock::now();
            form.MouseMove(p, left);
            moveMs += Ms(std::chrono::steady_clock::now() - t0);

            QJsonObject state;
            game.Describe(MainContext(), state);
            // A missing "repainted" entry gives an empty rectangle, so that move adds no pixels.
            const QJsonObject r = state["repainted"].toObject();
            const QRect rect(r["left"].toInt(), r["top"].toInt(), r["width"].toInt(),
                             r["height"].toInt());
            repaintedPixels += static_cast<long long>(rect.width()) * rect.height();

            const auto w0 = std::chrono::steady_clock::now();
            {
                QPainter painter(&window);
                form.Render(painter);
            }
            wholeMs += Ms(std::chrono::steady_clock::now() - w0);
            const auto c0 = std::chrono::steady_clock::now();
            {
                QPainter painter(&window);
                // The clip is the rectangle the game reported, so this paint can be set beside the
                // whole paint above.
                painter.setClipRect(rect);
                form.Render(painter);
            }
            clippedMs += Ms(std::chrono::steady_clock::now() - c0);
        }
        form.MouseRelease(origin + QPoint(900, 100), TMouseButton::mbLeft, {});

        // Averages the repainted area and divides it by the surface; 70,000 pixels a move gives 10
        // %.
        const double share = 100.0 * repaintedPixels / kMoves / (1000.0 * 700.0);
        std::printf("connecting game, %d moves of a drag over a 1000 x 700 surface\n", kMoves);
        std::printf("one move (erase the arrow, draw the next):  %8.3f ms\n", moveMs / kMoves);
        std::printf("repainted per move:                         %8.1f %% of the surface\n", share);
        std::printf("paint the whole window:                     %8.3f ms\n", wholeMs / kMoves);
        std::printf("paint clipped to the repainted rectangle:   %8.3f ms\n", clippedMs / kMoves);
    }
    fs::remove_all(dir);
    return 0;
}
