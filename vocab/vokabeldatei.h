#pragma once

#include "vocab/kodierung.h"
#include "vocab/ladefehler.h"
#include "vocab/speicherfehler.h"
#include "vocab/vokabelformat.h"
#include "vocab/vokabeltabelle.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// Vocabulary files: the choice of format by a name's extension (case-insensitive), and
// loading and saving through the file system (dateizugriff.h). Names ending in .csv,
// .tsv or .kvtml are other programs' formats; every other name is the own format
// (eigenesformat.h).
Vokabelformat FormatNachName(QStringView name);

// The list patterns of the other programs' files, beside the own "*.txt".
QStringList FremdformatMuster();

// The name without the blanks and dots at its end, with ".txt" added when its extension
// is none the program reads (.txt, .csv, .tsv, .kvtml, in any case), so that the file list
// shows the file it names.
QString MitVokabelEndung(const QString &name);

// What a load found.
struct Ladebericht
{
    Ladefehler fehler = Ladefehler::Keiner;
    // With Formatfehler and WortZuLang: the line of the fault, 0 where the reader does not
    // know it.
    int zeile = 0;
    // The encoding a save in the own format starts from: the file's own, or Windows-1252
    // for another program's file, whose text is Unicode now.
    Kodierung kodierung = Kodierung::Windows1252;
    // Saving the table back under the same name gives the file's bytes, or adds only the
    // line end its last word lacked. Never for another program's file, which may hold
    // lessons, grades or columns that are not read.
    bool zurueckGleich = false;

    bool ok() const { return fehler == Ladefehler::Keiner; }
};

// Empties the table, then fills it from the file in the format its name chooses. On any
// failure, running out of memory included, the report says why and the table holds what
// was read so far. `beiDatensatz` is called after each completed record (the language
// names are record 1) with the number of records so far.
Ladebericht DateiLaden(const QString &name, VokabelTabelle &tabelle,
                       const std::function<void(int)> &beiDatensatz = {});
bool DateiLesen(const QString &name, VokabelTabelle &tabelle,
                const std::function<void(int)> &beiDatensatz = {}, Kodierung *gelesen = nullptr);

// What a save found.
struct Speicherbericht
{
    Speicherfehler fehler = Speicherfehler::Keiner;
    // With PaarNichtSpeicherbar: the first row that would be lost (0: the names; -1 when no
    // row can be named), the column of the cell that holds the cause (-1: the pair as a
    // whole), and the cause.
    int zeile = 0;
    int spalte = -1;
    Verlust verlust = Verlust::Keiner;

    bool ok() const { return fehler == Speicherfehler::Keiner; }
};

// Writes the table in the format the name chooses, atomically: a failed save leaves an
// existing file as it was, and the report says why. `kodierung` is the own format's
// encoding (eigenesformat.h). The bytes are read back before anything is written: a table
// they would not give back, with every pair and word as the format keeps them, is refused.
// The other programs' formats keep each cell as one line (a tab-separated file a tab as a
// blank) and no pair that is empty on both sides.
Speicherbericht DateiSpeichern(const QString &name, const VokabelTabelle &tabelle,
                               Kodierung kodierung = Kodierung::Windows1252);
bool DateiSchreiben(const QString &name, const VokabelTabelle &tabelle,
                    Kodierung kodierung = Kodierung::Windows1252);

// The same without the file system, so that tests and fuzzers need no disk. Bytes
// handed over (std::move) are released once decoded in the own format.
Ladebericht NachFormatLesen(const QString &name, QByteArray bytes, VokabelTabelle &tabelle,
                            const std::function<void(int)> &beiDatensatz = {});
QByteArray NachFormatKodieren(const QString &name, const VokabelTabelle &tabelle,
                              Kodierung kodierung, Kodierung *geschrieben = nullptr);
