// Renders the program's mark (an SVG) as a square PNG for the hicolor icon theme:
// `ikone <mark.svg> <size> <out.png>`. The installed icons of every size come from the
// one mark this way.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 4)
        return 2;
    QSvgRenderer zeichen(QString::fromLocal8Bit(argv[1]));
    const int seite = QString::fromLocal8Bit(argv[2]).toInt();
    if (!zeichen.isValid() || seite <= 0)
        return 1;
    QImage bild(seite, seite, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    zeichen.render(&maler, QRectF(0, 0, seite, seite));
    maler.end();
    return bild.save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
