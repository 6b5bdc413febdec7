#pragma once

#include "vocab/vokabeldatei.h"
#include "vocab/vokabeltabelle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>
#include <vector>

// Which format a file is read and written in, chosen by its name's extension
// (case-insensitive). Every name not listed here is the program's own format.
enum class Vokabelformat { Eigenes, Csv, Tsv, Kvtml };

Vokabelformat FormatNachName(QStringView name);

// The list patterns of the other trainers' files, beside the own "*.txt".
QStringList FremdformatMuster();

// The bytes of the file `name` in the format its extension chooses. Other trainers'
// files report the encoding a later save in the own format starts from.
bool NachFormatLesen(const QString &name, QByteArrayView bytes, VokabelTabelle &tabelle,
                     const std::function<void(int)> &beiDatensatz = {},
                     Kodierung *gelesen = nullptr);
QByteArray NachFormatKodieren(const QString &name, const VokabelTabelle &tabelle,
                              Kodierung kodierung, Kodierung *geschrieben = nullptr);

// Language names for a file that gives none, so that new pairs can be entered at once.
QString ErsatzSprachname(int spalte);

// A record with no visible text on either side is no pair; other trainers' readers
// and writers skip it.
bool IstLeeresPaar(QStringView a, QStringView b);

// What a reader of another trainer's file collected: two names and the pairs.
struct Wortliste
{
    std::array<QString, 2> namen;
    std::vector<std::array<QString, 2>> paare;
};

// Replaces the table's content with the list; empty names become ErsatzSprachname.
// Readers call it only once the whole file has been read, so that a failed read
// leaves the table as it was.
void TabelleFuellen(VokabelTabelle &tabelle, Wortliste &&liste);
