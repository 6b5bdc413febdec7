#pragma once

#include "einstellungen/einstellungen.h"
#include "lernstand/lernspeicher.h"
#include "lernstand/lernstandmeldungen.h"
#include "trainer/fensterdienst.h"
#include "trainer/trainer.h"
#include "uebung/kongruenzgenerator.h"
#include "ui/meldungsboxen.h"

#include <QPointer>

#include <memory>

class Hauptfenster;
class HilfeFenster;
class Lernplandialog;
class Lernstandanzeige;
class QSettings;
class SplashFenster;
class Sprecher;
class Vorlesesteuerung;
class Vorleser;

// The running program: the trainer, its windows, and what the trainer asks of them.
class Programm final : public Fensterdienst
{
public:
    // `meldungen` replaces the real message boxes and `zufall` the draws' random source
    // (tests pass a recorder and a script). `einstellungen` keeps the quiz's options
    // across starts; without it they start as the defaults and are not kept. `sprecher`
    // reads words aloud; without it there is no speech.
    explicit Programm(const QString &ordner, Meldungsdienst *meldungen = nullptr,
                      Zufallsquelle *zufall = nullptr, QSettings *einstellungen = nullptr,
                      Sprecher *sprecher = nullptr);
    ~Programm() override;

    // Creates the main window, hidden, and runs its load handler.
    void Starten();

    Trainer &trainer() { return m_trainer; }
    Hauptfenster *haupt() const { return m_haupt.get(); }
    SplashFenster *splash() const { return m_splash.get(); }
    HilfeFenster *hilfe() const { return m_hilfe.get(); }
    Vorleser &vorleser() const { return *m_vorleser; }
    // Once started.
    Vorlesesteuerung *vorlesen() const { return m_vorlesen.get(); }
    // The folders the help file is looked for in, first match wins; by default
    // HilfeFenster::Suchorte() at the moment of the call.
    void setzeHilfeOrte(const QStringList &orte) { m_hilfeOrte = orte; }

    void SplashAnzeigen() override;
    void SplashSchliessen() override;
    void HilfeAnzeigen(const QString &datei) override;
    void Beenden() override;
    QString DateiZumOeffnen(const QString &ordner) override;
    QString DateiZumSpeichern(const QString &ordner) override;
    void UeberAnzeigen() override;
    void EingabenLesen() override;
    void ModellZeigen() override;

    // Loads `pfad` once the splash has gone, as a file named on the command line.
    void NachDemStartLaden(const QString &pfad) { m_startdatei = pfad; }

    // Keeps the learning state in the database at `pfad` and schedules by it; before
    // Starten(). Without it the schedule's entries are off. A database that cannot be
    // used is said once the main window is up, and practice goes on without it.
    void LernstandOeffnen(const QString &pfad,
                          Lernspeicher::Pruefung pruefung = Lernspeicher::Pruefung::Seiten);
    // The same once the main window is on screen, so that the window never waits for
    // the store: the schedule's entries act a moment later. The store's pages are read
    // for damage at this start only when damage was seen before; else once the program
    // is idle, and only when the file has grown since they were last found whole.
    void LernstandNachDemFensterOeffnen(const QString &pfad) { m_lernstandPfad = pfad; }
    // How long after that the pages are read, in milliseconds (tests wait less).
    void SeitenPruefenNach(int ms) { m_seitenPruefenNach = ms; }
    Lernplan *lernplan() const { return m_lernplan.get(); }
    // Writes the answers of the vocabulary's languages as the review log other tools of
    // the model read; why it failed, or empty.
    QString LernverlaufSchreiben(const QString &datei);

private:
    void lernstandZeigen();
    // Shows the progress window, or only brings it up to date where it is open.
    void lernstandAnzeigen(bool nurAktualisieren);
    void lernplanEinstellen();
    void gewichteAnpassen(Lernplandialog &dialog);
    void lernverlaufExportieren();
    // Reads the store's pages for damage where it has grown since they were last whole.
    void seitenPruefen();

    Kongruenzgenerator m_zufall;
    MeldungsBoxen m_boxen;
    Meldungsdienst &m_meldungen;
    Trainer m_trainer;
    // They go after the windows, which show them, and before the trainer they follow.
    std::unique_ptr<Lernspeicher> m_speicher;
    std::unique_ptr<Lernplan> m_lernplan;
    // What the start says of the learning state; empty: nothing.
    QString m_startmeldung;
    Lernstandmeldungen m_lernstandmeldungen;
    std::unique_ptr<Hauptfenster> m_haupt;
    QPointer<Lernstandanzeige> m_lernstand; // a child of the main window, gone when closed
    std::unique_ptr<SplashFenster> m_splash;
    std::unique_ptr<HilfeFenster> m_hilfe;
    QStringList m_hilfeOrte;
    QString m_startdatei;
    QString m_lernstandPfad; // opened once the main window is on screen
    int m_seitenPruefenNach = 10000;
    Einstellungen m_einstellungen;
    // They go before the windows and the trainer they use.
    std::unique_ptr<Vorleser> m_vorleser;
    std::unique_ptr<Vorlesesteuerung> m_vorlesen;
};
