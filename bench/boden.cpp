// The floor for the first window and for memory: the least a Qt Widgets program does
// to show one window of the splash screen's size. With `--einmal` it quits once the
// window has been shown and painted, so that its peak memory can be read. With
// `--etikett` the window shows one line of text in a QLabel: the floor of a program
// that shows any text at all.
#include "ui/bausteine/twips.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstring>

int main(int argc, char *argv[])
{
    bool einmal = false;
    bool etikett = false;
    for (int i = 1; i < argc; ++i) {
        einmal = einmal || std::strcmp(argv[i], "--einmal") == 0;
        etikett = etikett || std::strcmp(argv[i], "--etikett") == 0;
    }
    QApplication app(argc, argv);
    QWidget fenster(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    fenster.setFixedSize(AusTwips(7380), AusTwips(4245));
    if (etikett)
        new QLabel(QStringLiteral("Quelvarn"), &fenster);
    fenster.show();
    if (einmal) {
        fenster.repaint();
        QTimer::singleShot(0, &app, &QApplication::quit);
    }
    return QApplication::exec();
}
