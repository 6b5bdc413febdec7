#pragma once

#include "sprache/vorleser.h"

#include <QObject>
#include <QPointer>

#include <optional>

class Hauptfenster;
class Meldungsdienst;
class QAction;
class QShortcut;
class Wortlistenfenster;

// The menu entries of reading aloud: "Vorlesen" reads the word on screen, in the word
// list the current cell; it is enabled while there is a word and a voice for it, and
// its tooltip says why not. Its key, while the entry is disabled, says why to a screen
// reader. "Fragen vorlesen" turns reading each question on and off, and
// "Sprachausgabe…" opens the choice of voice and rate for each language.
class Vorlesesteuerung : public QObject
{
    Q_OBJECT

public:
    Vorlesesteuerung(Hauptfenster &haupt, Vorleser &vorleser, Meldungsdienst &meldungen);

    // The entries as the engine, the options and the window are now.
    void Aktualisieren();
    void Vorlesen();
    void FragenVorlesenUmschalten();
    void EinstellungenZeigen();

    // The word "Vorlesen" reads now: in the word list while it is the active window,
    // else in the main window.
    std::optional<Vorleser::Wort> ZuLesen() const;
    // Why "Vorlesen" cannot act now; empty while it can, or has nothing to read.
    QString Grund() const;

private:
    void vorlesen(const Vorleser::Wort &wort);
    // Asks once for the language of installed voices that reads `sprachname`.
    std::optional<QLocale> spracheErfragen(const QString &sprachname);
    void wortlisteVerbinden();

    Hauptfenster &m_haupt;
    Vorleser &m_vorleser;
    Meldungsdienst &m_meldungen;
    QAction *m_vorlesen;
    QAction *m_fragen;
    QAction *m_einstellungen;
    // The same key as "Vorlesen", enabled while the entry is not: says why.
    QShortcut *m_warum;
    QPointer<Wortlistenfenster> m_wortliste;
    // The word "Vorlesen" was asked for while the engine started: read once it is up.
    std::optional<Vorleser::Wort> m_wartend;
};
