#pragma once

#include "lernstand/planer.h"
#include "uebung/begriffe.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <functional>
#include <optional>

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

// One logged answer as a pair's history needs it.
struct Beantwortung
{
    qint64 paar = 0; // the pair's number in the store
    Richtung richtung = Richtung::Sprache1Gegeben;
    Bewertung bewertung = Bewertung::Gut;
    QDateTime zeit;
    Phase phase = Phase::Neu; // where the pair stood before the answer
};

// The model's weights fitted to the answers of one pair of languages.
struct Anpassung
{
    std::array<double, 21> gewichte{};
    QDateTime am;
    int antworten = 0; // the answers they were fitted to
};

// The learning state of every pair ever answered, in an SQLite database beside the user's
// data, never in a vocabulary file: a state per pair and direction, and a log of every
// answer with the state before and after it. Each answer is one transaction, so that a
// program killed at any moment loses at most the answer being written.
class QSqlError;
class QSqlQuery;

class Lernspeicher
{
public:
    // The database's place in the desktop's data folder.
    static QString StandardPfad();

    explicit Lernspeicher(const QString &pfad);
    ~Lernspeicher();
    Lernspeicher(const Lernspeicher &) = delete;
    Lernspeicher &operator=(const Lernspeicher &) = delete;

    // Why the store cannot be used as it should, as far as it matters to the learner.
    enum class Fehlerart {
        Keiner,
        KeineDatenbank,    // SQLite does not take the file for a database
        Beschaedigt,       // SQLite finds its pages damaged
        Gesperrt,          // another program holds it longer than we wait
        Voll,              // the disk is full
        Schreibgeschuetzt, // it, or its folder, may only be read
        KeinZugriff,       // it may not be opened, or a folder stands in its place
        Datentraeger,      // the disk failed to read or write
        Anderer,
    };
    // A store that lives in memory only, for as long as it is open.
    static constexpr QLatin1StringView InDenSpeicher{":memory:"};
    // How long a store held by another program is waited for, in milliseconds.
    static constexpr int Wartezeit = 5000;

    // How much of the file Oeffnen() reads to find damage: every page (Seiten), or only
    // what it reads anyway (Kopf), leaving the pages to Pruefen() when there is time.
    enum class Pruefung { Seiten, Kopf };

    // Opens the database, creating it where there is none. Only a file SQLite finds to be
    // no database, or damaged, is moved aside as "<name>.defekt-<date>" (at most one per
    // call) and a fresh one begun; any other fault leaves the file as it is. A file or
    // folder that may only be read is opened for reading: the states are there, answers
    // are not kept. False when practice must go on without a stored state. Fehler() says
    // why, also after a file was moved aside or while it is only read.
    bool Oeffnen(Pruefung pruefung = Pruefung::Seiten);
    // Reads every page of the open store for damage (SQLite's quick_check): false, with
    // Fehler(), when it finds some or cannot read them. The store stays open; the next
    // Oeffnen() with Pruefung::Seiten moves a damaged file aside.
    bool Pruefen();
    bool Offen() const { return m_offen; }
    const QString &Pfad() const { return m_pfad; }
    // Open for reading only: Eintragen and Umbenennen fail.
    bool NurLesen() const { return m_nurLesen; }
    const QString &Fehler() const { return m_fehler; }
    Fehlerart Art() const { return m_fehlerart; }
    // Where a damaged file went; empty when none was moved.
    const QString &BeiseiteGelegt() const { return m_beiseite; }
    // Called again and again while another program holds the file, so that a window can
    // go on drawing; none: the wait just blocks.
    void WartenSetzen(std::function<void()> warten) { m_warten = std::move(warten); }

    // What a fault of SQLite's means here, and the learner's words for it.
    static Fehlerart Einordnen(const QSqlError &fehler);
    static QString Ursache(Fehlerart art);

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

    // Whether any pair of other languages than these two has a history here.
    bool HatAndereSprachen(const QString &sprache1, const QString &sprache2) const;
    // Languages renamed in a file: of `woerter` (word 1, word 2), how many have a history
    // under each other pair of language names than these two, the most first.
    QList<std::pair<std::pair<QString, QString>, int>>
    AndereSprachen(const QString &sprache1, const QString &sprache2,
                   const QSet<std::pair<QString, QString>> &woerter) const;
    // Moves the histories of `woerter` from the languages `alt` to `neu`, in one
    // transaction; where the new names have a history of a pair already, that one stays.
    bool SprachenUmbenennen(const std::pair<QString, QString> &alt,
                            const std::pair<QString, QString> &neu,
                            const QList<std::pair<QString, QString>> &woerter);

    // The answers to pairs of these two languages since `ab`, oldest first.
    QList<Lernantwort> Protokoll(const QString &sprache1, const QString &sprache2,
                                 const QDateTime &ab) const;

    // Every answer to pairs of these two languages, by pair and direction, each oldest
    // first.
    QList<Beantwortung> Antworten(const QString &sprache1, const QString &sprache2) const;

    // The weights fitted to the answers of these two languages; none where the defaults
    // hold.
    std::optional<Anpassung> Gewichte(const QString &sprache1, const QString &sprache2) const;
    // Keeps them, or with none goes back to the defaults. False (with Fehler()) when it
    // could not be written.
    bool GewichteSetzen(const QString &sprache1, const QString &sprache2,
                        const std::optional<Anpassung> &anpassung);

    // Pairs of these two languages first answered (in either direction) from `ab` until
    // before `bis`: on one learning day.
    int ErstmalsBeantwortet(const QString &sprache1, const QString &sprache2, const QDateTime &ab,
                            const QDateTime &bis) const;

private:
    // SQLite's own wait for a lock, in milliseconds, between two calls of the wait.
    static constexpr int Wartehappen = 100;
    enum class Einrichtung { Offen, Unbrauchbar, Beschaedigt };
    Einrichtung einrichten(bool nurLesen, Pruefung pruefung);
    // quick_check on the open connection: Offen, Beschaedigt, or Unbrauchbar when it
    // cannot be read.
    Einrichtung seitenPruefen();
    Einrichtung fehlschlag(const QSqlError &fehler);
    // Einordnen, and a disk's fault where it has no room left is a full disk.
    Fehlerart artVon(const QSqlError &fehler) const;
    // Repeats `versuch` while it fails for a lock, until Wartezeit has passed.
    template <typename Versuch> auto mitWarten(Versuch versuch) -> decltype(versuch());
    // Runs `schritte` in one write transaction, which a step's false rolls back with the
    // fault of the query it was given.
    bool transaktion(const std::function<bool(QSqlQuery &)> &schritte);
    // A transaction on an open store that may be written, waited for while it is held.
    bool schreiben(const std::function<bool(QSqlQuery &)> &schritte);
    bool eintragen(const Paarschluessel &paar, Richtung richtung, Bewertung bewertung,
                   const Lernstand &vorher, const Lernstand &nachher);
    void fehlerSetzen(Fehlerart art, const QString &ursache = {});
    // The columns of phase and step of `tabelle` ("s." or "a."), with the answer's
    // `vorsatz` ("vorher_", "nachher_" or none).
    QString phaseSpalten(const QString &tabelle, const QString &vorsatz) const;
    bool beiseiteLegen();
    void schliessen();

    QString m_pfad;
    QString m_verbindung;
    QString m_fehler;
    Fehlerart m_fehlerart = Fehlerart::Keiner;
    QString m_beiseite;
    bool m_offen = false;
    bool m_nurLesen = false;
    int m_version = 0;
    std::function<void()> m_warten;
};
