#include "ui/meldungsboxen.h"

#include "ui/bausteine/meldungsbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

using namespace Qt::StringLiterals;

std::unique_ptr<QMessageBox> MeldungsBoxen::HinweisBox(const QString &text, QWidget *eltern)
{
    auto box = std::make_unique<Meldungsbox>(QMessageBox::NoIcon, u"Quelvarn"_s, text,
                                             QMessageBox::Ok, eltern);
    box->button(QMessageBox::Ok)->setText(u"OK"_s);
    return box;
}

std::unique_ptr<QMessageBox> MeldungsBoxen::FrageBox(const QString &text, const QString &titel,
                                                     QWidget *eltern)
{
    auto box = std::make_unique<Meldungsbox>(QMessageBox::Critical, titel, text,
                                             QMessageBox::Yes | QMessageBox::No, eltern);
    box->button(QMessageBox::Yes)->setText(u"Ja"_s);
    box->button(QMessageBox::No)->setText(u"Nein"_s);
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    return box;
}

QWidget *MeldungsBoxen::eltern() const
{
    // Over the window the user is at work in, when it is the main window's own (the word
    // list): the box is its child and gives the focus back to it.
    QWidget *aktiv = QApplication::activeWindow();
    return aktiv && m_eltern && (aktiv == m_eltern || aktiv->parentWidget() == m_eltern.data())
               ? aktiv
               : m_eltern.data();
}

void MeldungsBoxen::Hinweis(const QString &text)
{
    if (m_vorAnzeige)
        m_vorAnzeige();
    HinweisBox(text, eltern())->exec();
}

Meldungsdienst::Antwort MeldungsBoxen::FrageJaNein(const QString &text, const QString &titel)
{
    if (m_vorAnzeige)
        m_vorAnzeige();
    return FrageBox(text, titel, eltern())->exec() == QMessageBox::Yes ? Antwort::Ja
                                                                       : Antwort::Nein;
}
