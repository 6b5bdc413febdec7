#pragma once

#include "vocab/vokabeltabelle.h"

#include <QString>
#include <QStringView>

#include <array>
#include <vector>

// What the readers of other programs' files share: the list they collect and the rules
// for turning it into a table.

// What a reader collected: two names and the pairs.
struct Wortliste
{
    std::array<QString, 2> namen;
    std::vector<std::array<QString, 2>> paare;
};

// Replaces the table's content with the list; empty names become ErsatzSprachname.
// Readers call it only once the whole file has been read, so that a failed read
// leaves the table as it was.
void TabelleFuellen(VokabelTabelle &tabelle, Wortliste &&liste);

// Language names for a file that gives none, so that new pairs can be entered at once.
QString ErsatzSprachname(int spalte);

// A record with no visible text on either side is no pair; other programs' readers
// and writers skip it.
bool IstLeeresPaar(QStringView a, QStringView b);

// A cell is one line: each line break (CR LF, CR or LF) becomes one blank. Works in the
// text it is given, so that a caller who moves a text in keeps one copy.
QString Einzeilig(QString text);

// The line, from 1, of the character at `pos`: the line breaks before it, each CR LF,
// CR or LF counted once, as the XML parser counts them.
int ZeileBei(QStringView text, qsizetype pos);
