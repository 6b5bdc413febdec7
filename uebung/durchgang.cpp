/*
 * Runs a round over a fixed set of pair ids. Beginnen fills an open list, Naechstes draws a pair
 * from it at random and holds it as running, and Werten records one verdict for that running pair;
 * Bericht then sums the verdicts. The open list is a vector with a hash from each id to its index,
 * so adding, removing and looking up each take constant time. While the round runs, document
 * signals keep the open list in step with removals, insertions and resets. The clock is a
 * function, so the duration can be taken from any source.
 */
#include "uebung/durchgang.h"

#include "dokument/vokabeldokument.h"
#include "uebung/zufallsquelle.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

double Durchgangsbericht::Prozent() const
{
    return ProzentRichtig(richtig, falsch);
}

QString Durchgangsbericht::DauerText(qint64 ms)
{
    // Negative durations show as 0:00. For example, 3725000 ms gives s = 3725, which is 1 hour, 2
    // minutes and 5 seconds: "1:02:05"; 65000 ms gives "1:05".
    const qint64 s = std::max<qint64>(0, ms) / 1000;
    const auto zwei = [](qint64 n) { return u"%1"_s.arg(n, 2, 10, QChar(u'0')); };
    if (s >= 3600)
        return u"%1:%2:%3"_s.arg(s / 3600).arg(zwei(s / 60 % 60), zwei(s % 60));
    return u"%1:%2"_s.arg(s / 60).arg(zwei(s % 60));
}

Durchgang::Durchgang(const Vokabeldokument &dokument, QObject *parent)
    : QObject(parent), m_dokument(dokument),
      m_uhr([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    // This runs before the rows go, so Id(z) still finds each pair. A removed pair that was drawn
    // but not yet judged no longer counts as asked.
    connect(&dokument, &Vokabeldokument::paareWerdenEntfernt, this, [this](int erste, int letzte) {
        if (!m_laeuft)
            return;
        for (int z = erste; z <= letzte; ++z) {
            const PaarId id = m_dokument.Id(z);
            offenWeg(id);
            // The pair on screen without a verdict is no longer asked.
            if (id == m_laufend && !m_ergebnisOrt.contains(id)) {
                m_laufend = {};
                --m_gefragt;
            }
        }
    });
    connect(&dokument, &Vokabeldokument::paareEingefuegt, this, [this](int erste, int letzte) {
        if (!m_laeuft)
            return;
        for (int z = erste; z <= letzte; ++z) {
            const PaarId id = m_dokument.Id(z);
            // An inserted pair joins only if new pairs are allowed or it belonged to the round at
            // its start, as with an undone removal. It never joins when it already has a verdict
            // or is the pair on screen, so no pair is asked twice.
            if ((m_neuePaareDazu || m_teilnehmer.contains(id)) && !m_ergebnisOrt.contains(id) &&
                id != m_laufend)
                offenDazu(id);
        }
    });
    // A load or "Neu" is another vocabulary.
    connect(&dokument, &Vokabeldokument::zurueckgesetzt, this, [this] { Beenden(); });
}

void Durchgang::Beginnen(const QList<PaarId> &paare, bool neuePaareDazu)
{
    // Ending first clears any earlier round, so its open pairs, verdicts and count do not carry
    // over. offenDazu skips duplicates and invalid ids in paare.
    Beenden();
    m_laeuft = true;
    m_neuePaareDazu = neuePaareDazu;
    m_offen.reserve(size_t(paare.size()));
    for (const PaarId id : paare)
        offenDazu(id);
    m_teilnehmer = QSet<PaarId>(paare.begin(), paare.end());
    m_beginn = m_uhr();
}

void Durchgang::Beenden()
{
    m_laeuft = false;
    m_offen.clear();
    m_ort.clear();
    m_teilnehmer.clear();
    m_laufend = {};
    m_gefragt = 0;
    m_ergebnisse.clear();
    m_ergebnisOrt.clear();
}

void Durchgang::offenDazu(PaarId id)
{
    if (!id.Gueltig() || m_ort.contains(id))
        return;
    // The index recorded is the one push_back is about to fill, which keeps m_ort and m_offen in
    // step.
    m_ort.insert(id, m_offen.size());
    m_offen.push_back(id);
}

void Durchgang::offenWeg(PaarId id)
{
    const auto it = m_ort.find(id);
    if (it == m_ort.end())
        return;
    // The last one takes its place: the order is random anyway.
    const size_t ort = it.value();
    m_ort.erase(it);
    // Swap and pop. With [A, B, C], removing A moves C to index 0, records 0 for C and pops,
    // giving [C, B]. Removing the last entry only pops.
    if (ort + 1 != m_offen.size()) {
        m_offen[ort] = m_offen.back();
        m_ort[m_offen[ort]] = ort;
    }
    m_offen.pop_back();
}

int Durchgang::Gesamt() const
{
    // When every pair can be asked, no open pair needs checking. Otherwise half-filled open pairs
    // are left out of the total.
    if (m_dokument.FragbareAnzahl() == m_dokument.PaarAnzahl())
        return m_gefragt + int(m_offen.size());
    const auto fragbar = [this](PaarId id) { return m_dokument.Fragbar(m_dokument.Zeile(id)); };
    return m_gefragt + int(std::count_if(m_offen.begin(), m_offen.end(), fragbar));
}

PaarId Durchgang::Naechstes(Zufallsquelle &zufall)
{
    if (!m_laeuft)
        return {};
    // A running pair without a verdict that Zeile still places above 0 goes back to the open list
    // and stops counting as asked.
    if (m_laufend.Gueltig() && !m_ergebnisOrt.contains(m_laufend) &&
        m_dokument.Zeile(m_laufend) > 0) {
        --m_gefragt;
        offenDazu(m_laufend);
    }
    m_laufend = {};
    const auto zahl = [&zufall](size_t anzahl) {
        // Scales the source's value to an index: 0.6 with 5 open gives 3. The min keeps a value of
        // 1.0, or a rounding error, from landing past the end.
        const auto k = static_cast<size_t>(
            std::floor(static_cast<double>(zufall.Naechste()) * double(anzahl)));
        return std::min(k, anzahl - 1);
    };
    const auto fragbar = [this](PaarId id) { return m_dokument.Fragbar(m_dokument.Zeile(id)); };
    if (m_offen.empty())
        return {};
    // The first draw is over all open pairs. The askable subset is built only if that draw hits a
    // pair that cannot be asked, so the common case makes no copy.
    PaarId id = m_offen[zahl(m_offen.size())];
    if (!fragbar(id)) {
        // Half pairs wait: they join once both sides are filled.
        std::vector<PaarId> kandidaten;
        std::copy_if(m_offen.begin(), m_offen.end(), std::back_inserter(kandidaten), fragbar);
        if (kandidaten.empty())
            return {};
        id = kandidaten[zahl(kandidaten.size())];
    }
    offenWeg(id);
    m_laufend = id;
    ++m_gefragt;
    return id;
}

void Durchgang::Werten(PaarId id, bool richtig, const QString &gegeben, const QString &loesung)
{
    if (!m_laeuft || !id.Gueltig() || id != m_laufend)
        return;
    const auto it = m_ergebnisOrt.find(id);
    if (it == m_ergebnisOrt.end()) {
        m_ergebnisOrt.insert(id, m_ergebnisse.size());
        m_ergebnisse.append({id, richtig, {gegeben, loesung}});
        return;
    }
    // A repeated verdict on the same pair keeps the pair wrong once it has been wrong, and stores
    // the latest words.
    Ergebnis &e = m_ergebnisse[it.value()];
    e.richtig = e.richtig && richtig;
    e.paar = {gegeben, loesung};
}

Durchgangsbericht Durchgang::Bericht() const
{
    Durchgangsbericht b;
    for (const Ergebnis &e : m_ergebnisse) {
        ++(e.richtig ? b.richtig : b.falsch);
        if (!e.richtig)
            b.falschePaare << e.paar;
    }
    // Outside a round there is no start time, so the duration is 0.
    b.dauerMs = m_laeuft ? m_uhr() - m_beginn : 0;
    return b;
}

// The context is ignored because the round keeps its own open list.
PaarId DurchgangsZiehung::Ziehen(const Ziehkontext &, Zufallsquelle &zufall) const
{
    return m_durchgang->Naechstes(zufall);
}
