/*
 * Implements the ways of drawing a pair: at random among the askable pairs, or among the mistakes.
 * Both go through one helper that turns a random number into a candidate index and draws again
 * while it hits the previous pair. Paare lists the pairs a round over each way asks; the base way
 * lists none.
 */
#include "uebung/ziehung.h"

#include "dokument/vokabeldokument.h"
#include "uebung/zufallsquelle.h"

#include <algorithm>
#include <cmath>

namespace {

// One of `anzahl` candidates, given by `kandidat(k)` for k in 0..anzahl-1.
template <typename Kandidat>
PaarId Zufaellig(int anzahl, PaarId vorig, Zufallsquelle &zufall, Kandidat kandidat)
{
    // With no candidates the result is no pair, and the loop never runs.
    if (anzahl < 1)
        return {};
    PaarId id;
    do {
        const float r = zufall.Naechste();
        // Exact in double: r has 24 significant bits, the count at most 14.
        const int k = static_cast<int>(std::floor(static_cast<double>(r) * anzahl));
        // The clamp keeps k a valid index; with 3 candidates, r = 0.5 gives floor(1.5) = 1, the
        // second one.
        id = kandidat(std::clamp(k, 0, anzahl - 1));
        // With a single pair no other exists: it is asked again.
    } while (id == vorig && anzahl > 1);
    return id;
}

} // namespace

QList<int> Ziehkontext::FehlerZeilen() const
{
    QList<int> zeilen;
    zeilen.reserve(qsizetype(fehler.size()));
    // Only mistakes with a positive row are kept; the sort gives row order, as the set is ordered
    // by id.
    for (const PaarId id : fehler)
        if (const int zeile = dokument.Zeile(id); zeile > 0)
            zeilen << zeile;
    std::sort(zeilen.begin(), zeilen.end());
    return zeilen;
}

QList<PaarId> Ziehung::Paare(const Ziehkontext &) const
{
    return {};
}

PaarId ZufallsZiehung::Ziehen(const Ziehkontext &kontext, Zufallsquelle &zufall) const
{
    const Vokabeldokument &d = kontext.dokument;
    // When every pair is askable, the rows 1..PaarAnzahl serve as candidates directly, with no
    // list built.
    if (d.FragbareAnzahl() == d.PaarAnzahl())
        return Zufaellig(d.PaarAnzahl(), kontext.vorig, zufall,
                         [&d](int k) { return d.Id(k + 1); });
    // Otherwise the askable rows are collected; with rows 1 and 3 askable, k = 1 gives row 3.
    QList<int> zeilen;
    zeilen.reserve(d.FragbareAnzahl());
    for (int z = 1; z <= d.PaarAnzahl(); ++z)
        if (d.Fragbar(z))
            zeilen << z;
    return Zufaellig(int(zeilen.size()), kontext.vorig, zufall,
                     [&](int k) { return d.Id(zeilen.at(k)); });
}

QList<PaarId> ZufallsZiehung::Paare(const Ziehkontext &kontext) const
{
    QList<PaarId> paare;
    paare.reserve(kontext.dokument.PaarAnzahl());
    for (int z = 1; z <= kontext.dokument.PaarAnzahl(); ++z)
        paare << kontext.dokument.Id(z);
    return paare;
}

PaarId FehlerZiehung::Ziehen(const Ziehkontext &kontext, Zufallsquelle &zufall) const
{
    const QList<int> zeilen = kontext.FehlerZeilen();
    return Zufaellig(int(zeilen.size()), kontext.vorig, zufall,
                     [&](int k) { return kontext.dokument.Id(zeilen.at(k)); });
}

QList<PaarId> FehlerZiehung::Paare(const Ziehkontext &kontext) const
{
    // In the set's id order, not filtered by row.
    return QList<PaarId>(kontext.fehler.begin(), kontext.fehler.end());
}
