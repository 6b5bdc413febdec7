#pragma once

#include "vocab/dateizugriff.h"
#include "vocab/vokabeltabelle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>

// The vocabulary file: line 1 and 2 the language names, then two lines per pair,
// every line ended by CR LF, no header and no escaping. Names ending in .csv, .tsv or
// .kvtml are read and written in those formats instead (vokabelformat.h).
//
// The promise: a file that loads saves back byte for byte (rows 0..PaarAnzahl, every
// line ended by CR LF) in the encoding it was read in, or its load fails.

// The UTF-16 files carry their byte order mark; an 8-bit file cannot begin with one.
enum class Kodierung { Windows1252, Utf8, Utf8MitBom, Utf16LeMitBom, Utf16BeMitBom };

// Writes rows 0..PaarAnzahl atomically (DateiBytesSchreiben): a failed save leaves an
// existing file as it was. A Windows-1252 file that cannot hold every character, or
// whose bytes would read as another encoding, is written as UTF-8 with a byte order
// mark instead.
bool DateiSchreiben(const QString &name, const VokabelTabelle &tabelle,
                    Kodierung kodierung = Kodierung::Windows1252);

// Empties the table, then fills it from the file (DateiBytesLesen). False, with the
// table as far as it was read, on any failure, running out of memory included. `beiDatensatz` is
// called after each completed record (the language names are record 1) with the number of records
// so far.
bool DateiLesen(const QString &name, VokabelTabelle &tabelle,
                const std::function<void(int)> &beiDatensatz = {}, Kodierung *gelesen = nullptr);

// The file's bytes without the file, so that tests and fuzzers need no disk.
Kodierung KodierungErkennen(QByteArrayView bytes);
QString Dekodieren(QByteArrayView bytes, Kodierung kodierung);
QByteArray Kodieren(const VokabelTabelle &tabelle, Kodierung kodierung,
                    Kodierung *geschrieben = nullptr);
bool BytesLesen(QByteArrayView bytes, VokabelTabelle &tabelle,
                const std::function<void(int)> &beiDatensatz = {}, Kodierung *gelesen = nullptr);

// The character rules on decoded text: LF is ignored, CR ends a cell, and the second
// CR of a record completes it. Expects an emptied table.
bool TextLesen(QStringView text, VokabelTabelle &tabelle,
               const std::function<void(int)> &beiDatensatz = {});
