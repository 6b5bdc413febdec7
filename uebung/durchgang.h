#pragma once

#include "dokument/paarid.h"
#include "uebung/begriffe.h"
#include "uebung/ziehung.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

class Vokabeldokument;
class Zufallsquelle;

// What a round gave: the pairs it scored, and which of them were answered wrong, with
// the words as they were asked.
struct Durchgangsbericht
{
    struct Paar
    {
        QString gegeben;
        QString loesung;
        friend bool operator==(const Paar &, const Paar &) = default;
    };
    int richtig = 0;
    int falsch = 0;
    qint64 dauerMs = 0;
    QList<Paar> falschePaare;

    // The share of pairs right in percent, cut to two decimals as the score's is.
    double Prozent() const;
    // "1:05" (minutes and seconds), "1:02:05" past an hour.
    static QString DauerText(qint64 ms);
};

// A round: every pair of what is practised asked once, in random order, then summed up.
// It follows the vocabulary while it runs: a pair removed is not asked, a pair added
// joins (when the round is over the whole vocabulary), and an edited pair is asked as it
// is then, since pairs are kept by id and read when they are drawn.
class Durchgang : public QObject
{
    Q_OBJECT

public:
    explicit Durchgang(const Vokabeldokument &dokument, QObject *parent = nullptr);

    // Begins a round over `paare`; `neuePaareDazu` lets pairs added meanwhile join.
    void Beginnen(const QList<PaarId> &paare, bool neuePaareDazu);
    void Beenden();
    bool Laeuft() const { return m_laeuft; }

    // The next pair, drawn at random from those not asked yet that can be asked; none
    // when there is none left. A pair drawn and left without a verdict (its question
    // withdrawn) goes back among them.
    PaarId Naechstes(Zufallsquelle &zufall);
    // The pairs drawn so far, and those plus the ones left: „Frage 7 von 30“.
    int Gefragt() const { return m_gefragt; }
    int Gesamt() const;

    // A verdict on a pair of the round; a pair answered wrong once stays wrong in it.
    void Werten(PaarId id, bool richtig, const QString &gegeben, const QString &loesung);
    Durchgangsbericht Bericht() const;

    // The clock in milliseconds; tests set their own.
    void UhrSetzen(std::function<qint64()> uhr) { m_uhr = std::move(uhr); }

private:
    void offenDazu(PaarId id);
    void offenWeg(PaarId id);

    struct Ergebnis
    {
        PaarId id;
        bool richtig;
        Durchgangsbericht::Paar paar;
    };

    const Vokabeldokument &m_dokument;
    bool m_laeuft = false;
    bool m_neuePaareDazu = false;
    // The pairs not asked yet, and where each stands in that list.
    std::vector<PaarId> m_offen;
    QHash<PaarId, size_t> m_ort;
    // The pairs the round began with, which come back with an undone removal.
    QSet<PaarId> m_teilnehmer;
    PaarId m_laufend;
    int m_gefragt = 0;
    QList<Ergebnis> m_ergebnisse;
    QHash<PaarId, qsizetype> m_ergebnisOrt;
    std::function<qint64()> m_uhr;
    qint64 m_beginn = 0;
};

// Draws the pairs of a round.
class DurchgangsZiehung final : public Ziehung
{
public:
    explicit DurchgangsZiehung(Durchgang &durchgang) : m_durchgang(&durchgang) {}
    PaarId Ziehen(const Ziehkontext &kontext, Zufallsquelle &zufall) const override;

private:
    Durchgang *m_durchgang;
};
