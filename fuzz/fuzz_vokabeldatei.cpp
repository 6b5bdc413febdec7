// Any bytes through the file reader: the count stays in range, a second read gives the
// same table, bytes that are no text never read, and what a successful read gives survives writing
// and reading back. The same bytes also build a file of the writer's shape in one of the encodings
// (the first byte picks it), which must load and save back byte for byte.
#include "fuzz/pruefung.h"
#include "tests/vocab/erzeugtedatei.h"
#include "vocab/eigenesformat.h"
#include "vocab/vokabeldatei.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t groesse)
{
    static auto *erste = new VokabelTabelle;
    static auto *zweite = new VokabelTabelle;
    static auto *zurueck = new VokabelTabelle;

    const QByteArrayView bytes(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    Kodierung k1{}, k2{};
    bool zurueckGleich = false;
    int letzterRueckruf = 0;
    bool rueckrufeInFolge = true;
    const bool ok1 = BytesLesen(
        bytes, *erste,
        [&](int n) {
            rueckrufeInFolge = rueckrufeInFolge && n == letzterRueckruf + 1;
            letzterRueckruf = n;
        },
        &k1, &zurueckGleich);
    const bool ok2 = BytesLesen(bytes, *zweite, {}, &k2);

    const int anzahl = erste->PaarAnzahl();
    pruefen(anzahl >= 0 && anzahl <= VokabelTabelle::MaxPaare, "count in 0..10000");
    pruefen(rueckrufeInFolge, "records are reported one by one");
    pruefen(letzterRueckruf <= VokabelTabelle::LetzteZeile + 1, "at most 10001 records");
    pruefen(ok1 == ok2 && k1 == k2 && *erste == *zweite, "the same result twice");
    pruefen(!ok1 || !IstBinaer(bytes), "bytes that are no text never read");
    if (ok1) {
        // What the load reports of saving back is what saving back does.
        Kodierung geschrieben{};
        const QByteArray neu = Kodieren(*erste, k1, &geschrieben);
        const bool gleich =
            neu == bytes || Dekodieren(neu, geschrieben) == Dekodieren(bytes, k1) + u"\r\n";
        pruefen(zurueckGleich == gleich, "saving back is reported as it is");
    }

    // The file round-trips when its last counted row is a whole pair (with no such
    // row the count is the record count, which writing adds to).
    const bool letzteZeileVoll =
        !erste->Zelle(0, anzahl).isEmpty() && !erste->Zelle(1, anzahl).isEmpty();
    if (ok1 && letzteZeileVoll) {
        Kodierung geschrieben{};
        const QByteArray neu = Kodieren(*erste, k1, &geschrieben);
        pruefen(BytesLesen(neu, *zurueck), "the written file reads");
        pruefen(zurueck->PaarAnzahl() == anzahl, "the same count back");
        for (int zeile = 0; zeile <= anzahl; ++zeile)
            pruefen(zurueck->Zelle(0, zeile) == erste->Zelle(0, zeile) &&
                        zurueck->Zelle(1, zeile) == erste->Zelle(1, zeile),
                    "the same rows back");
    }

    if (groesse > 0) {
        const ErzeugteDatei datei =
            DateiErzeugen(bytes.sliced(1), Erzeugt(daten[0] % ErzeugtArten));
        const char *verletzt = VersprechenVerletzt(datei, *zurueck);
        if (verletzt)
            std::fprintf(stderr, "file: %s\n", datei.bytes.toHex(' ').constData());
        pruefen(!verletzt, verletzt ? verletzt : "");
    }
    return 0;
}
