#pragma once

#include "trainer/fensterdienst.h"
#include "trainer/meldungsdienst.h"
#include "trainer/zufallsquelle.h"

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

// Plays back a fixed list of numbers, over and over.
class SkriptZufall final : public Zufallsquelle
{
public:
    explicit SkriptZufall(QList<float> werte = {0.0f}) : m_werte(std::move(werte)) {}
    float Naechste() override
    {
        ++aufrufe;
        return m_werte.at(m_pos++ % m_werte.size());
    }
    void setzen(QList<float> werte)
    {
        m_werte = std::move(werte);
        m_pos = 0;
    }
    int aufrufe = 0;

private:
    QList<float> m_werte;
    qsizetype m_pos = 0;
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
