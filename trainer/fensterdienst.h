#pragma once

#include <QString>

// What the trainer asks of the real windows beyond the controls' properties.
class Fensterdienst
{
public:
    virtual ~Fensterdienst() = default;
    // Shows the splash window without waiting and paints it at once.
    virtual void SplashAnzeigen() = 0;
    virtual void SplashSchliessen() = 0;
    // Opens the help file at its index.
    virtual void HilfeAnzeigen(const QString &datei) = 0;
    // Ends the program; nothing is saved.
    virtual void Beenden() = 0;
    // The desktop's file dialog, starting at `ort`, a folder or a file in it to preselect:
    // a file to load, or a name to save under (the dialog asks nothing before replacing:
    // the trainer does). Empty when the user cancels.
    virtual QString DateiZumOeffnen(const QString &ort) = 0;
    virtual QString DateiZumSpeichern(const QString &ort) = 0;
    // What the program is and its version.
    virtual void UeberAnzeigen() = 0;
    // Around a change made outside the window's handlers (an edit in the word list): the
    // model first takes what the user has typed, and the window shows it afterwards.
    virtual void EingabenLesen() {}
    virtual void ModellZeigen() {}
};
