#include "ui/bausteine/meldungsbox.h"

#include "ui/bausteine/schriften.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>

Meldungsbox::Meldungsbox(Icon icon, const QString &titel, const QString &text,
                         StandardButtons knoepfe, QWidget *parent)
    : QMessageBox(icon, titel, text, knoepfe, parent)
{
    // A dialog is a window of its own and does not take the main window's font.
    setFont(Schriften::Standard());
}

int Meldungsbox::TitelBreite(const QString &titel)
{
    QFont schrift = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    schrift.setBold(true);
    const QFontMetrics fm(schrift);
    // Window icon on the left, three buttons on the right, and the borders.
    return fm.horizontalAdvance(titel) + 6 * fm.height() + 24;
}

int Meldungsbox::MindestBreite() const
{
    const int gewuenscht = TitelBreite(windowTitle());
    const QScreen *schirm = screen();
    return schirm ? std::min(gewuenscht, schirm->availableGeometry().width()) : gewuenscht;
}

bool Meldungsbox::event(QEvent *ereignis)
{
    // QMessageBox fixes its own size when it is shown and when its layout or font
    // changes; widen it afterwards.
    const bool ergebnis = QMessageBox::event(ereignis);
    switch (ereignis->type()) {
    case QEvent::Show:
    case QEvent::LayoutRequest:
    case QEvent::FontChange:
    case QEvent::ScreenChangeInternal:
        breiteSichern();
        break;
    default:
        break;
    }
    return ergebnis;
}

void Meldungsbox::breiteSichern()
{
    const int breite = MindestBreite();
    if (width() >= breite || !layout())
        return;
    const int hoehe = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(breite)
                                                    : layout()->totalMinimumSize().height();
    setFixedSize(breite, std::max(hoehe, height()));
}
