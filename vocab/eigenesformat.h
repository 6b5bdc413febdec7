#pragma once

#include "vocab/kodierung.h"
#include "vocab/ladefehler.h"
#include "vocab/vokabeltabelle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <functional>

// The program's own format: line 1 and 2 the language names, then two lines per pair,
// every line ended by CR LF, no header and no escaping.
//
// The promise: bytes that read save back byte for byte (rows 0..PaarAnzahl, every line
// ended by CR LF) in the encoding they were read in, or their read fails. Bytes that are
// no text (IstBinaer) never read.

// Empties the table, then fills it from the bytes in the encoding KodierungErkennen
// finds. False, with the table as far as it was read, when there are more records than
// the table holds or a cell is longer than GroessteZelle (`fehler` says which, and the
// line where that cell begins), and with the table empty for bytes that are no text.
// `beiDatensatz` is called after each completed record (the language names are record 1)
// with the number of records so far. `zurueckGleich` tells whether Kodieren in the encoding
// read gives the same bytes again, or adds only the line end that the last word lacked:
// then saving back loses nothing.
bool BytesLesen(QByteArrayView bytes, VokabelTabelle &tabelle,
                const std::function<void(int)> &beiDatensatz = {}, Kodierung *gelesen = nullptr,
                bool *zurueckGleich = nullptr, Lesefehler *fehler = nullptr);
// The same for bytes handed over, which are released once they are decoded: the load
// then holds the text without the file's bytes while it fills the table.
bool UebergebeneBytesLesen(QByteArray &&bytes, VokabelTabelle &tabelle,
                           const std::function<void(int)> &beiDatensatz = {},
                           Kodierung *gelesen = nullptr, bool *zurueckGleich = nullptr,
                           Lesefehler *fehler = nullptr);

// The character rules on decoded text: LF is ignored, CR ends a cell, and the second
// CR of a record completes it. Expects an emptied table.
bool TextLesen(QStringView text, VokabelTabelle &tabelle,
               const std::function<void(int)> &beiDatensatz = {}, Lesefehler *fehler = nullptr);

// Rows 0..PaarAnzahl in `kodierung`. A Windows-1252 text that cannot hold every
// character, or whose bytes would read as another encoding, is written as UTF-8 with a
// byte order mark instead; `geschrieben` tells which encoding was used.
QByteArray Kodieren(const VokabelTabelle &tabelle, Kodierung kodierung,
                    Kodierung *geschrieben = nullptr);
