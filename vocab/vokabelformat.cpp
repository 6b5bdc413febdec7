#include "vocab/vokabelformat.h"

#include "vocab/vokabelcsv.h"
#include "vocab/vokabelkvtml.h"

#include <QFileInfo>

#include <array>

using namespace Qt::StringLiterals;

namespace {

bool CsvLesenMitKomma(QByteArrayView bytes, VokabelTabelle &tabelle, Lesefehler *fehler)
{
    return CsvLesen(bytes, tabelle, false, fehler);
}

bool TsvLesen(QByteArrayView bytes, VokabelTabelle &tabelle, Lesefehler *fehler)
{
    return CsvLesen(bytes, tabelle, true, fehler);
}

QByteArray CsvSchreiben(const VokabelTabelle &tabelle, const QString &)
{
    return CsvKodieren(tabelle);
}

QByteArray TsvSchreiben(const VokabelTabelle &tabelle, const QString &)
{
    return TsvKodieren(tabelle);
}

// A KVTML file names its lesson after the file.
QByteArray KvtmlSchreiben(const VokabelTabelle &tabelle, const QString &name)
{
    return KvtmlKodieren(tabelle, QFileInfo(name).completeBaseName());
}

// The own format takes at most three bytes for a code unit and four around a pair.
qint64 EigeneGrenze(qint64 einheiten, qint64 paare)
{
    return 3 * (einheiten + 4 * paare) + 3;
}

// The others at most six for an escaped code unit, and a few hundred of markup per pair.
qint64 FremdeGrenze(qint64 einheiten, qint64 paare)
{
    return 6 * einheiten + 256 * paare + 4096;
}

const std::array<Formatbeschreibung, 4> &Tabelle()
{
    // Other programs' files may hold more columns, and a KVTML file lessons and grades,
    // that are not read.
    static const QString nurPaare =
        u"Quelvarn speichert nur die Wortpaare; weitere Spalten gehen verloren."_s;
    static const QString nurPaareKvtml = u"Quelvarn speichert nur die Wortpaare; Lektionen, "
                                         u"Noten und weitere Sprachen gehen verloren."_s;
    static const std::array<Formatbeschreibung, 4> formate{{
        {.format = Vokabelformat::Eigenes,
         .endung = {},
         .dateiart = u"Vokabeldatei"_s,
         .eigenes = true,
         .hoechstens = EigeneGrenze},
        {.format = Vokabelformat::Csv,
         .endung = u".csv"_s,
         .dateiart = u"CSV-Datei"_s,
         .lesen = CsvLesenMitKomma,
         .kodieren = CsvSchreiben,
         .hoechstens = FremdeGrenze,
         .verlustBeimErsetzen = nurPaare},
        {.format = Vokabelformat::Tsv,
         .endung = u".tsv"_s,
         .dateiart = u"TSV-Datei"_s,
         .tabulatorAlsLeerzeichen = true,
         .lesen = TsvLesen,
         .kodieren = TsvSchreiben,
         .hoechstens = FremdeGrenze,
         .verlustBeimErsetzen = nurPaare},
        {.format = Vokabelformat::Kvtml,
         .endung = u".kvtml"_s,
         .dateiart = u"KVTML-Datei"_s,
         .xml = true,
         .lesen = KvtmlLesen,
         .kodieren = KvtmlSchreiben,
         .hoechstens = FremdeGrenze,
         .verlustBeimErsetzen = nurPaareKvtml},
    }};
    return formate;
}

} // namespace

std::span<const Formatbeschreibung> Formatbeschreibung::Alle()
{
    return Tabelle();
}

const Formatbeschreibung &Formatbeschreibung::Von(Vokabelformat format)
{
    for (const Formatbeschreibung &f : Tabelle())
        if (f.format == format)
            return f;
    return Tabelle().front();
}

const Formatbeschreibung &Formatbeschreibung::NachName(QStringView name)
{
    for (const Formatbeschreibung &f : Tabelle())
        if (!f.endung.isEmpty() && name.endsWith(f.endung, Qt::CaseInsensitive))
            return f;
    return Tabelle().front();
}
