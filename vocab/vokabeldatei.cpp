#include "vocab/vokabeldatei.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

constexpr char Bom[] = "\xEF\xBB\xBF";
constexpr QByteArrayView BomBytes(Bom, 3);
constexpr char Codepage[] = "windows-1252";

} // namespace

bool IstDateiname(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'*') && !name.contains(u'?') &&
           !QFileInfo(name).isDir();
}

Kodierung KodierungErkennen(QByteArrayView bytes)
{
    if (bytes.startsWith(BomBytes))
        return Kodierung::Utf8MitBom;
    const bool achtBit = std::any_of(bytes.begin(), bytes.end(),
                                     [](char c) { return static_cast<unsigned char>(c) > 127; });
    if (achtBit && bytes.isValidUtf8())
        return Kodierung::Utf8;
    return Kodierung::Windows1252;
}

QString Dekodieren(QByteArrayView bytes, Kodierung kodierung)
{
    switch (kodierung) {
    case Kodierung::Utf8MitBom:
        return QString::fromUtf8(bytes.startsWith(BomBytes) ? bytes.sliced(BomBytes.size())
                                                            : bytes);
    case Kodierung::Utf8:
        return QString::fromUtf8(bytes);
    case Kodierung::Windows1252:
        break;
    }
    QStringDecoder decoder(Codepage);
    return decoder.decode(bytes);
}

QByteArray Kodieren(const VokabelTabelle &tabelle, Kodierung kodierung, Kodierung *geschrieben)
{
    static constexpr QStringView Zeilenende = u"\r\n";
    const int letzte = tabelle.PaarAnzahl();
    qsizetype laenge = 0;
    for (int zeile = 0; zeile <= letzte; ++zeile)
        laenge += tabelle.Zelle(0, zeile).size() + tabelle.Zelle(1, zeile).size() + 4;
    QString text;
    text.reserve(laenge);
    for (int zeile = 0; zeile <= letzte; ++zeile) {
        text += tabelle.Zelle(0, zeile);
        text += Zeilenende;
        text += tabelle.Zelle(1, zeile);
        text += Zeilenende;
    }

    if (kodierung == Kodierung::Windows1252) {
        QStringEncoder encoder(Codepage);
        QByteArray bytes = encoder.encode(text);
        if (!encoder.hasError()) {
            if (geschrieben)
                *geschrieben = kodierung;
            return bytes;
        }
        // A character the code page lacks would become a substitute byte: keep it.
        kodierung = Kodierung::Utf8MitBom;
    }
    if (geschrieben)
        *geschrieben = kodierung;
    QByteArray bytes = text.toUtf8();
    if (kodierung == Kodierung::Utf8MitBom)
        bytes.prepend(BomBytes);
    return bytes;
}

bool TextLesen(QStringView text, VokabelTabelle &tabelle,
               const std::function<void(int)> &beiDatensatz)
{
    int spalte = 0;
    int datensatz = 0; // completed records, and so the row being filled
    const auto abbrechen = [&] {
        tabelle.SetzePaarAnzahl(datensatz);
        return false;
    };

    // Between two CRs every character goes to the same cell, so each run is stored at
    // once; LFs inside it are dropped.
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos <= n) {
        const qsizetype cr = text.indexOf(u'\r', pos);
        const qsizetype ende = cr < 0 ? n : cr;
        const QStringView lauf = text.sliced(pos, ende - pos);
        if (!lauf.isEmpty()) {
            QString zelle = lauf.toString();
            zelle.remove(u'\n');
            if (!zelle.isEmpty()) {
                if (datensatz > VokabelTabelle::LetzteZeile)
                    return abbrechen();
                tabelle.SetzeZelle(spalte, datensatz, zelle);
            }
        }
        if (cr < 0)
            break;
        if (spalte == 1) {
            // The names and 10000 pairs make 10001 records; one more cannot be stored.
            if (datensatz > VokabelTabelle::LetzteZeile)
                return abbrechen();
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
        if (!tabelle.Zelle(0, zeile).isEmpty() && !tabelle.Zelle(1, zeile).isEmpty()) {
            anzahl = zeile;
            break;
        }
    }
    tabelle.SetzePaarAnzahl(anzahl);
    return true;
}

bool BytesLesen(QByteArrayView bytes, VokabelTabelle &tabelle,
                const std::function<void(int)> &beiDatensatz, Kodierung *gelesen)
{
    const Kodierung kodierung = KodierungErkennen(bytes);
    if (gelesen)
        *gelesen = kodierung;
    tabelle.AllesLeeren();
    tabelle.SetzePaarAnzahl(0);
    return TextLesen(Dekodieren(bytes, kodierung), tabelle, beiDatensatz);
}

bool DateiLesen(const QString &name, VokabelTabelle &tabelle,
                const std::function<void(int)> &beiDatensatz, Kodierung *gelesen)
{
    tabelle.AllesLeeren();
    tabelle.SetzePaarAnzahl(0);
    if (!IstDateiname(name))
        return false;
    QFile datei(name);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = datei.readAll();
    if (datei.error() != QFileDevice::NoError)
        return false;
    datei.close();
    return BytesLesen(bytes, tabelle, beiDatensatz, gelesen);
}

bool DateiSchreiben(const QString &name, const VokabelTabelle &tabelle, Kodierung kodierung)
{
    if (!IstDateiname(name))
        return false;
    const QByteArray bytes = Kodieren(tabelle, kodierung);
    QSaveFile datei(name);
    if (!datei.open(QIODevice::WriteOnly))
        return false;
    if (datei.write(bytes) != bytes.size()) {
        datei.cancelWriting();
        return false;
    }
    return datei.commit();
}
