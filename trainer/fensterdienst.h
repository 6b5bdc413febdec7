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
    // Opens the help file; `befehl` 3 asks for its index.
    virtual void HilfeAnzeigen(const QString &datei, int befehl) = 0;
    // Ends the program; nothing is saved.
    virtual void Beenden() = 0;
};
