#pragma once

#include "vocab/eigenesformat.h"
#include "vocab/vokabeldatei.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Vocabulary files of the writer's shape (every line ended by CR LF, the last counted
// row a whole pair) with any content in their cells, in every encoding, built from
// arbitrary bytes. Shared by the tests and the file reader's fuzzer, which both hold
// the promise to them: such a file loads and saves back byte for byte, or, past 9999
// pairs, may fail to load. A NUL byte makes 8-bit text binary, which never loads, so
// only UTF-16 cells hold one.

enum class Erzeugt {
    AchtBit,       // any bytes but CR, LF and NUL
    AchtBitMitBom, // the same after the three bytes of the UTF-8 mark
    Utf8,          // any characters but CR, LF and NUL, as UTF-8 without a mark
    Utf8MitBom,    // the same with the mark
    Utf16Le,       // any code units but CR and LF, unpaired surrogates included
    Utf16Be,
};
inline constexpr int ErzeugtArten = 6;

struct ErzeugteDatei
{
    QByteArray bytes;
    int paare = 0;
};

inline ErzeugteDatei DateiErzeugen(QByteArrayView roh, Erzeugt art)
{
    // The raw bytes, split at LF with every CR dropped, give the cells in file order.
    QList<QByteArray> zellen{QByteArray()};
    const bool utf16 = art == Erzeugt::Utf16Le || art == Erzeugt::Utf16Be;
    for (const char c : roh) {
        if (c == '\n')
            zellen << QByteArray();
        else if (c != '\r' && (c != '\0' || utf16))
            zellen.last() += c;
    }
    if (zellen.size() % 2)
        zellen << QByteArray();

    const bool le = art == Erzeugt::Utf16Le;
    for (QByteArray &zelle : zellen) {
        if (art == Erzeugt::Utf8 || art == Erzeugt::Utf8MitBom) {
            zelle = QString::fromUtf8(zelle).toUtf8();
        } else if (art == Erzeugt::Utf16Le || art == Erzeugt::Utf16Be) {
            // Byte pairs are code units in the file's order; those that are CR or LF go.
            QByteArray einheiten;
            for (qsizetype i = 0; i + 1 < zelle.size(); i += 2) {
                const auto a = uchar(zelle[i]), b = uchar(zelle[i + 1]);
                const char16_t u = le ? char16_t(a | b << 8) : char16_t(a << 8 | b);
                if (u != u'\r' && u != u'\n')
                    einheiten += zelle.mid(i, 2);
            }
            zelle = einheiten;
        }
    }
    // An empty cell in the last row would end the count before it.
    const QByteArray x = art == Erzeugt::Utf16Le   ? QByteArray("x\0", 2)
                         : art == Erzeugt::Utf16Be ? QByteArray("\0x", 2)
                                                   : QByteArray("x");
    for (qsizetype i = zellen.size() - 2; i < zellen.size(); ++i)
        if (zellen[i].isEmpty())
            zellen[i] = x;
    // A file without a mark cannot begin with the bytes of one: the marks of UTF-16
    // would read as UTF-16, and that of UTF-8 (also U+FEFF beginning UTF-8 text) as a
    // mark, the first cell without it. The save refuses such a table.
    if ((art == Erzeugt::AchtBit || art == Erzeugt::Utf8) &&
        (zellen[0].startsWith("\xFF\xFE") || zellen[0].startsWith("\xFE\xFF") ||
         zellen[0].startsWith("\xEF\xBB\xBF")))
        zellen[0].prepend('x');

    QByteArray bytes;
    QByteArray zeilenende("\r\n");
    switch (art) {
    case Erzeugt::AchtBitMitBom:
    case Erzeugt::Utf8MitBom:
        bytes = "\xEF\xBB\xBF";
        break;
    case Erzeugt::Utf16Le:
        bytes = "\xFF\xFE";
        zeilenende = QByteArray("\r\0\n\0", 4);
        break;
    case Erzeugt::Utf16Be:
        bytes = "\xFE\xFF";
        zeilenende = QByteArray("\0\r\0\n", 4);
        break;
    default:
        break;
    }
    for (const QByteArray &zelle : zellen)
        bytes += zelle + zeilenende;
    return {bytes, int(zellen.size() / 2) - 1};
}

// Null when the promise holds for the file, else what broke. `tabelle` is scratch.
inline const char *VersprechenVerletzt(const ErzeugteDatei &datei, VokabelTabelle &tabelle)
{
    Kodierung gelesen{};
    bool zurueckGleich = false;
    if (!BytesLesen(datei.bytes, tabelle, {}, &gelesen, &zurueckGleich))
        return datei.paare < VokabelTabelle::MaxPaare ? "the file does not load" : nullptr;
    if (tabelle.PaarAnzahl() != datei.paare)
        return "another count";
    Kodierung geschrieben{};
    if (Kodieren(tabelle, gelesen, &geschrieben) != datei.bytes)
        return "saved back with other bytes";
    if (geschrieben != gelesen)
        return "saved back in another encoding";
    if (!zurueckGleich)
        return "reported as not saving back unchanged";
    return nullptr;
}
