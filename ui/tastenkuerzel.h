#pragma once

#include "trainer/steuerelement.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

class QAbstractButton;
class QShortcut;
class QWidget;
class Steuerelemente;

// A key combination for every command of the main window. The keys live on the window,
// so that they work from any control without moving the focus; the captions stay as
// they are. A key presses the first of its buttons that is on screen and enabled: the
// key of a command out of sight does nothing, as a click on it could not happen either,
// and then passes on to the control with the focus.
class Tastenkuerzel : public QObject
{
public:
    struct Befehl
    {
        Steuerelement knopf;
        QKeySequence taste;
        QString beschreibung; // what the command does
    };

    // Buttons that share a key come in the order in which they take it.
    static const QList<Befehl> &Befehle();
    // The key as a German keyboard labels it: "Strg+N", "Esc", "Strg+Umschalt+Entf".
    static QString TastenText(const QKeySequence &taste);

    // Creates the shortcuts on `fenster` and gives each button its key in the tooltip.
    Tastenkuerzel(QWidget *fenster, const Steuerelemente &elemente);
    // Turns off the keys whose buttons are all out of sight, so that the key reaches
    // the control with the focus. Call after the window has shown the model.
    void Aktualisieren();

private:
    struct Bindung
    {
        QShortcut *kuerzel;
        QList<QAbstractButton *> knoepfe;
    };
    QAbstractButton *ziel(const Bindung &b) const;

    QWidget *m_fenster;
    QList<Bindung> m_bindungen;
};
