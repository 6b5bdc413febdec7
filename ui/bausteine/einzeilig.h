#pragma once

#include "vocab/vokabeltabelle.h"

class QLineEdit;

// A box for one cell takes GroessteZelle characters, as a cell of a file holds at most. A
// line edit lays out its whole text at each change, so that a pasted word of 16 MiB took
// seconds and over a gigabyte and left a vocabulary no file could hold; this many
// characters paste at once, and "Übernehmen" and the word list refuse a pair after which
// the file would pass its size limit.

// Makes `feld` take one line, as a cell is one line of the file: each line break in
// pasted text becomes one blank, a NUL typed or pasted is dropped, and the cursor stays
// after what was pasted. It takes GroessteZelle characters.
void EinzeiligMachen(QLineEdit *feld);
