#include "vocab/vokabeldatei.h"

#include "vocab/dateizugriff.h"
#include "vocab/eigenesformat.h"
#include "vocab/vokabelcsv.h"
#include "vocab/vokabelkvtml.h"

#include <QFileInfo>

#include <new>
#include <utility>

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

QString MitVokabelEndung(const QString &name)
{
    const bool bekannt = FormatNachName(name) != Vokabelformat::Eigenes ||
                         name.endsWith(u".txt", Qt::CaseInsensitive);
    return bekannt ? name : name + u".txt"_s;
}

Ladebericht NachFormatLesen(const QString &name, QByteArray bytes, VokabelTabelle &tabelle,
                            const std::function<void(int)> &beiDatensatz)
{
    Ladebericht bericht;
    if (IstBinaer(bytes)) {
        bericht.fehler = Ladefehler::KeineVokabeldatei;
        return bericht;
    }
    const Vokabelformat format = FormatNachName(name);
    if (format == Vokabelformat::Eigenes) {
        if (!UebergebeneBytesLesen(std::move(bytes), tabelle, beiDatensatz, &bericht.kodierung,
                                   &bericht.zurueckGleich))
            bericht.fehler = Ladefehler::ZuVielePaare;
        return bericht;
    }
    // The text is Unicode now; a save in the own format starts from the code page and
    // falls back to UTF-8 where the pairs need it. A failed read leaves the table as it
    // was.
    Lesefehler fehler;
    const bool ok = format == Vokabelformat::Kvtml
                        ? KvtmlLesen(bytes, tabelle, &fehler)
                        : CsvLesen(bytes, tabelle, format == Vokabelformat::Tsv, &fehler);
    if (!ok) {
        bericht.fehler = fehler.ursache;
        bericht.zeile = fehler.zeile;
    } else if (beiDatensatz) {
        beiDatensatz(tabelle.PaarAnzahl() + 1);
    }
    return bericht;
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

Ladebericht DateiLaden(const QString &name, VokabelTabelle &tabelle,
                       const std::function<void(int)> &beiDatensatz)
{
    tabelle.AllesLeeren();
    tabelle.SetzePaarAnzahl(0);
    Ladebericht bericht;
    try {
        std::optional<QByteArray> bytes = DateiBytesLesen(name, &bericht.fehler);
        if (bytes)
            bericht = NachFormatLesen(name, *std::move(bytes), tabelle, beiDatensatz);
    } catch (const std::bad_alloc &) {
        bericht.fehler = Ladefehler::KeinSpeicher;
    }
    return bericht;
}

bool DateiLesen(const QString &name, VokabelTabelle &tabelle,
                const std::function<void(int)> &beiDatensatz, Kodierung *gelesen)
{
    const Ladebericht bericht = DateiLaden(name, tabelle, beiDatensatz);
    if (gelesen)
        *gelesen = bericht.kodierung;
    return bericht.ok();
}

Speicherbericht DateiSpeichern(const QString &name, const VokabelTabelle &tabelle,
                               Kodierung kodierung)
{
    Speicherbericht bericht;
    if (!IstDateiname(name)) {
        bericht.fehler = Speicherfehler::KeinDateiname;
        return bericht;
    }
    try {
        const QByteArray bytes = NachFormatKodieren(name, tabelle, kodierung);
        if (FormatNachName(name) == Vokabelformat::Eigenes) {
            if (const std::optional<int> zeile = ErsteVerloreneZeile(tabelle, bytes)) {
                bericht.fehler = Speicherfehler::PaarNichtSpeicherbar;
                bericht.zeile = *zeile;
                return bericht;
            }
        }
        DateiBytesSchreiben(name, bytes, &bericht.fehler);
    } catch (const std::bad_alloc &) {
        bericht.fehler = Speicherfehler::KeinSpeicher;
    }
    return bericht;
}

bool DateiSchreiben(const QString &name, const VokabelTabelle &tabelle, Kodierung kodierung)
{
    return DateiSpeichern(name, tabelle, kodierung).ok();
}
