#include "vocab/vokabeldatei.h"

#include "vocab/dateizugriff.h"
#include "vocab/eigenesformat.h"
#include "vocab/vokabelcsv.h"
#include "vocab/vokabelkvtml.h"
#include "vocab/wortliste.h"

#include <QFileInfo>

#include <new>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The first character of `text` that a file of `format` cannot hold, as the loss it
// causes. The own format in UTF-16 holds every code unit; in 8 bits or UTF-8 a NUL makes
// the file binary and half a surrogate pair has no bytes. XML allows no other control
// character but tab and line breaks, and no U+FFFE or U+FFFF.
Verlust ZeichenVerlust(QStringView text, const Formatbeschreibung &format, Kodierung kodierung)
{
    if (format.eigenes &&
        (kodierung == Kodierung::Utf16LeMitBom || kodierung == Kodierung::Utf16BeMitBom))
        return Verlust::Keiner;
    const bool xml = format.xml;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(c) || (xml && (c == 0xFFFE || c == 0xFFFF)))
            return Verlust::UngueltigesZeichen;
        if (c == 0 || (xml && c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n'))
            return Verlust::Steuerzeichen;
    }
    return Verlust::Keiner;
}

// A cell as a file of `format` gives it back: the own format as it is; the others as one
// line, a tab-separated file a tab as a blank, and a language name never empty.
QString Zurueckgegeben(const Formatbeschreibung &format, const QString &zelle, int zeile,
                       int spalte)
{
    if (format.eigenes)
        return zelle;
    QString text = Einzeilig(zelle);
    if (format.tabulatorAlsLeerzeichen && text.contains(u'\t'))
        text.replace(u'\t', u' ');
    return zeile == 0 && text.isEmpty() ? ErsatzSprachname(spalte) : text;
}

// Why row `zeile` of the table is not given back as it is.
void VerlustFinden(Speicherbericht &bericht, const VokabelTabelle &tabelle, int zeile,
                   const Formatbeschreibung &format, Kodierung kodierung)
{
    bericht.fehler = Speicherfehler::PaarNichtSpeicherbar;
    bericht.zeile = zeile;
    for (int spalte = 0; spalte < 2; ++spalte) {
        const QString zelle = tabelle.Zelle(spalte, zeile);
        bericht.spalte = spalte;
        bericht.verlust = ZeichenVerlust(zelle, format, kodierung);
        if (bericht.verlust != Verlust::Keiner)
            return;
        if (format.eigenes && (zelle.contains(u'\r') || zelle.contains(u'\n'))) {
            bericht.verlust = Verlust::Zeilenumbruch;
            return;
        }
    }
    bericht.spalte = -1;
    bericht.verlust = format.eigenes && zeile > 0 ? Verlust::SeiteFehlt : Verlust::Anderes;
}

// Reads the bytes written for `name` back and compares them with the table as the format
// keeps it: the report names the first row not given back, and why.
void ZurueckLesen(Speicherbericht &bericht, const QString &name, const VokabelTabelle &tabelle,
                  const QByteArray &bytes, Kodierung kodierung)
{
    const Formatbeschreibung &format = Formatbeschreibung::NachName(name);
    const bool fremd = !format.eigenes;
    VokabelTabelle zurueck;
    if (!NachFormatLesen(name, bytes, zurueck).ok()) {
        // Nothing to compare: the first character the format cannot hold is the cause.
        for (int zeile = 0; zeile <= tabelle.PaarAnzahl(); ++zeile) {
            for (int spalte = 0; spalte < 2; ++spalte) {
                if (ZeichenVerlust(tabelle.Zelle(spalte, zeile), format, kodierung) !=
                    Verlust::Keiner) {
                    VerlustFinden(bericht, tabelle, zeile, format, kodierung);
                    return;
                }
            }
        }
        bericht.fehler = Speicherfehler::PaarNichtSpeicherbar;
        bericht.zeile = -1;
        bericht.verlust = Verlust::Anderes;
        return;
    }
    int gelesen = 0; // the row read back that stands for the table's row
    for (int zeile = 0; zeile <= tabelle.PaarAnzahl(); ++zeile) {
        const QString a = tabelle.Zelle(0, zeile);
        const QString b = tabelle.Zelle(1, zeile);
        if (fremd && zeile > 0 && IstLeeresPaar(a, b))
            continue;
        if (gelesen > zurueck.PaarAnzahl() ||
            zurueck.Ansicht(0, gelesen) != Zurueckgegeben(format, a, zeile, 0) ||
            zurueck.Ansicht(1, gelesen) != Zurueckgegeben(format, b, zeile, 1)) {
            VerlustFinden(bericht, tabelle, zeile, format, kodierung);
            return;
        }
        ++gelesen;
    }
    // The own format reads a table without pairs back with one empty pair: that adds no word.
    for (; gelesen <= zurueck.PaarAnzahl(); ++gelesen) {
        if (zurueck.Ansicht(0, gelesen).isEmpty() && zurueck.Ansicht(1, gelesen).isEmpty())
            continue;
        bericht.fehler = Speicherfehler::PaarNichtSpeicherbar;
        bericht.zeile = -1;
        bericht.verlust = Verlust::Anderes;
        return;
    }
}

} // namespace

Vokabelformat FormatNachName(QStringView name)
{
    return Formatbeschreibung::NachName(name).format;
}

QStringList FremdformatMuster()
{
    QStringList muster;
    for (const Formatbeschreibung &f : Formatbeschreibung::Alle())
        if (!f.endung.isEmpty())
            muster << u'*' + f.endung;
    return muster;
}

QString MitVokabelEndung(const QString &name)
{
    // Blanks and dots typed after the name are no part of its extension. A name of
    // nothing else ("." or "..", a folder) stays as it is.
    qsizetype ende = name.size();
    while (ende > 0 && (name[ende - 1] == u' ' || name[ende - 1] == u'.'))
        --ende;
    const QString kern = ende > 0 && name[ende - 1] != u'/' ? name.first(ende) : name;
    const bool bekannt =
        !Formatbeschreibung::NachName(kern).eigenes || kern.endsWith(u".txt", Qt::CaseInsensitive);
    return bekannt ? kern : kern + u".txt"_s;
}

Ladebericht NachFormatLesen(const QString &name, QByteArray bytes, VokabelTabelle &tabelle,
                            const std::function<void(int)> &beiDatensatz)
{
    Ladebericht bericht;
    if (IstBinaer(bytes)) {
        bericht.fehler = Ladefehler::KeineVokabeldatei;
        return bericht;
    }
    const Formatbeschreibung &format = Formatbeschreibung::NachName(name);
    if (format.eigenes) {
        Lesefehler fehler;
        if (!UebergebeneBytesLesen(std::move(bytes), tabelle, beiDatensatz, &bericht.kodierung,
                                   &bericht.zurueckGleich, &fehler)) {
            bericht.fehler = fehler.ursache;
            bericht.zeile = fehler.zeile;
        }
        return bericht;
    }
    // The text is Unicode now; a save in the own format starts from the code page and
    // falls back to UTF-8 where the pairs need it. A failed read leaves the table as it
    // was.
    Lesefehler fehler;
    if (!format.lesen(bytes, tabelle, &fehler)) {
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
    const Formatbeschreibung &format = Formatbeschreibung::NachName(name);
    if (!format.eigenes)
        return format.kodieren(tabelle, name);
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
        tabelle.Verdichten();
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
        Kodierung geschrieben = kodierung;
        const QByteArray bytes = NachFormatKodieren(name, tabelle, kodierung, &geschrieben);
        // Bytes over the limit are refused by their size; nothing reads them.
        if (bytes.size() <= GroessteDatei) {
            ZurueckLesen(bericht, name, tabelle, bytes, geschrieben);
            if (!bericht.ok())
                return bericht;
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
