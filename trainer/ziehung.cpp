#include "trainer/ziehung.h"

#include "trainer/uebung.h"
#include "trainer/vokabeldokument.h"
#include "trainer/zufallsquelle.h"

#include <algorithm>
#include <cmath>

namespace {

// One of `anzahl` candidates, given by `kandidat(k)` for k in 0..anzahl-1.
template <typename Kandidat>
PaarId Zufaellig(int anzahl, PaarId vorig, Zufallsquelle &zufall, Kandidat kandidat)
{
    if (anzahl < 1)
        return {};
    PaarId id;
    do {
        const float r = zufall.Naechste();
        // Exact in double: r has 24 significant bits, the count at most 14.
        const int k = static_cast<int>(std::floor(static_cast<double>(r) * anzahl));
        id = kandidat(std::clamp(k, 0, anzahl - 1));
        // With a single pair no other exists: it is asked again.
    } while (id == vorig && anzahl > 1);
    return id;
}

} // namespace

PaarId ZufallsZiehung::Ziehen(const Uebung &uebung, Zufallsquelle &zufall) const
{
    const Vokabeldokument &d = uebung.Dokument();
    if (d.FragbareAnzahl() == d.PaarAnzahl())
        return Zufaellig(d.PaarAnzahl(), uebung.Vorig(), zufall,
                         [&d](int k) { return d.Id(k + 1); });
    QList<int> zeilen;
    zeilen.reserve(d.FragbareAnzahl());
    for (int z = 1; z <= d.PaarAnzahl(); ++z)
        if (d.Fragbar(z))
            zeilen << z;
    return Zufaellig(int(zeilen.size()), uebung.Vorig(), zufall,
                     [&](int k) { return d.Id(zeilen.at(k)); });
}

PaarId FehlerZiehung::Ziehen(const Uebung &uebung, Zufallsquelle &zufall) const
{
    const QList<int> zeilen = uebung.FehlerZeilen();
    const Vokabeldokument &d = uebung.Dokument();
    return Zufaellig(int(zeilen.size()), uebung.Vorig(), zufall,
                     [&](int k) { return d.Id(zeilen.at(k)); });
}
