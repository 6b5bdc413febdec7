#include "vocab/eigenesformat.h"

#include "vocab/wortliste.h"

#include <QString>

#include <algorithm>

bool TextLesen(QStringView text, VokabelTabelle &tabelle,
               const std::function<void(int)> &beiDatensatz, Lesefehler *fehler)
{
    int spalte = 0;
    int datensatz = 0; // completed records, and so the row being filled
    const auto abbrechen = [&](Lesefehler grund) {
        tabelle.SetzePaarAnzahl(datensatz);
        if (fehler)
            *fehler = grund;
        return false;
    };
    const Lesefehler zuViele{Ladefehler::ZuVielePaare, 0};
    // Two cells a record, each ended by a CR.
    tabelle.Reservieren(
        int(std::min<qsizetype>(text.count(u'\r') / 2, VokabelTabelle::LetzteZeile)));

    // Everything between two CRs goes to the same cell, LFs left out.
    qsizetype pos = 0;
    for (;;) {
        const qsizetype cr = text.indexOf(u'\r', pos);
        QStringView lauf = text.sliced(pos, (cr < 0 ? text.size() : cr) - pos);
        // The LF of a CR LF line end starts the run: the common case copies no LF.
        while (lauf.startsWith(u'\n'))
            lauf = lauf.sliced(1);
        QString ohneLf;
        if (lauf.contains(u'\n'))
            ohneLf = lauf.toString().remove(u'\n');
        const QStringView zelle = ohneLf.isNull() ? lauf : QStringView(ohneLf);
        if (zelle.size() > GroessteZelle)
            return abbrechen({Ladefehler::WortZuLang, ZeileBei(text, lauf.data() - text.data())});
        if (!zelle.isEmpty()) {
            if (datensatz > VokabelTabelle::LetzteZeile)
                return abbrechen(zuViele);
            tabelle.SetzeZelle(spalte, datensatz, zelle);
        }
        if (cr < 0)
            break;
        if (spalte == 1) {
            // The names and 10000 pairs make 10001 records; one more cannot be stored.
            if (datensatz > VokabelTabelle::LetzteZeile)
                return abbrechen(zuViele);
            ++datensatz;
            if (beiDatensatz)
                beiDatensatz(datensatz);
            spalte = 0;
        } else {
            spalte = 1;
        }
        pos = cr + 1;
    }

    // The count is the last row, up to the record counter, whose two cells hold text;
    // with no such row it is the record count.
    const int bis = std::min(datensatz, int(VokabelTabelle::LetzteZeile));
    int anzahl = bis;
    for (int zeile = bis; zeile >= 0; --zeile) {
        if (!tabelle.Ansicht(0, zeile).isEmpty() && !tabelle.Ansicht(1, zeile).isEmpty()) {
            anzahl = zeile;
            break;
        }
    }
    tabelle.SetzePaarAnzahl(anzahl);
    return true;
}

namespace {

// The length of Text(tabelle).
qsizetype TextLaenge(const VokabelTabelle &tabelle)
{
    qsizetype laenge = 0;
    for (int zeile = 0; zeile <= tabelle.PaarAnzahl(); ++zeile)
        laenge += tabelle.Ansicht(0, zeile).size() + tabelle.Ansicht(1, zeile).size() + 4;
    return laenge;
}

// Rows 0..PaarAnzahl, each cell followed by CR LF.
QString Text(const VokabelTabelle &tabelle)
{
    QString text;
    text.reserve(TextLaenge(tabelle));
    for (int zeile = 0; zeile <= tabelle.PaarAnzahl(); ++zeile) {
        text += tabelle.Ansicht(0, zeile);
        text += u"\r\n";
        text += tabelle.Ansicht(1, zeile);
        text += u"\r\n";
    }
    return text;
}

// Whether Text(tabelle) is `text`, or `text` and the CR LF its last word lacked,
// compared piece by piece in place instead of building the table's text.
bool GibtTextZurueck(const VokabelTabelle &tabelle, QStringView text)
{
    // The table's text always ends with CR LF: two more characters are that line end.
    const qsizetype laenge = TextLaenge(tabelle);
    if (laenge != text.size() && laenge != text.size() + 2)
        return false;
    qsizetype pos = 0;
    // Each piece must go on with the text where the last one stopped, up to its end.
    const auto folgt = [&](QStringView stueck) {
        const qsizetype n = std::min(stueck.size(), text.size() - pos);
        const bool gleich = text.sliced(pos, n) == stueck.first(n);
        pos += n;
        return gleich;
    };
    for (int zeile = 0; zeile <= tabelle.PaarAnzahl(); ++zeile) {
        if (!folgt(tabelle.Ansicht(0, zeile)) || !folgt(u"\r\n") ||
            !folgt(tabelle.Ansicht(1, zeile)) || !folgt(u"\r\n"))
            return false;
    }
    return true;
}

} // namespace

bool BytesLesen(QByteArrayView bytes, VokabelTabelle &tabelle,
                const std::function<void(int)> &beiDatensatz, Kodierung *gelesen,
                bool *zurueckGleich, Lesefehler *fehler)
{
    // The caller keeps the bytes: the array only refers to them.
    return UebergebeneBytesLesen(QByteArray::fromRawData(bytes.data(), bytes.size()), tabelle,
                                 beiDatensatz, gelesen, zurueckGleich, fehler);
}

bool UebergebeneBytesLesen(QByteArray &&bytes, VokabelTabelle &tabelle,
                           const std::function<void(int)> &beiDatensatz, Kodierung *gelesen,
                           bool *zurueckGleich, Lesefehler *fehler)
{
    const Kodierung kodierung = KodierungErkennen(bytes);
    if (gelesen)
        *gelesen = kodierung;
    tabelle.AllesLeeren();
    tabelle.SetzePaarAnzahl(0);
    if (IstBinaer(bytes)) {
        if (zurueckGleich)
            *zurueckGleich = false;
        return false;
    }
    const QString text = Dekodieren(bytes, kodierung);
    bytes = QByteArray();
    const bool ok = TextLesen(text, tabelle, beiDatensatz, fehler);
    // The encoding read encodes every character read and reads back as itself, so
    // equal text means equal bytes.
    if (zurueckGleich)
        *zurueckGleich = ok && GibtTextZurueck(tabelle, text);
    return ok;
}

QByteArray Kodieren(const VokabelTabelle &tabelle, Kodierung kodierung, Kodierung *geschrieben)
{
    const QString text = Text(tabelle);

    // Whatever is written must read back as the same text. A character the code page
    // lacks would need a substitute byte, and 8-bit text that happens to be valid UTF-8
    // or to begin with a mark would be read in another encoding: both get UTF-8 with its
    // mark instead. So does UTF-8 whose first character would read as a mark and vanish.
    if (kodierung == Kodierung::Windows1252) {
        std::optional<QByteArray> bytes = Windows1252Kodieren(text);
        if (bytes && KodierungErkennen(*bytes) == Kodierung::Windows1252) {
            if (geschrieben)
                *geschrieben = kodierung;
            return *std::move(bytes);
        }
        kodierung = Kodierung::Utf8MitBom;
    } else if (kodierung == Kodierung::Utf8 && text.startsWith(QChar(0xFEFF))) {
        kodierung = Kodierung::Utf8MitBom;
    }
    if (geschrieben)
        *geschrieben = kodierung;
    return UnicodeKodieren(text, kodierung);
}
