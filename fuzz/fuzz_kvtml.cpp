// Any bytes through the KVTML reader: a failed read leaves the table alone, a
// successful one gives one-line cells, named languages and at most 10000 pairs, and
// what it gives survives writing and reading back.
#include "fuzz/pruefung.h"
#include "vocab/vokabelkvtml.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t groesse)
{
    static auto *gelesen = new VokabelTabelle;
    static auto *zweite = new VokabelTabelle;
    static auto *zurueck = new VokabelTabelle;

    const QByteArrayView bytes(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    *gelesen = wache();
    if (!KvtmlLesen(bytes, *gelesen)) {
        pruefen(*gelesen == wache(), "a failed read changes nothing");
        return 0;
    }
    *zweite = wache();
    pruefen(KvtmlLesen(bytes, *zweite) && *zweite == *gelesen, "the same result twice");

    importPruefen(*gelesen);

    pruefen(KvtmlLesen(KvtmlKodieren(*gelesen, QStringLiteral("Lektion")), *zurueck),
            "the written file reads");
    pruefen(*zurueck == *gelesen, "the same names and pairs back");
    return 0;
}
