// The yardstick for start-up and idle figures: a Qt window of the player's size that shows
// itself and does nothing else. With --quit it leaves as soon as it has been shown.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(1024, 768);
    window.show();
    if (argc > 1 && std::strcmp(argv[1], "--quit") == 0)
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
