#pragma once

#include "trainer/fensterzustand.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class Steuerelemente;

// What a screen reader learns of the main window: names that say what each control is
// for in the current vocabulary, a description for each command, and announcements.
// Qt 6.4 has no announcement event, so an announcement goes in front of the name of
// the control with the focus, whose name changes a screen reader reads out; it stays
// there until the focus leaves that control or the next announcement comes.
class Barrierefreiheit : public QObject
{
public:
    // Our windows present themselves as windows (a frame) to assistive technology; once
    // for the program, before the first window is asked for its interface.
    static void FensterrollenEinrichten();

    // The accessible names that follow the model: the language names, the direction,
    // the score and the count.
    static QHash<Steuerelement, QString> Namen(const Fensterzustand &z);

    // Gives the fixed names and the commands' descriptions.
    Barrierefreiheit(QWidget *fenster, const Steuerelemente &elemente);

    // Names after the model has changed.
    void Aktualisieren(const Fensterzustand &z);
    // Gives a control outside the table its name, kept under an announcement.
    void Benennen(QWidget *w, const QString &name);
    // Says `text` through `ziel`, which should hold the focus; an empty text says nothing.
    // Qt 6.4 has no announcement of its own: the text stands in front of the control's
    // name until the next. From Qt 6.8 a QAccessibleAnnouncementEvent would say it
    // without touching a name.
    void Ansagen(const QString &text, QWidget *ziel);
    // While the model is shown, the focus is about to move: a new name for the control
    // that has it now waits until then, as a reader would read it out first. Ending the
    // wait gives the names kept back.
    void Zurueckhalten(bool halten);

private:
    void nameSetzen(QWidget *w);
    void ansageBeenden();

    const Steuerelemente &m_elemente;
    QHash<QWidget *, QString> m_namen; // names without announcement
    QPointer<QWidget> m_ansageZiel;
    QString m_ansage;
    bool m_halten = false;
    QList<QPointer<QWidget>> m_zurueckgehalten;
};
