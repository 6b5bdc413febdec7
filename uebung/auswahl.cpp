#include "uebung/auswahl.h"

#include "dokument/vokabeldokument.h"
#include "uebung/uebung.h"
#include "uebung/zufallsquelle.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// The word as the rules and the eye see it: two words with one key are the same answer.
// Blanks at the ends or doubled do not show on a button, so they never tell two apart.
QString Schluessel(const QString &wort, const Vergleichsregeln &regeln)
{
    const QString s = wort.simplified();
    return regeln.schreibung ? s : s.toCaseFolded();
}

// 0 .. anzahl-1 from one number of the source.
int Zahl(Zufallsquelle &zufall, int anzahl)
{
    const int k = static_cast<int>(std::floor(static_cast<double>(zufall.Naechste()) * anzahl));
    return std::clamp(k, 0, anzahl - 1);
}

} // namespace

Auswahl Auswahl::Bilden(const Vokabeldokument &dokument, PaarId id, int spalte,
                        const Vergleichsregeln &regeln, Zufallsquelle &zufall)
{
    Auswahl a;
    if (dokument.Zeile(id) < 1)
        return a;
    const QString loesung = dokument.Wort(id, spalte);
    QSet<QString> gesehen{Schluessel(loesung, regeln)};
    QStringList andere;
    for (int z = 1; z <= dokument.PaarAnzahl(); ++z) {
        if (!dokument.Fragbar(z))
            continue;
        const QString wort = dokument.Tabelle().Zelle(spalte, z);
        const QString schluessel = Schluessel(wort, regeln);
        if (!gesehen.contains(schluessel)) {
            gesehen.insert(schluessel);
            andere << wort;
        }
    }
    // The first ones of a random order of the others, then the solution at a random place.
    const int zahl = int(std::min<qsizetype>(andere.size(), Hoechstens - 1));
    for (int i = 0; i < zahl; ++i)
        andere.swapItemsAt(i, i + Zahl(zufall, int(andere.size()) - i));
    a.woerter = andere.mid(0, zahl);
    a.richtig = Zahl(zufall, zahl + 1);
    a.woerter.insert(a.richtig, loesung);
    return a;
}
