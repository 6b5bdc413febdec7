#pragma once

#include "vocab/vokabeltabelle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>

// The vocabulary file: line 1 and 2 the language names, then two lines per pair,
// every line ended by CR LF, no header and no escaping. Names ending in .csv, .tsv or
// .kvtml are read and written in those formats instead (vokabelformat.h).

enum class Kodierung { Windows1252, Utf8, Utf8MitBom };

// Writes rows 0..PaarAnzahl atomically: a failed save leaves an existing file as it
// was. A Windows-1252 file that cannot hold every character is written as UTF-8 with
// a byte order mark instead.
bool DateiSchreiben(const QString &name, const VokabelTabelle &tabelle,
                    Kodierung kodierung = Kodierung::Windows1252);

// Empties the table, then fills it from the file. `beiDatensatz` is called after each
// completed record (the language names are record 1) with the number of records so far.
bool DateiLesen(const QString &name, VokabelTabelle &tabelle,
                const std::function<void(int)> &beiDatensatz = {}, Kodierung *gelesen = nullptr);

// Empty names, names with the wildcards * or ?, and folders name no vocabulary file.
bool IstDateiname(const QString &name);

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
