#pragma once

#include <QList>
#include <QString>

struct Vergleichsregeln;

// A wrong answer beside its solution, each cut into runs of characters that agree or
// differ, so that a window can mark where the answer went wrong.
struct Korrektur
{
    enum class Marke {
        Gleich, // as in the other word, or forgiven by the rules
        Fehlt,  // in the solution only: left out of the answer
        Zuviel, // in the answer only
        Falsch, // in both, but different: typed in place of the solution's
    };
    // Characters anfang .. anfang + laenge - 1 (UTF-16 units) of a word.
    struct Abschnitt
    {
        Marke marke = Marke::Gleich;
        qsizetype anfang = 0;
        qsizetype laenge = 0;
        friend bool operator==(const Abschnitt &, const Abschnitt &) = default;
    };

    // Past this many characters on both sides a diff says little a learner can use, and
    // costs time: the whole word is marked.
    static constexpr qsizetype LangesWort = 1000;

    // Compares under the rules: what they forgive (case, blanks at the ends or doubled
    // inside) is never marked, so an answer the rules accept has no marks at all.
    static Korrektur Berechnen(const QString &antwort, const QString &loesung,
                               const Vergleichsregeln &regeln);

    QString antwort;
    QString loesung;
    // Each covers its word from start to end, runs of one mark joined.
    QList<Abschnitt> antwortMarken;
    QList<Abschnitt> loesungsMarken;

    bool Fehlerfrei() const;
    // The marks in words, for a screen reader: „„a“ statt „o“ an Stelle 3“, „„e“ fehlt
    // an Stelle 5“, „„x“ zu viel an Stelle 2“ (places count from 1 in the solution, an
    // extra one's in the answer), the first few joined by commas; empty without marks.
    QString Unterschiede() const;
    friend bool operator==(const Korrektur &, const Korrektur &) = default;
};
