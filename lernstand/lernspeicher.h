#pragma once

#include "lernstand/planer.h"
#include "uebung/begriffe.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <array>

// A pair as the learning state knows it: by its languages' names and its words as stored,
// so that the same words in two files, or two formats, share one history.
struct Paarschluessel
{
    QString sprache1;
    QString sprache2;
    QString wort1;
    QString wort2;
    friend bool operator==(const Paarschluessel &, const Paarschluessel &) = default;
};

// One logged answer.
struct Lernantwort
{
    QString wort1;
    QString wort2;
    Richtung richtung = Richtung::Sprache1Gegeben;
    Bewertung bewertung = Bewertung::Gut;
    int tage = 0; // since the answer before; 0 for the first
    Lernstand vorher;
    Lernstand nachher;
};

// The learning state of every pair ever answered, in an SQLite database beside the user's
// data, never in a vocabulary file: a state per pair and direction, and a log of every
// answer with the state before and after it. Each answer is one transaction, so that a
// program killed at any moment loses at most the answer being written.
class Lernspeicher
{
public:
    // The database's place in the desktop's data folder.
    static QString StandardPfad();

    explicit Lernspeicher(const QString &pfad);
    ~Lernspeicher();
    Lernspeicher(const Lernspeicher &) = delete;
    Lernspeicher &operator=(const Lernspeicher &) = delete;

    // Opens the database, creating it where there is none. A damaged file is moved aside
    // as "<name>.defekt-<date>" and a fresh one begun. False when practice must go on
    // without a stored state; Fehler() says why, also after a file was moved aside.
    bool Oeffnen();
    bool Offen() const { return m_offen; }
    const QString &Fehler() const { return m_fehler; }
    // Where a damaged file went; empty when none was moved.
    const QString &BeiseiteGelegt() const { return m_beiseite; }

    // The states of every pair of these two languages answered before, by its two words;
    // one per direction, Sprache1Gegeben first.
    QHash<std::pair<QString, QString>, std::array<Lernstand, 2>>
    Staende(const QString &sprache1, const QString &sprache2) const;
    Lernstand Stand(const Paarschluessel &paar, Richtung richtung) const;

    // Logs an answer and keeps the state after it. False (with Fehler()) when it could not
    // be written; nothing of it is then kept.
    bool Eintragen(const Paarschluessel &paar, Richtung richtung, Bewertung bewertung,
                   const Lernstand &vorher, const Lernstand &nachher);

    // A pair's words changed: its history goes with it. Where the new words already have
    // a history, that one stays theirs and the old one stays with the old words.
    bool Umbenennen(const Paarschluessel &alt, const Paarschluessel &neu);

    // The answers to pairs of these two languages since `ab`, oldest first.
    QList<Lernantwort> Protokoll(const QString &sprache1, const QString &sprache2,
                                 const QDateTime &ab) const;

    // Pairs of these two languages first answered (in either direction) on `tag`.
    int ErstmalsBeantwortet(const QString &sprache1, const QString &sprache2,
                            const QDate &tag) const;

private:
    enum class Einrichtung { Offen, Unbrauchbar, Beschaedigt };
    Einrichtung einrichten();
    bool beiseiteLegen();
    void schliessen();

    QString m_pfad;
    QString m_verbindung;
    QString m_fehler;
    QString m_beiseite;
    bool m_offen = false;
};
