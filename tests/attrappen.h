#pragma once

#include "skriptzufall.h"
#include "trainer/fensterdienst.h"
#include "trainer/meldungsdienst.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Records every message box; answers questions from a queue ("Nein" when empty).
class MeldungsProtokoll final : public Meldungsdienst
{
public:
    void Hinweis(const QString &text) override { hinweise << text; }
    Antwort FrageJaNein(const QString &text, const QString &titel) override
    {
        fragen << (titel + u" | " + text);
        if (waehrendDerFrage)
            waehrendDerFrage();
        return antworten.isEmpty() ? Antwort::Nein : antworten.takeFirst();
    }

    QStringList hinweise;
    QStringList fragen;
    QList<Antwort> antworten;
    // What happens while a question is on screen, as a box takes the focus.
    std::function<void()> waehrendDerFrage;
};

// Records what the trainer asks of the real windows.
class FensterProtokoll final : public Fensterdienst
{
public:
    void SplashAnzeigen() override { aufrufe << QStringLiteral("SplashAnzeigen"); }
    void SplashSchliessen() override { aufrufe << QStringLiteral("SplashSchliessen"); }
    void HilfeAnzeigen(const QString &datei) override
    {
        aufrufe << QStringLiteral("HilfeAnzeigen ") + datei;
    }
    void Beenden() override { aufrufe << QStringLiteral("Beenden"); }
    // The file dialog gives the next scripted name, or cancels.
    QString DateiZumOeffnen(const QString &ordner) override
    {
        aufrufe << QStringLiteral("Öffnen in ") + ordner;
        return dateien.isEmpty() ? QString() : dateien.takeFirst();
    }
    QString DateiZumSpeichern(const QString &ordner) override
    {
        aufrufe << QStringLiteral("Speichern unter in ") + ordner;
        return dateien.isEmpty() ? QString() : dateien.takeFirst();
    }
    void UeberAnzeigen() override { aufrufe << QStringLiteral("Über"); }
    QStringList aufrufe;
    QStringList dateien;
};
