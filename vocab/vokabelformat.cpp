#include "vocab/vokabelformat.h"

#include "vocab/vokabelcsv.h"
#include "vocab/vokabelkvtml.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

Vokabelformat FormatNachName(QStringView name)
{
    if (name.endsWith(u".csv", Qt::CaseInsensitive))
        return Vokabelformat::Csv;
    if (name.endsWith(u".tsv", Qt::CaseInsensitive))
        return Vokabelformat::Tsv;
    if (name.endsWith(u".kvtml", Qt::CaseInsensitive))
        return Vokabelformat::Kvtml;
    return Vokabelformat::Eigenes;
}

QStringList FremdformatMuster()
{
    return {u"*.csv"_s, u"*.tsv"_s, u"*.kvtml"_s};
}

QString ErsatzSprachname(int spalte)
{
    return u"Sprache %1"_s.arg(spalte + 1);
}

bool NachFormatLesen(const QString &name, QByteArrayView bytes, VokabelTabelle &tabelle,
                     const std::function<void(int)> &beiDatensatz, Kodierung *gelesen)
{
    const Vokabelformat format = FormatNachName(name);
    if (format == Vokabelformat::Eigenes)
        return BytesLesen(bytes, tabelle, beiDatensatz, gelesen);
    // The text is Unicode now; a save in the own format starts from the code page
    // and falls back to UTF-8 where the pairs need it.
    if (gelesen)
        *gelesen = Kodierung::Windows1252;
    const bool ok = format == Vokabelformat::Kvtml
                        ? KvtmlLesen(bytes, tabelle)
                        : CsvLesen(bytes, tabelle, format == Vokabelformat::Tsv);
    if (ok && beiDatensatz)
        beiDatensatz(tabelle.PaarAnzahl() + 1);
    return ok;
}

QByteArray NachFormatKodieren(const QString &name, const VokabelTabelle &tabelle,
                              Kodierung kodierung, Kodierung *geschrieben)
{
    switch (FormatNachName(name)) {
    case Vokabelformat::Csv:
        return CsvKodieren(tabelle);
    case Vokabelformat::Tsv:
        return TsvKodieren(tabelle);
    case Vokabelformat::Kvtml:
        return KvtmlKodieren(tabelle, QFileInfo(name).completeBaseName());
    case Vokabelformat::Eigenes:
        break;
    }
    return Kodieren(tabelle, kodierung, geschrieben);
}

bool IstLeeresPaar(QStringView a, QStringView b)
{
    return a.trimmed().isEmpty() && b.trimmed().isEmpty();
}

void TabelleFuellen(VokabelTabelle &tabelle, Wortliste &&liste)
{
    tabelle.AllesLeeren();
    for (int k = 0; k < 2; ++k)
        tabelle.SetzeZelle(
            k, 0, liste.namen[k].isEmpty() ? ErsatzSprachname(k) : std::move(liste.namen[k]));
    int zeile = 0;
    for (auto &paar : liste.paare) {
        ++zeile;
        tabelle.SetzeZelle(0, zeile, std::move(paar[0]));
        tabelle.SetzeZelle(1, zeile, std::move(paar[1]));
    }
    tabelle.SetzePaarAnzahl(zeile);
}
