// The floor for the first window and for memory: the least a Qt Widgets program does
// to show one window of the splash screen's size. With `--einmal` it quits once the
// window has been shown and painted, so that its peak memory can be read.
#include "ui/twips.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstring>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget fenster(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    fenster.setFixedSize(AusTwips(7380), AusTwips(4245));
    fenster.show();
    if (argc > 1 && std::strcmp(argv[1], "--einmal") == 0) {
        fenster.repaint();
        QTimer::singleShot(0, &app, &QApplication::quit);
    }
    return QApplication::exec();
}
