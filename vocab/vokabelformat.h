#pragma once

#include "vocab/ladefehler.h"
#include "vocab/vokabeltabelle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <span>

// The file formats: the own one, and other programs' that are chosen by the extension.
enum class Vokabelformat { Eigenes, Csv, Tsv, Kvtml };

// What the program knows of one file format; every place that treats formats apart reads
// it here. A new format is one entry in vokabelformat.cpp, with its reader and writer.
struct Formatbeschreibung
{
    Vokabelformat format = Vokabelformat::Eigenes;
    // The extension that chooses it (".csv"), in any case; the own format has none of its
    // own and takes every name no other format claims.
    QString endung = {};
    // What the format is called in messages: „ist keine gültige CSV-Datei“.
    QString dateiart = {};
    // Keeps every cell as it is: line breaks inside a word, a file with no pair, and
    // every code unit in UTF-16. The others keep each cell as one line and no pair
    // empty on both sides.
    bool eigenes = false;
    // A tab in a cell is saved as a blank.
    bool tabulatorAlsLeerzeichen = false;
    // XML holds no control character but tab and line breaks, and no U+FFFE or U+FFFF.
    bool xml = false;
    // Bytes to table (the table as it was when it fails) and table to bytes; the own
    // format, which keeps its encoding, is read and written by vokabeldatei.h itself.
    bool (*lesen)(QByteArrayView bytes, VokabelTabelle &tabelle, Lesefehler *fehler) = nullptr;
    QByteArray (*kodieren)(const VokabelTabelle &tabelle, const QString &name) = nullptr;
    // A bound on the bytes of a file of `einheiten` UTF-16 code units in `paare` pairs
    // (with the names), which the table does not need to be encoded to stay under.
    qint64 (*hoechstens)(qint64 einheiten, qint64 paare) = nullptr;
    // What replacing a file of this format loses, said before; empty: nothing.
    QString verlustBeimErsetzen = {};

    // Every format, the own one first.
    static std::span<const Formatbeschreibung> Alle();
    static const Formatbeschreibung &Von(Vokabelformat format);
    // The format a name's extension chooses (case-insensitive).
    static const Formatbeschreibung &NachName(QStringView name);
};
