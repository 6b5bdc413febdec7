// Any bytes through the CSV/TSV reader: a failed read leaves the table alone, a
// successful one gives one-line cells, named languages and at most 10000 pairs, and
// what it gives survives writing and reading back in both separators.
#include "fuzz/pruefung.h"
#include "vocab/vokabelcsv.h"

#include <cstdint>

namespace {

void gleich(const VokabelTabelle &a, const VokabelTabelle &b, bool tabsAlsBlank, const char *was)
{
    pruefen(a.PaarAnzahl() == b.PaarAnzahl(), was);
    for (int zeile = 0; zeile <= a.PaarAnzahl(); ++zeile)
        for (int spalte = 0; spalte < VokabelTabelle::Spalten; ++spalte) {
            QString erwartet = a.Zelle(spalte, zeile);
            if (tabsAlsBlank)
                erwartet.replace(QLatin1Char('\t'), QLatin1Char(' '));
            pruefen(b.Zelle(spalte, zeile) == erwartet, was);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t groesse)
{
    static auto *gelesen = new VokabelTabelle;
    static auto *zweite = new VokabelTabelle;
    static auto *zurueck = new VokabelTabelle;

    const QByteArrayView bytes(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    for (const bool tabulator : {false, true}) {
        *gelesen = wache();
        const bool ok = CsvLesen(bytes, *gelesen, tabulator);
        if (!ok) {
            pruefen(*gelesen == wache(), "a failed read changes nothing");
            continue;
        }
        *zweite = wache();
        pruefen(CsvLesen(bytes, *zweite, tabulator) && *zweite == *gelesen,
                "the same result twice");

        importPruefen(*gelesen);

        pruefen(CsvLesen(CsvKodieren(*gelesen), *zurueck), "the written CSV reads");
        gleich(*gelesen, *zurueck, false, "CSV round trip");
        pruefen(CsvLesen(TsvKodieren(*gelesen), *zurueck, true), "the written TSV reads");
        gleich(*gelesen, *zurueck, true, "TSV round trip");
    }
    return 0;
}
